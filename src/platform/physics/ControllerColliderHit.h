#pragma once
#include "platform/core/Math.h"

namespace qh {

class Collider;
class Rigidbody;
class GameObject;
class CharacterBody;

// One contact of a CharacterBody::Move, handed to OnControllerColliderHit of the
// components on the character's object.
struct ControllerColliderHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    CharacterBody* controller = nullptr;
};

}  // namespace qh
