#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"

namespace qh {

MeshRenderer::~MeshRenderer() { EnabledSet<MeshRenderer>::Remove(this); }
void MeshRenderer::OnEnable() { EnabledSet<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledSet<MeshRenderer>::Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return EnabledSet<MeshRenderer>::items(); }

const MeshRenderer::Placement& MeshRenderer::placement() const {
    const Transform& t = transform();
    const unsigned version = t.version();
    if (version == placedVersion_ && t.parent() == placedParent_) return placement_;
    placedVersion_ = version;
    placedParent_ = t.parent();
    placement_.position = t.position();
    placement_.model = glm::translate(Mat4(1.0f), placement_.position) * glm::mat4_cast(t.rotation()) *
                       glm::scale(Mat4(1.0f), t.lossyScale());
    placement_.normal = glm::transpose(glm::inverse(glm::mat3(placement_.model)));
    return placement_;
}

}  // namespace qh
