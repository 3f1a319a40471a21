#pragma once
#include "platform/physics/Slots.h"

namespace qh::detail {

// Builds the slot's Bullet shape from its collider, with the object's scale baked in. A
// mesh on a moving body becomes its convex hull (Bullet moves no triangle meshes).
void BuildShape(ColliderSlot& slot, bool onMovingBody);

// The collider's pose for Bullet: its object's world pose moved by the scaled centre.
btTransform ColliderWorldPose(const Collider& c);

}  // namespace qh::detail
