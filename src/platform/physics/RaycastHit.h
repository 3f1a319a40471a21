#pragma once
#include "platform/core/Math.h"

namespace qh {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// The nearest surface a ray or sphere cast met. gameObject is the object of the collider's
// rigid body when it has one, else the collider's own object.
// How far a ray reaches and which layers it meets.
struct RayReach {
    float maxDistance;
    int layerMask;
};

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
};

}  // namespace qh
