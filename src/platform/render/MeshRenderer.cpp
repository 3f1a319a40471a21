/*
 * Keeps the set of enabled renderers up to date and caches each one's world matrices and bounding
 * radius until its transform or shape changes.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"

namespace qh {

MeshRenderer::~MeshRenderer() { EnabledSet<MeshRenderer>::Remove(this, isStatic); }
void MeshRenderer::OnEnable() { EnabledSet<MeshRenderer>::Add(this, isStatic); }
void MeshRenderer::OnDisable() { EnabledSet<MeshRenderer>::Remove(this, isStatic); }
const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return EnabledSet<MeshRenderer>::items(); }
std::uint64_t MeshRenderer::staticVersion() { return EnabledSet<MeshRenderer>::staticVersion(); }

const MeshRenderer::Placement& MeshRenderer::placement() const {
    const Transform& t = transform();
    const unsigned version = t.version();
    // The primitive is part of the key because the radius depends on it.
    if (version == placedVersion_ && t.parent() == placedParent_ && primitive == placedPrimitive_) return placement_;
    placedPrimitive_ = primitive;
    placedVersion_ = version;
    placedParent_ = t.parent();
    placement_.position = t.position();
    placement_.model = glm::translate(Mat4(1.0f), placement_.position) * glm::mat4_cast(t.rotation()) *
                       glm::scale(Mat4(1.0f), t.lossyScale());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale.
    placement_.normal = glm::transpose(glm::inverse(glm::mat3(placement_.model)));
    // Half extents of the unit shapes; the capsule is twice as tall as it is wide.
    const Vec3 half = primitive == Primitive::Capsule ? Vec3(0.5f, 1.0f, 0.5f) : Vec3(0.5f);
    // Half the diagonal of the scaled bounding box, so it holds the shape at any rotation: an
    // unscaled box gives about 0.87, a capsule about 1.22.
    placement_.radius = glm::length(half * glm::abs(t.lossyScale()));
    return placement_;
}

}  // namespace qh
