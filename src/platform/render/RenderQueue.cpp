#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/StaticBatches.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// The six planes of a view-projection matrix, pointing inwards.
struct Frustum {
    explicit Frustum(const Mat4& m) {
        const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
            row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool Touches(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
    bool Touches(Vec3 low, Vec3 high) const {
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            const Vec3 farthest(n.x > 0.0f ? high.x : low.x, n.y > 0.0f ? high.y : low.y, n.z > 0.0f ? high.z : low.z);
            if (glm::dot(n, farthest) + p.w < 0.0f) return false;
        }
        return true;
    }
    std::array<Vec4, 6> planes;
};

// Up to kMaxLights of the pass's lights, nearest first; `reach` gives a light's squared
// distance to the thing lit, or a negative number when it does not reach it.
template <class Reach>
void PickLights(const CameraPass& pass, std::array<std::uint8_t, kMaxLights>& lights, int& lightCount, bool& eyeLit,
                Reach reach) {
    std::array<float, kMaxLights> distance{};
    for (int i = 0; i < pass.lightCount; ++i) {
        const float d2 = reach(pass.lights[static_cast<size_t>(i)]);
        if (d2 < 0.0f) continue;
        if (i == pass.eyeLight) {
            eyeLit = true;
            continue;
        }
        int at = lightCount;
        if (at == kMaxLights && d2 >= distance[kMaxLights - 1]) continue;
        if (at == kMaxLights) --at;
        for (; at > 0 && distance[static_cast<size_t>(at - 1)] > d2; --at) {
            distance[static_cast<size_t>(at)] = distance[static_cast<size_t>(at - 1)];
            lights[static_cast<size_t>(at)] = lights[static_cast<size_t>(at - 1)];
        }
        distance[static_cast<size_t>(at)] = d2;
        lights[static_cast<size_t>(at)] = static_cast<std::uint8_t>(i);
        lightCount = std::min(lightCount + 1, kMaxLights);
    }
}

// The lights whose sphere of reach meets the object's bounds; only those it allows, if it
// names them.
void PickLights(const CameraPass& pass, const MeshRenderer& r, DrawItem& item) {
    const MeshRenderer::Placement& p = r.placement();
    PickLights(pass, item.lights, item.lightCount, item.eyeLit, [&](const LightItem& l) {
        const Vec3 d = l.position - p.position;
        const float reach = l.range + p.radius, d2 = glm::dot(d, d);
        if (d2 >= reach * reach) return -1.0f;
        if (r.limitsLights &&
            std::find(r.allowedLights.begin(), r.allowedLights.end(), l.source) == r.allowedLights.end())
            return -1.0f;
        return d2;
    });
}

// A chunk takes only the moving lights: the static ones are baked into it.
void PickLights(const CameraPass& pass, const StaticChunk& chunk, ChunkItem& item) {
    PickLights(pass, item.lights, item.lightCount, item.eyeLit, [&](const LightItem& l) {
        if (l.source->isStatic) return -1.0f;
        const Vec3 d = glm::max(glm::max(chunk.boundsMin - l.position, l.position - chunk.boundsMax), Vec3(0.0f));
        const float d2 = glm::dot(d, d);
        return d2 < l.range * l.range ? d2 : -1.0f;
    });
}

}  // namespace

CameraPass& RenderQueue::NextPass() {
    if (static_cast<size_t>(passCount_) == passes_.size()) passes_.emplace_back();
    CameraPass& p = passes_[static_cast<size_t>(passCount_++)];
    p.opaque.clear();
    p.transparent.clear();
    p.chunks.clear();
    return p;
}

void RenderQueue::Build(const World& world, int screenWidth, int screenHeight, const StaticBatches* statics) {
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
    Fill(NextPass(), *base,
         replacement ? Camera::GameArea(screenWidth, screenHeight) : base->pixelRect(screenWidth, screenHeight), world,
         statics);

    // Overlays (the minimap) by depth, keeping enable order for equal depths. An insertion
    // sort: a handful of cameras, and unlike std::stable_sort it never allocates.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    for (const Camera* c : cameras_) {
        if (c == main || c->replacesMainView) continue;
        const glm::ivec4 rect = c->pixelRect(screenWidth, screenHeight);
        if (rect.z > 0 && rect.w > 0) Fill(NextPass(), *c, rect, world, statics);
    }
}

