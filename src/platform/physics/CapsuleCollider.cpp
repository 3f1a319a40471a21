#include "platform/physics/CapsuleCollider.h"

namespace qh {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

}  // namespace qh
