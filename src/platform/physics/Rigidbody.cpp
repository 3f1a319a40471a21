/*
 * Carries gameplay requests to the Bullet body in the component's slot. Enabling and disabling add
 * it to and remove it from the physics world. Velocity and force calls go through one helper that
 * prepares and wakes the body first, while the getters only read. With no body, those calls do
 * nothing and the getters give zero or false.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Slots.h"
#include "platform/scene/World.h"

namespace qh {
using detail::FromBt;
using detail::ToBt;

namespace {
btRigidBody* Dynamic(PhysicsWorld* physics, Rigidbody& rb) {
    if (!physics) return nullptr;
    // Runs before the kinematic test, so the body is prepared even when null is returned and the
    // caller drops its request.
    detail::BodySlot* slot = physics->PrepareBody(rb);
    if (!slot || rb.isKinematic) return nullptr;
    physics->WakeBody(rb);
    return slot->body.get();
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (physics_ && slot_) physics_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* p = PhysicsWorld::Of(&gameObject().world())) p->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

Vec3 Rigidbody::velocity() const {
    return slot_ && slot_->body ? FromBt(slot_->body->getLinearVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (btRigidBody* b = Dynamic(physics_, *this)) b->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
    return slot_ && slot_->body ? FromBt(slot_->body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (btRigidBody* b = Dynamic(physics_, *this)) b->setAngularVelocity(ToBt(w));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = Dynamic(physics_, *this);
    if (!b) return;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        // Mass plays no part here: with mass 2, a vector of length 4 changes the velocity by 4,
        // but as an Impulse by 2.
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 impulse, Vec3 worldPoint) {
    btRigidBody* b = Dynamic(physics_, *this);
    if (!b) return;
    // Bullet wants the offset from the centre of mass; a hit exactly there adds no spin.
    b->applyImpulse(ToBt(impulse), ToBt(worldPoint) - b->getCenterOfMassPosition());
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    if (physics_) physics_->PrepareBody(*this);
}

void Rigidbody::SetKinematic(bool on) {
    isKinematic = on;
    if (physics_) physics_->PrepareBody(*this);
}

bool Rigidbody::IsSleeping() const { return slot_ && slot_->body && !slot_->body->isActive(); }

}  // namespace qh
