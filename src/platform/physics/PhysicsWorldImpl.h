#pragma once
#include <memory>
#include <vector>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Slots.h"
#include "platform/physics/TriggerTracker.h"

namespace qh {

// Leaves pairs with a trigger out of Bullet's contact generation: the trigger pass tests
// them for overlap only, which is far cheaper than penetration depths.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Bullet predicts the motion of every loose body each step, asleep or not; a sleeping one
// does not move, and one woken within the step is predicted again when it is integrated.
// Parked bodies (see SleepingBodies.h) are left out of Bullet's list of moving bodies.
class SleepAwareWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Out of the lists of moving bodies and of objects (the step's loops over every object
    // skip it); its broadphase proxy stays, so it is still met, hit and found. Removing it
    // from the world works parked or not: Bullet then finds it in no list.
    void Park(btRigidBody& b) {
        m_nonStaticRigidBodies.remove(&b);
        const int i = b.getWorldArrayIndex();
        if (i < 0 || i >= m_collisionObjects.size() || m_collisionObjects[i] != &b) return;
        m_collisionObjects.swap(i, m_collisionObjects.size() - 1);
        m_collisionObjects.pop_back();
        if (i < m_collisionObjects.size()) m_collisionObjects[i]->setWorldArrayIndex(i);
        b.setWorldArrayIndex(-1);
        b.setIslandTag(-1);  // as Bullet tags static objects, for contacts of the step that wakes it
        b.setCompanionId(-1);
    }
    void Unpark(btRigidBody& b) {
        b.setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(&b);
        m_nonStaticRigidBodies.push_back(&b);
    }
    // Runs inside each step once contacts are found and before islands are formed, so that a
    // parked body something awake touches is woken as Bullet's own islands would wake it.
    void (*beforeIslands)(void* owner) = nullptr;
    void* owner = nullptr;

protected:
    void calculateSimulationIslands() override {
        if (beforeIslands) beforeIslands(owner);
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }
};

// The Bullet world and what the components put into it.
// Bullet reserves pools for 4,096 contact manifolds and algorithms (about 3.6 MB). A level
// needs a few hundred; a full pool falls back to the (slower) allocator, which halved the
// step's speed at 512 in the benchmark world, so 1,024 keeps headroom at a quarter of the memory.
inline btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{SmallPools()};
    TriggerAwareDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SleepAwareWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<detail::ColliderSlot>> colliders;
    std::vector<std::unique_ptr<detail::BodySlot>> bodies;
    size_t simulated = 0;  // bodies[0, simulated) are in the simulated set, the rest parked
    bool dropParkedPairs = false;
    std::vector<std::pair<detail::BodySlot*, bool>> touched;  // parked bodies to wake in the step
    std::vector<detail::ColliderSlot*> pending;
    bool dirtyBodies = false;
    detail::TriggerTracker triggers;
    unsigned nextId = 1;
    unsigned step = 1;  // the physics step being prepared or run
    unsigned long watchedMovesSeen = ~0ul;
    bool unloading = false;
    // Steps until the broadphase trees are rebuilt after static things were placed: Bullet
    // grows its static tree one insertion at a time, which makes rays slow.
    int rebalanceIn = 0;

    // The collider a collision object (and, for a body's compound, a child index) stands for.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
};

}  // namespace qh
