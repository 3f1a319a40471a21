/*
 * A collider whose box is set through public fields and reported by its shape() override.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace qh {

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    ColliderShape shape() const override;
};

}  // namespace qh
