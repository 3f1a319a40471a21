/*
 * Keeps the Bullet world in step with the components attached to it and runs the fixed physics
 * step. Attaching creates a slot that links a component to its Bullet object; colliders are
 * queued, and Sync later places them and rebuilds dirty bodies. A step passes changes made by code
 * to Bullet, simulates, copies the poses of awake bodies back to their transforms and then reports
 * trigger overlaps. Bodies that fall asleep are parked behind the simulated ones in the same
 * array, so most per-body loops stop at the simulated count.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BodyPlacement.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/SleepingBodies.h"
#include "platform/physics/TriggerOverlap.h"
#include "platform/scene/World.h"

namespace qh {
using namespace detail;

// The parent is compared too, so a transform hung under another one counts as changed even if its
// version is the same.
bool Pose::Changed(const Transform& t) const { return t.version() != version || t.parent() != parent; }
void Pose::Take(const Transform& t) {
    version = t.version();
    parent = t.parent();
}

// The user index tells which slot type the user pointer holds, so it must be checked before the
// cast. For a body, a child index out of range, such as the -1 of a query without shape info,
// selects the first child; a body without children gives null.
Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer())->collider;
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) childIndex = 0;
        return b->children[static_cast<size_t>(childIndex)]->collider;
    }
    return nullptr;
}

namespace {
std::unique_ptr<PhysicsWorld::Impl> MakeImpl() {
    // Comes before Impl is built, because Impl's Bullet members already allocate in their
    // constructors.
    InstallBulletAllocator();
    return std::make_unique<PhysicsWorld::Impl>();
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(MakeImpl()) {
    impl_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet then refreshes only the bounds of active objects in a step, which is why
    // OnPhysicsStep updates those of each collider it moves itself.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->colliders.reserve(1024);
    impl_->bodies.reserve(256);
    impl_->touched.reserve(64);
    impl_->world.owner = impl_.get();
    impl_->world.beforeIslands = [](void* owner) { WakeTouched(*static_cast<Impl*>(owner)); };
}

// Takes the objects out while the Bullet world still exists, and clears the components' back
// pointers so that a component outliving this world does not reach a freed slot. RemoveCollider
// and RemoveBody do nothing once the slot pointer is null.
PhysicsWorld::~PhysicsWorld() {
    Impl& w = *impl_;
    w.triggers.Clear();
    for (auto& s : w.colliders) {
        if (s->object) w.world.removeCollisionObject(s->object.get());
        s->collider->slot_ = nullptr;
        s->collider->physics_ = nullptr;
    }
    for (auto& b : w.bodies) {
        if (b->inWorld) w.world.removeRigidBody(b->body.get());
        b->rigidbody->slot_ = nullptr;
        b->rigidbody->physics_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const World* world) { return world ? world->GetService<PhysicsWorld>() : nullptr; }

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->body && b->appliedGravity && !b->appliedKinematic) {
            Unpark(*impl_, *b);
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
}

// Only queues the collider; Sync places it. The slot is held by unique_ptr, so the raw pointers in
// the component and in the pending list stay valid when the vector grows or reorders.
void PhysicsWorld::AddCollider(Collider& c) {
    Impl& w = *impl_;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->id = w.nextId++;
    slot->index = w.colliders.size();
    c.slot_ = slot.get();
    c.physics_ = this;
    w.pending.push_back(slot.get());
    w.colliders.push_back(std::move(slot));
}

void PhysicsWorld::RemoveCollider(Collider& c, bool sendExits) {
    Impl& w = *impl_;
    ColliderSlot* s = c.slot_;
    if (!s) return;
    Unplace(w, *s);
    // The slot is freed below, and Sync would otherwise place a dangling pointer.
    std::erase(w.pending, s);
    const size_t i = s->index;
    // Fills the gap with the last slot instead of shifting the rest: removing index 1 of 4 moves
    // slot 3 to index 1. The moved slot's index must follow, or its own removal would erase the
    // wrong entry.
    if (i + 1 != w.colliders.size()) {
        w.colliders[i] = std::move(w.colliders.back());
        w.colliders[i]->index = i;
    }
    w.colliders.pop_back();
    c.slot_ = nullptr;
    c.physics_ = nullptr;
    w.triggers.Remove(&c, sendExits && !w.unloading);
}

void PhysicsWorld::OnSceneUnloading() { impl_->unloading = true; }
void PhysicsWorld::OnSceneLoaded() { impl_->unloading = false; }

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (c.slot_) Replace(*impl_, *c.slot_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& w = *impl_;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rb;
    rb.slot_ = slot.get();
    rb.physics_ = this;
    AppendBody(w, std::move(slot));
    w.dirtyBodies = true;
    // Colliders below it that were placed on their own now belong to it.
    for (auto& s : w.colliders)
        if (!s->pending && s->collider->transform().IsChildOf(rb.transform())) Replace(w, *s);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& w = *impl_;
    BodySlot* b = rb.slot_;
    if (!b) return;
    // Iterates over a copy, so that the loop stays valid if Replace changes the body's list of
    // children.
    for (ColliderSlot* child : std::vector<ColliderSlot*>(b->children)) Replace(w, *child);
    EraseBody(w, *b);
    rb.slot_ = nullptr;
    rb.physics_ = nullptr;
    for (auto& s : w.colliders)
        if (s->object && s->moving && s->collider->transform().IsChildOf(rb.transform())) Replace(w, *s);
}

detail::BodySlot* PhysicsWorld::PrepareBody(Rigidbody& rb) {
    // Comes before the slot's body is read, since a body still waiting to be built gets its Bullet
    // object here.
    Sync();
    BodySlot* b = rb.slot_;
    if (!b || !b->body) return nullptr;
    ApplyFields(*impl_, *b, false);
    return b;
}

void PhysicsWorld::WakeBody(Rigidbody& rb) {
    if (BodySlot* b = rb.slot_; b && b->body) {
        Unpark(*impl_, *b);
        b->body->activate(true);
    }
}

// Colliders are placed before bodies are rebuilt, so a body that a placement marks dirty is
// rebuilt in the same call.
void PhysicsWorld::Sync() {
    Impl& w = *impl_;
    if (!w.pending.empty()) {
        // Placing may queue nothing new, but iterate by index all the same.
        for (size_t i = 0; i < w.pending.size(); ++i) Place(w, *w.pending[i]);
        w.pending.clear();
    }
    if (w.dirtyBodies) {
        // Cleared before the loop, so that a mark set during a rebuild survives for the next Sync.
        w.dirtyBodies = false;
        for (auto& b : w.bodies)
            if (b->dirty) Rebuild(w, *b);
    }
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    Impl& w = *impl_;
    Sync();
    // Static solids only when one of them (or a parent) was touched since the last look.
    const bool staticsMayHaveMoved = Transform::watchedMoves() != w.watchedMovesSeen;
    // Impl starts this at ~0ul, so the first step normally looks at the static colliders as well.
    w.watchedMovesSeen = Transform::watchedMoves();
    for (auto& s : w.colliders) {
        if (!s->object || (s->watched && !staticsMayHaveMoved)) continue;
        Collider& c = *s->collider;
        if (c.kinematic != s->kinematicFlag) {
            Replace(w, *s);
            continue;
        }
        const Transform& t = c.transform();
        if (!s->pose.Changed(t)) continue;
        // A new scale goes through Replace, while a plain move or turn only updates the pose, the
        // cached world shape and the bounds below.
        if (t.lossyScale() != s->scale) {
            Replace(w, *s);
            continue;
        }
        s->object->setWorldTransform(ColliderWorldPose(c));
        // Ray and sphere casts test this cached shape directly, so it has to follow the Bullet
        // transform.
        s->world = WorldShapeOf(c);
        w.world.updateSingleAabb(s->object.get());
        if (s->watched) {
            // Pairs with parked bodies were dropped: a static thing moved by code finds them again.
            btBroadphaseProxy* proxy = s->object->getBroadphaseHandle();
            w.broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &w.dispatcher);
        }
        s->pose.Take(t);
        s->movedStep = w.step;
    }
    // Replacing colliders above may have queued placements or marked bodies dirty; they are
    // settled before the bodies are prepared.
    Sync();
    // Parked bodies are looked at only for field writes, and for moves when a watched transform moved.
    for (size_t i = w.simulated; i < w.bodies.size(); ++i) {
        BodySlot& b = *w.bodies[i];
        if (FieldsChanged(b) || (staticsMayHaveMoved && b.pose.Changed(b.rigidbody->transform()))) Unpark(w, b);
    }
    for (size_t i = 0; i < w.simulated; ++i) {
        BodySlot& b = *w.bodies[i];
        if (!b.inWorld) continue;
        ApplyFields(w, b, false);
        FollowTransform(w, b);
        ApplyDrag(b, dt);
    }
    // Once a step runs, the unload is over, and colliders removed from now on may send trigger
    // exits again.
    w.unloading = false;
    for (size_t i = 0; i < w.simulated; ++i) {
        BodySlot& b = *w.bodies[i];
        if (b.inWorld && b.body->isActive()) {
            b.before = b.body->getWorldTransform();
            b.MarkMoved(w.step);  // it may fall asleep within the step, after its last move
        }
    }
    // With zero substeps allowed, Bullet advances once by exactly dt, without collecting leftover
    // time or interpolating.
    w.world.stepSimulation(dt, 0, dt);
    // Counts down to a single rebuild of the trees: from 2, the next step leaves 1, the one after
    // reaches 0 and rebuilds, and later steps skip it.
    if (w.rebalanceIn > 0 && --w.rebalanceIn == 0) w.broadphase.optimize();
    for (size_t i = w.simulated; i-- > 0;) {  // backwards: parking moves a body behind the rest
        BodySlot* b = w.bodies[i].get();
        if (!b->inWorld || b->rigidbody->isKinematic) continue;
        if (!b->body->isActive()) {
            // Fell asleep: where it rests is where a later wake-up starts from.
            if (b->awake) b->before = b->body->getWorldTransform();
            b->awake = false;
            if (!b->appliedKinematic) Park(w, *b);
            continue;
        }
        b->awake = true;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->rigidbody->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Records the version this write produced, so the next step does not mistake it for a move
        // made by code.
        b->pose.Take(t);
        b->MarkMoved(w.step);  // woken within the step
    }
    // The dispatcher made no contacts for pairs with a trigger, so they are picked out of the
    // broadphase pairs here. Sharing a pair only means that the bounds meet; ReportOverlaps looks
    // further. EndStep must wait until every pair has been through.
    w.triggers.BeginStep();
    btBroadphasePairArray& pairs = w.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        ReportOverlaps(w, a, b);
    }
    w.triggers.EndStep(w.step);
    // Has to follow the trigger pass, which still reads these pairs.
    DropParkedPairs(w);
    // Advances last, so that everything marked or reported during this step carries the same
    // number.
    ++w.step;
}

}  // namespace qh
