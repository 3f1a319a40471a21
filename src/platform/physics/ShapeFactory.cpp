/*
 * Turns a collider's description into the Bullet shape its slot owns, and works out where that
 * shape stands. Scale is baked into sizes and vertices, so the pose carries only position and
 * rotation, and a new scale needs a rebuild. Mesh data is copied into the slot, whose buffers
 * Bullet goes on reading.
 */
#include "platform/physics/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace qh::detail {

void BuildShape(ColliderSlot& slot, bool onMovingBody) {
    const Collider& c = *slot.collider;
    const ColliderShape shape = c.shape();
    const WorldShape ws = WorldShapeOf(c);
    slot.scale = c.transform().lossyScale();
    // The shape goes first: a triangle mesh shape points at meshArray, which points into the two
    // vectors.
    slot.shape.reset();
    slot.meshArray.reset();
    slot.meshVertices.clear();
    slot.meshIndices.clear();
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            slot.shape = std::make_unique<btBoxShape>(ToBt(glm::max(ws.halfExtents, Vec3(1e-4f))));
            break;
        case ColliderShape::Kind::Sphere:
            slot.shape = std::make_unique<btSphereShape>(std::max(ws.radius, 1e-4f));
            break;
        case ColliderShape::Kind::Capsule:
            // Bullet's capsule height is the distance between the cap centres: radius 0.5 and
            // halfSegment 0.5 give height 1, so 2 from end to end.
            slot.shape = std::make_unique<btCapsuleShape>(std::max(ws.radius, 1e-4f), 2.0f * ws.halfSegment);
            break;
        case ColliderShape::Kind::Mesh: {
            const Vec3 scale = slot.scale;
            if (shape.vertices)
                for (Vec3 v : *shape.vertices) {
                    v *= scale;
                    slot.meshVertices.insert(slot.meshVertices.end(), {v.x, v.y, v.z});
                }
            const int n = static_cast<int>(slot.meshVertices.size() / 3);
            if (shape.indices)
                for (size_t i = 0; i + 2 < shape.indices->size(); i += 3) {
                    const int a = (*shape.indices)[i], b = (*shape.indices)[i + 1], d = (*shape.indices)[i + 2];
                    // Bullet does not check indices, and one outside 0 to n - 1 would read beyond
                    // the vertices, so the whole triangle is dropped.
                    if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                    slot.meshIndices.insert(slot.meshIndices.end(), {a, b, d});
                }
            if (slot.meshIndices.empty()) {
                slot.shape = std::make_unique<btEmptyShape>();
            } else if (onMovingBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Points are added without updating the bounds, so the single recalculation after
                // the loop is required.
                for (size_t i = 0; i + 2 < slot.meshVertices.size(); i += 3)
                    hull->addPoint(btVector3(slot.meshVertices[i], slot.meshVertices[i + 1], slot.meshVertices[i + 2]),
                                   false);
                hull->recalcLocalAabb();
                slot.shape = std::move(hull);
            } else {
                // Bullet copies neither vector: both must keep their storage unchanged while the
                // shape lives. Strides are in bytes.
                slot.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(slot.meshIndices.size() / 3), slot.meshIndices.data(),
                    3 * static_cast<int>(sizeof(int)), n, slot.meshVertices.data(),
                    3 * static_cast<int>(sizeof(btScalar)));
                slot.shape = std::make_unique<btBvhTriangleMeshShape>(slot.meshArray.get(), true);
            }
            break;
        }
    }
}

btTransform ColliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    // A character stays upright whatever its object's rotation.
    if (ComponentAs<CharacterBody>(&c)) return ToBt(t.TransformPoint(c.shape().center), Quat(1, 0, 0, 0));
    if (c.shape().kind == ColliderShape::Kind::Mesh) return ToBt(t.position(), t.rotation());
    return ToBt(t.TransformPoint(c.shape().center), t.rotation());
}

}  // namespace qh::detail
