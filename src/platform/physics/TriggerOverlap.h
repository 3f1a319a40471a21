#pragma once
#include "platform/physics/PhysicsWorldImpl.h"

namespace qh::detail {

// Tells the trigger tracker which colliders of a broadphase pair overlap (a trigger and a
// collider, at least one of them moving). A loose body that crossed the other within the
// step counts too. Pairs where neither side moved, woke or was placed this step are not
// tested: the tracker keeps what it knew of them.
void ReportOverlaps(PhysicsWorld::Impl& w, const btCollisionObject* a, const btCollisionObject* b);

}  // namespace qh::detail