void RenderQueue::Fill(CameraPass& pass, const Camera& camera, glm::ivec4 rect, const World& world,
                       const StaticBatches* statics) {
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
    const size_t keep = std::min(lights_.size(), static_cast<size_t>(kMaxPassLights));
    std::partial_sort(lights_.begin(), lights_.begin() + static_cast<long>(keep), lights_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    pass.lightCount = static_cast<int>(keep);
    pass.eyeLight = -1;
    for (size_t i = 0; i < keep; ++i) {
        const Light& l = *lights_[i].second;
        // Within a centimetre of the eye: a lamp the player carries.
        const bool atEye = pass.eyeLight < 0 && !camera.orthographic && lights_[i].first < 1e-4f;
        if (atEye) pass.eyeLight = static_cast<int>(i);
        pass.lights[i] = {l.transform().position(), l.range, l.color * l.intensity, &l, atEye};
    }

    const Vec3 forward = camera.transform().forward();
    const Frustum frustum(pass.projection * pass.view);
    const Vec2 band = camera.heightRange;
    // Pixels a metre covers at one metre's distance (orthographic: anywhere).
    const float pixelsPerMetre = pass.projection[1][1] * static_cast<float>(rect.w) * 0.5f;
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        const GameObject& o = r->gameObject();
        if (&o.world() != &world || !r->isActiveAndEnabled() || !camera.Sees(o.layer)) continue;
        if (statics && StaticBatches::Merges(*r)) continue;
        const MeshRenderer::Placement& p = r->placement();
        if (p.position.y + p.radius < band.x || p.position.y - p.radius > band.y) continue;
        if (!frustum.Touches(p.position, p.radius)) continue;
        const float depth = glm::dot(p.position - pass.eye, forward), nearest = depth - p.radius;
        const float pixels = camera.orthographic ? p.radius * pixelsPerMetre
                             : nearest > 0.0f    ? p.radius * pixelsPerMetre / nearest
                                                 : kCoarseBelowPixels;
        DrawItem item{r, p.model, p.normal, depth, {}, 0, false, pixels < kCoarseBelowPixels};
        if (!r->emissive && !r->castsNoLight) PickLights(pass, *r, item);
        (r->transparent ? pass.transparent : pass.opaque).push_back(item);
    }
    if (statics) {
        const std::vector<StaticChunk>& chunks = statics->chunks();
        for (size_t i = 0; i < chunks.size(); ++i) {
            const StaticChunk& c = chunks[i];
            if (!camera.Sees(c.layer) || c.boundsMax.y < band.x || c.boundsMin.y > band.y) continue;
            if (!frustum.Touches(c.boundsMin, c.boundsMax)) continue;
            const Vec3 nearest = glm::clamp(pass.eye, c.boundsMin, c.boundsMax);
            ChunkItem item{static_cast<std::uint32_t>(i), glm::dot(nearest - pass.eye, forward), {}, 0, false};
            if (c.shading == 0) PickLights(pass, c, item);
            pass.chunks.push_back(item);
        }
        // Near to far by bands of doubling depth, so the depth test still skips most hidden
        // pixels, and in buffer order within a band, so neighbours of one look join into one
        // draw (a draw costs llvmpipe's main thread 15–20 µs).
        const auto band = [](float depth) { return depth < 2.0f ? 0 : static_cast<int>(std::log2(depth)); };
        std::sort(pass.chunks.begin(), pass.chunks.end(), [&](const ChunkItem& a, const ChunkItem& b) {
            const int bandA = band(a.depth), bandB = band(b.depth);
            return bandA != bandB ? bandA < bandB : a.chunk < b.chunk;
        });
    }
    // Near to far lets the depth test skip hidden fragments; glass goes far to near.
    std::sort(pass.opaque.begin(), pass.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(pass.transparent.begin(), pass.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace qh
