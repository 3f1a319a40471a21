#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace qh {

// A static triangle mesh in the object's local space; indices hold three per triangle.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    ColliderShape shape() const override;
};

}  // namespace qh
