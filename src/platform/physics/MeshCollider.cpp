/*
 * Describes the collider to shape code by pointers to its own vertex and index arrays, so the
 * result must not outlive it.
 */
#include "platform/physics/MeshCollider.h"

namespace qh {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = &vertices;
    s.indices = &indices;
    return s;
}

}  // namespace qh
