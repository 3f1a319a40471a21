#pragma once
#include "platform/physics/Collider.h"

namespace qh {

// Upright along the object's local y axis; height includes both caps.
class CapsuleCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape shape() const override;
};

}  // namespace qh
