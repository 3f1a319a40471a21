#pragma once
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"

namespace qh {

enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }

// An upright capsule moved only by Move: it sweeps through the world, slides along walls,
// climbs steps up to stepOffset, refuses slopes steeper than slopeLimit and keeps skinWidth
// of clearance from what it touches. Rays and triggers see it as a kinematic capsule of
// radius and height. Loose objects it runs into are not pushed by it: the components of its
// object get OnControllerColliderHit once for each collider touched in a Move (its first
// contact) and may push them. Colliders on its own object and below it are not obstacles.
class CharacterBody : public Collider {
public:
    CharacterBody();

    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;
    Vec3 center{0.0f, 1.0f, 0.0f};

    CollisionFlags Move(Vec3 motion);
    CollisionFlags collisionFlags() const { return flags_; }
    bool isGrounded() const { return (flags_ & Below) != 0; }
    Vec3 velocity() const { return velocity_; }

    ColliderShape shape() const override;

private:
    friend class PhysicsWorld;
    CollisionFlags flags_ = None;
    Vec3 velocity_{0.0f};
    std::vector<ControllerColliderHit> hits_;
};

}  // namespace qh
