#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Slots.h"
#include "platform/physics/TriggerTracker.h"

namespace qh {

// The Bullet world and what the components put into it.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<detail::ColliderSlot>> colliders;
    std::vector<std::unique_ptr<detail::BodySlot>> bodies;
    std::vector<detail::ColliderSlot*> pending;
    bool dirtyBodies = false;
    detail::TriggerTracker triggers;
    unsigned nextId = 1;
    bool unloading = false;

    // The collider a collision object (and, for a body's compound, a child index) stands for.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
};

}  // namespace qh
