#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

class PhysicsWorld;
namespace detail {
struct BodySlot;
}

enum class ForceMode { Force, Impulse, VelocityChange };

// A body the simulation moves, made of the colliders on its object and its children
// (down to the next Rigidbody). Its transform follows the simulation; when code moves or
// re-parents the transform, the body is placed where the transform says. The public
// fields may be written directly; they take effect at the next physics step or call.
// A kinematic body is moved only by its transform.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;  // values at or below zero act as a very light body
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 w);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // An impulse at a world point: changes both velocities.
    void AddForceAtPosition(Vec3 impulse, Vec3 worldPoint);
    void SetUseGravity(bool on);
    void SetKinematic(bool on);
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    detail::BodySlot* physicsSlot() const { return slot_; }  // null until the physics has it

private:
    friend class PhysicsWorld;
    detail::BodySlot* slot_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace qh
