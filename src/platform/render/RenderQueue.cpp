#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace qh {

CameraPass& RenderQueue::NextPass() {
    if (static_cast<size_t>(passCount_) == passes_.size()) passes_.emplace_back();
    CameraPass& p = passes_[static_cast<size_t>(passCount_++)];
    p.opaque.clear();
    p.transparent.clear();
    return p;
}

void RenderQueue::Build(const World& world, int screenWidth, int screenHeight) {
    passCount_ = 0;
    cameras_.clear();
    for (const Camera* c : Camera::enabledCameras())
        if (&c->gameObject().world() == &world && c->isActiveAndEnabled()) cameras_.push_back(c);
    if (cameras_.empty()) return;

    const Camera* main = Camera::main(world);
    const Camera* replacement = nullptr;
    for (const Camera* c : cameras_)
        if (c->replacesMainView && (!replacement || c->depth < replacement->depth)) replacement = c;

    const Camera* base = replacement ? replacement : main;
    Fill(NextPass(), *base, replacement ? glm::ivec4(0, 0, screenWidth, screenHeight)
                                        : base->pixelRect(screenWidth, screenHeight), world);

    // Overlays (the minimap) by depth, keeping enable order for equal depths. An insertion
    // sort: a handful of cameras, and unlike std::stable_sort it never allocates.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
    for (const Camera* c : cameras_) {
        if (c == main || c->replacesMainView) continue;
        const glm::ivec4 rect = c->pixelRect(screenWidth, screenHeight);
        if (rect.z > 0 && rect.w > 0) Fill(NextPass(), *c, rect, world);
    }
}

void RenderQueue::Fill(CameraPass& pass, const Camera& camera, glm::ivec4 rect, const World& world) {
    pass.camera = &camera;
    pass.rect = rect;
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix(rect.w > 0 ? static_cast<float>(rect.z) / rect.w : 1.0f);
    pass.eye = camera.transform().position();
    pass.clearColor = camera.clearColor;
    // A map seen from far above would be all fog.
    pass.fog = !camera.orthographic;

    lights_.clear();
    for (const Light* l : Light::enabledLights()) {
        if (&l->gameObject().world() != &world || !l->isActiveAndEnabled() || l->range <= 0.0f || l->intensity <= 0.0f)
            continue;
        const Vec3 d = l->transform().position() - pass.eye;
        lights_.emplace_back(glm::dot(d, d), l);
    }
    const size_t keep = std::min(lights_.size(), static_cast<size_t>(kMaxLights));
    std::partial_sort(lights_.begin(), lights_.begin() + static_cast<long>(keep), lights_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    pass.lightCount = static_cast<int>(keep);
    for (size_t i = 0; i < keep; ++i) {
        const Light& l = *lights_[i].second;
        pass.lights[i] = {l.transform().position(), l.range, l.color * l.intensity};
    }

    const Vec3 forward = camera.transform().forward();
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        const GameObject& o = r->gameObject();
        if (&o.world() != &world || !r->isActiveAndEnabled() || !camera.Sees(o.layer)) continue;
        const MeshRenderer::Placement& p = r->placement();
        DrawItem item{r, p.model, p.normal, glm::dot(p.position - pass.eye, forward)};
        (r->transparent ? pass.transparent : pass.opaque).push_back(item);
    }
    // Near to far lets the depth test skip hidden fragments; glass goes far to near.
    std::sort(pass.opaque.begin(), pass.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(pass.transparent.begin(), pass.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace qh
