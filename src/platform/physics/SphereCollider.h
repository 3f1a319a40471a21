#pragma once
#include "platform/physics/Collider.h"

namespace qh {

// Scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace qh
