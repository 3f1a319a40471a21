/*
 * Forwards each query to the PhysicsWorld of the current World, looked up afresh on every call.
 * Without one, casts report no hit and leave the hit data unwritten.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace qh {

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* p = PhysicsWorld::Of(World::current());
    return p && p->Raycast(origin, direction, hit, maxDistance, layerMask);
}

void Physics::RaycastEach(Vec3 origin, Vec3 direction, std::span<const RayReach> reaches,
                          std::span<RaycastHit> hits, std::span<bool> found) {
    // The flags are cleared even without a physics world, so a caller can read them without
    // setting them first.
    if (PhysicsWorld* p = PhysicsWorld::Of(World::current()))
        p->RaycastEach(origin, direction, reaches, hits, found);
    else
        for (bool& f : found) f = false;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* p = PhysicsWorld::Of(World::current());
    return p && p->SphereCast(origin, radius, direction, hit, maxDistance, layerMask);
}

Vec3 Physics::gravity() {
    PhysicsWorld* p = PhysicsWorld::Of(World::current());
    // The fallback equals the gravity that a new PhysicsWorld starts with.
    return p ? p->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

}  // namespace qh
