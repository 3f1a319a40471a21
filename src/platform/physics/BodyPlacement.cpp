/*
 * Turns collider and rigid body slots into Bullet objects and keeps them in step with their
 * transforms and fields. Place gives a collider an object of its own, or adds it to its rigid
 * body's children and marks that body dirty; Rebuild then forms one shape from the children and
 * puts the body back into the world. Unplace undoes either case, and Replace queues the collider
 * for another Place. Bullet and the queues hold raw pointers to slots, so a slot must keep its
 * address while it is placed or pending.
 */
#include "platform/physics/BodyPlacement.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/SleepingBodies.h"
#include "platform/scene/GameObject.h"

namespace qh::detail {
namespace {

// A body without colliders has an empty shape, so its inertia stays zero, which Bullet takes as no
// turning by torque.
btVector3 InertiaOf(const BodySlot& b, float mass) {
    btVector3 inertia(0, 0, 0);
    if (!b.children.empty()) b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    return inertia;
}

void AddToWorld(PhysicsWorld::Impl& w, BodySlot& b) {
    const bool dynamic = !b.rigidbody->isKinematic;
    // With mask 0 a body without colliders still moves but touches nothing.
    const int mask = b.children.empty() ? 0 : MaskOf(true, dynamic, false);
    w.world.addRigidBody(b.body.get(), GroupOf(true, dynamic, false), mask);
    b.inWorld = true;
}

// One collider sitting at the body's origin is used as the body's shape itself: Bullet's
// compound pairs allocate every step, plain shapes do not.
bool SingleShapeAtOrigin(const BodySlot& b, const btTransform& pose) {
    if (b.children.size() != 1) return false;
    const btTransform local = pose.inverse() * ColliderWorldPose(*b.children[0]->collider);
    // The offset is compared squared, so 1e-12 stands for a distance of 1e-6.
    return local.getOrigin().length2() < 1e-12f && local.getRotation().getAngle() < 1e-5f;
}

}  // namespace

void Unplace(PhysicsWorld::Impl& w, ColliderSlot& s) {
    // Balances the Watch(+1) from Place; the flag keeps the count right when this is called twice.
    if (s.watched) {
        s.collider->transform().Watch(-1);
        s.watched = false;
    }
    if (s.object) {
        w.world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (BodySlot* b = s.body) {
        std::erase(b->children, &s);
        // The body's shape may still point at this collider's shape, so the body stays out of the
        // world until Rebuild gives it a new one.
        TakeOut(w, *b);
        b->dirty = true;
        w.dirtyBodies = true;
        s.body = nullptr;
        s.child = -1;
    }
}

void Replace(PhysicsWorld::Impl& w, ColliderSlot& s) {
    Unplace(w, s);
    // The flag keeps a collider from being queued twice; Place lowers it.
    if (!s.pending) {
        s.pending = true;
        w.pending.push_back(&s);
    }
}

void Place(PhysicsWorld::Impl& w, ColliderSlot& s) {
    s.pending = false;
    Collider& c = *s.collider;
    s.kinematicFlag = c.kinematic;
    auto* character = dynamic_cast<CharacterBody*>(&c);
    // A character never becomes part of a rigid body, even below one. A trigger on a body also
    // gets its own object, since a body's children share one set of contact flags.
    Rigidbody* rb = character ? nullptr : c.attachedRigidbody();
    BodySlot* body = rb ? rb->physicsSlot() : nullptr;
    if (body && !c.isTrigger) {
        BuildShape(s, true);
        s.moving = true;
        s.body = body;
        body->children.push_back(&s);
        body->dirty = true;
        w.dirtyBodies = true;
        s.pose.Take(c.transform());
        s.movedStep = w.step;
        return;
    }
    BuildShape(s, false);
    s.moving = !c.isStatic();
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setWorldTransform(ColliderWorldPose(c));
    // Character sweeps test against this copy instead of the Bullet shape, so it has to match the
    // transform set above.
    s.world = WorldShapeOf(c);
    // The index tells which slot type the pointer leads to; readers cast it back on that alone.
    o.setUserPointer(&s);
    o.setUserIndex(kColliderObject);
    int flags = s.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Static things sleep, as Bullet's own static bodies do: their bounds are not refreshed
    // every step and the bodies asleep on them are left alone.
    o.setActivationState(s.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!s.moving) {
        w.rebalanceIn = 3;  // once the broadphase has moved it into its static tree
        c.transform().Watch(+1);
        s.watched = true;
    }
    w.world.addCollisionObject(&o, GroupOf(s.moving, false, c.isTrigger), MaskOf(s.moving, false, c.isTrigger));
    s.pose.Take(c.transform());
    s.movedStep = w.step;
}

// Compares the public fields with the values applied last and returns early when they match, so
// that an unchanged body is not woken.
void ApplyFields(PhysicsWorld::Impl& w, BodySlot& b, bool force) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const float mass = EffectiveMass(rb);
    const bool kinematicChanged = force || rb.isKinematic != b.appliedKinematic;
    const bool massChanged = force || mass != b.appliedMass;
    const bool gravityChanged = force || rb.useGravity != b.appliedGravity;
    if (!kinematicChanged && !massChanged && !gravityChanged) return;
    Unpark(w, b);
    // Bullet fixes the collision group and mask when a body is added, and they differ for
    // kinematic bodies. The body is therefore taken out before the switch and added again once its
    // flags and mass are set.
    const bool readd = b.inWorld && kinematicChanged;
    if (readd) {
        w.world.removeRigidBody(&body);
        b.inWorld = false;
    }
    if (rb.isKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, InertiaOf(b, mass));
        // Forced, because a plain state change is ignored while the state is DISABLE_DEACTIVATION,
        // which a kinematic body was given; it would never sleep again.
        if (kinematicChanged) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // setMassProps changes only the local inertia; this brings the world-space tensor up to date
    // with it.
    body.updateInertiaTensor();
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(w.world.getGravity());
    } else {
        // Without the flag, Bullet would give the body the world's gravity again when it is next
        // added.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (gravityChanged) body.activate(true);
    b.appliedKinematic = rb.isKinematic;
    b.appliedMass = mass;
    b.appliedGravity = rb.useGravity;
    if (readd) AddToWorld(w, b);
}

void Rebuild(PhysicsWorld::Impl& w, BodySlot& b) {
    Rigidbody& rb = *b.rigidbody;
    TakeOut(w, b);
    const Transform& t = rb.transform();
    const btTransform pose = ToBt(t.position(), t.rotation());
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (SingleShapeAtOrigin(b, pose)) {
        // The collider's own shape is used directly, so it must outlive its use by the body.
        shape = b.children[0]->shape.get();
        b.children[0]->child = 0;
    } else {
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
        const btTransform inverse = pose.inverse();
        for (size_t i = 0; i < b.children.size(); ++i) {
            ColliderSlot* child = b.children[i];
            compound->addChildShape(inverse * ColliderWorldPose(*child->collider), child->shape.get());
            child->child = static_cast<int>(i);
        }
        shape = compound.get();
    }
    if (!b.body) {
        // No inertia is passed; the forced ApplyFields below works it out from the finished shape.
        btRigidBody::btRigidBodyConstructionInfo info(EffectiveMass(rb), nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyObject);
        b.body->setSleepingThresholds(0.2f, 0.2f);
        // Bullet's damping stays off because ApplyDrag does the slowing.
        b.body->setDamping(0.0f, 0.0f);
    } else {
        b.body->setCollisionShape(shape);
    }
    // Kept until here because an existing body pointed at the old compound up to the
    // setCollisionShape call; this assignment frees it.
    b.compound = std::move(compound);
    // A thrown item crosses a thin pane within one step: sweep it when it moves that far.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // Half extents of 0.1, 0.05 and 0.2 give 0.05: a step longer than that is swept with a sphere
    // of radius 0.045. The floor of 0.01 keeps the threshold above zero, at which Bullet would
    // turn sweeping off.
    const float thinnest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    b.body->setCcdMotionThreshold(thinnest);
    b.body->setCcdSweptSphereRadius(thinnest * 0.9f);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.pose.Take(t);
    b.MarkMoved(w.step);
    // Forced, since the inertia depends on the new shape even when no field changed. The body is
    // out of the world here, so ApplyFields does not add it and the next line must.
    ApplyFields(w, b, true);
    AddToWorld(w, b);
    b.dirty = false;
}

void FollowTransform(PhysicsWorld::Impl& w, BodySlot& b) {
    const Transform& t = b.rigidbody->transform();
    if (!b.pose.Changed(t)) return;
    Unpark(w, b);
    const btTransform pose = ToBt(t.position(), t.rotation());
    b.body->setWorldTransform(pose);
    // For a kinematic body the interpolation transform keeps the old pose: Bullet takes the
    // velocity of the move from the difference, which is how it pushes what it meets. A dynamic
    // body is simply put there and woken.
    if (!b.rigidbody->isKinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    // Queries made before the next step then already find the body at its new place.
    if (b.inWorld) w.world.updateSingleAabb(b.body.get());
    b.pose.Take(t);
    b.MarkMoved(w.step);
}

void ApplyDrag(BodySlot& b, float dt) {
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic || !b.body->isActive()) return;
    // Dividing by 1 + drag * dt never reverses the motion, however large the drag. A drag of 2 at
    // 0.02 s keeps 1 / 1.04, about 96 % of the speed.
    if (rb.drag > 0.0f) b.body->setLinearVelocity(b.body->getLinearVelocity() * (1.0f / (1.0f + rb.drag * dt)));
    if (rb.angularDrag > 0.0f)
        b.body->setAngularVelocity(b.body->getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag * dt)));
}

}  // namespace qh::detail
