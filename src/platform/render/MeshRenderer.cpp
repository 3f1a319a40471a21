#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledSet.h"

namespace qh {

MeshRenderer::~MeshRenderer() { EnabledSet<MeshRenderer>::Remove(this); }
void MeshRenderer::OnEnable() { EnabledSet<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledSet<MeshRenderer>::Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return EnabledSet<MeshRenderer>::items(); }

}  // namespace qh
