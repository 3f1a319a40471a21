#pragma once
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

// How colliders and rigid bodies become Bullet objects, and how they follow their transforms.
namespace qh::detail {

// Puts a waiting collider into the world: on its own, or as a part of its rigid body.
void Place(PhysicsWorld::Impl& w, ColliderSlot& s);
// Takes it out of Bullet; it stays registered.
void Unplace(PhysicsWorld::Impl& w, ColliderSlot& s);
// Takes it out and lets the next Sync place it again, as its fields or parents changed.
void Replace(PhysicsWorld::Impl& w, ColliderSlot& s);
// Builds the body's shape from its parts and (re)adds it.
void Rebuild(PhysicsWorld::Impl& w, BodySlot& b);
// Copies the public Rigidbody fields into Bullet when they changed (or always with force).
void ApplyFields(PhysicsWorld::Impl& w, BodySlot& b, bool force);
inline float EffectiveMass(const Rigidbody& rb) {
    constexpr float kMinMass = 1e-3f;  // a mass of 0 still moves, as a very light body
    return rb.mass > kMinMass ? rb.mass : kMinMass;
}
// Whether code wrote a public Rigidbody field that ApplyFields has not copied yet.
inline bool FieldsChanged(const BodySlot& b) {
    const Rigidbody& rb = *b.rigidbody;
    return rb.isKinematic != b.appliedKinematic || EffectiveMass(rb) != b.appliedMass ||
           rb.useGravity != b.appliedGravity;
}
// Code moved the body's transform (or one of its parents): the body goes there.
void FollowTransform(PhysicsWorld::Impl& w, BodySlot& b);
void ApplyDrag(BodySlot& b, float dt);

}  // namespace qh::detail
