#include "platform/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <tuple>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/GameObject.h"

namespace qh {
namespace {

// Chunks are about a room or two across, so the view leaves out most of a building and a
// flickering lamp re-sums little; a storey apart in height.
constexpr float kChunkWidth = 8.0f, kChunkHeight = 3.0f;
// Unlit ones (a map's plan, one flat layer a storey) a metre apart, so a storey's chunk
// never holds a piece of the next.
constexpr float kUnlitChunkHeight = 1.0f;
// Grid spacing on lit faces. A ceiling lamp's pool on the floor spreads wider than the lamp
// hangs high, so with a corner under each lamp (see Cuts) corners 4 m apart keep its shape
// and the fog's; a 2 m grid looks the same and costs a third more triangles, each set up
// and binned on the main thread (about 0.12 µs apiece on llvmpipe).
constexpr float kGridStep = 4.0f;
constexpr int kMaxCuts = 64;
constexpr float kCoarseBelowRadius = 0.15f;
constexpr float kFootMargin = 0.25f;  // a lamp's foot this near a cut needs none of its own

struct ChunkKey {
    int layer;
    SurfaceTexture texture;
    int shading;
    int x, y, z;
    bool operator<(const ChunkKey& o) const {
        return std::tie(layer, texture, shading, x, y, z) < std::tie(o.layer, o.texture, o.shading, o.x, o.y, o.z);
    }
};

int ShadingOf(const MeshRenderer& r) { return r.emissive ? 2 : r.castsNoLight ? 1 : 0; }

int Cell(float v, float size) { return static_cast<int>(std::floor(v / size)); }

// The plane a surface pattern is read on, as the fragment shader of moving objects picks it.
Vec2 SurfacePlane(Vec3 p, Vec3 n) {
    const Vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}

bool Reaches(const Light& light, Vec3 lightPosition, float range, const MeshRenderer& r) {
    const MeshRenderer::Placement& p = r.placement();
    const Vec3 d = lightPosition - p.position;
    const float reach = range + p.radius;
    if (glm::dot(d, d) >= reach * reach) return false;
    return !r.limitsLights ||
           std::find(r.allowedLights.begin(), r.allowedLights.end(), &light) != r.allowedLights.end();
}

float Weight(Vec3 lightPosition, float range, Vec3 position, Vec3 normal) {
    const Vec3 l = lightPosition - position;
    const float d2 = glm::dot(l, l);
    float falloff = std::clamp(1.0f - d2 / (range * range), 0.0f, 1.0f);
    falloff *= falloff;
    const float lambert = std::max(glm::dot(normal, l) / std::sqrt(std::max(d2, 1e-8f)), 0.0f);
    return lambert * falloff;
}

struct Face {
    Vec3 centre, u, v;  // local: corners at centre ± u ± v
    Vec3 normal;        // local
};

// The faces of a unit box, or the one face of a unit quad, as PrimitiveMesh builds them.
int FacesOf(const MeshRenderer& r, Face (&faces)[6]) {
    const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    if (r.primitive == Primitive::Quad) {
        faces[0] = {Vec3(0.0f), x, y, -kForward};
        return 1;
    }
    const Face box[6] = {{kRight * 0.5f, z, y, kRight},     {-kRight * 0.5f, z, y, -kRight},
                         {kUp * 0.5f, x, z, kUp},           {-kUp * 0.5f, x, z, -kUp},
                         {kForward * 0.5f, x, y, kForward}, {-kForward * 0.5f, x, y, -kForward}};
    std::copy(std::begin(box), std::end(box), faces);
    return 6;
}

}  // namespace

bool StaticBatches::Merges(const MeshRenderer& r) {
    // Round shapes keep their own vertices; a pattern on them picks its plane per pixel.
    const bool flat = r.primitive == Primitive::Box || r.primitive == Primitive::Quad;
    return r.isStatic && !r.transparent && (flat || r.texture == SurfaceTexture::None);
}

void StaticBatches::Update(const World& world) {
    if (&world != world_ || MeshRenderer::staticVersion() != rendererVersion_ ||
        Light::staticVersion() != lightVersion_) {
        Rebuild(world);
        return;
    }
    ++updateSerial_;
    for (size_t i = 0; i < lights_.size(); ++i) {
        LightState& s = lights_[i];
        const Vec3 color = s.light->color * s.light->intensity;
        if (color == s.color) continue;
        s.color = color;
        // A chunk two changed lamps reach is summed once, and waits for upload once.
        for (std::uint32_t c : chunksOfLight_[i]) {
            if (summedAt_[c] == updateSerial_) continue;
            summedAt_[c] = updateSerial_;
            Sum(chunks_[c]);
            if (!pending_[c]) {
                pending_[c] = 1;
                changed_.push_back(c);
            }
        }
    }
}

void StaticBatches::Rebuild(const World& world) {
    world_ = &world;
    rendererVersion_ = MeshRenderer::staticVersion();
    lightVersion_ = Light::staticVersion();
    ++geometryVersion_;
    vertices_.clear();
    light_.clear();
    indices_.clear();
    chunks_.clear();
    lights_.clear();
    chunksOfLight_.clear();

    for (const Light* l : Light::enabledLights())
        if (l->isStatic && &l->gameObject().world() == &world && l->isActiveAndEnabled() && l->range > 0.0f)
            lights_.push_back({l, l->transform().position(), l->range, l->color * l->intensity});
    chunksOfLight_.resize(lights_.size());

    std::map<ChunkKey, std::vector<const MeshRenderer*>> groups;
    occluders_.Clear();
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (&r->gameObject().world() != &world || !r->isActiveAndEnabled() || !Merges(*r)) continue;
        if (r->primitive == Primitive::Box) occluders_.Add(r->placement().model, r->gameObject().layer, r);
        const Vec3 p = r->placement().position;
        const int shading = ShadingOf(*r);
        groups[{r->gameObject().layer, r->texture, shading, Cell(p.x, kChunkWidth),
                Cell(p.y, shading == 0 ? kChunkHeight : kUnlitChunkHeight), Cell(p.z, kChunkWidth)}]
            .push_back(r);
    }

    for (const auto& [key, members] : groups) {
        StaticChunk chunk{key.layer, key.texture, key.shading, Vec3(1e30f), Vec3(-1e30f), 0, 0, 0, 0, {}, {}};
        chunk.firstIndex = static_cast<std::uint32_t>(indices_.size());
        chunk.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        std::vector<Member> placed;
        for (const MeshRenderer* r : members) {
            Member m{r, static_cast<std::uint32_t>(vertices_.size()), {}};
            if (key.shading == 0)
                for (size_t l = 0; l < lights_.size(); ++l)
                    if (Reaches(*lights_[l].light, lights_[l].position, lights_[l].range, *r))
                        m.lights.push_back(static_cast<std::uint16_t>(l));
            if (r->primitive == Primitive::Box || r->primitive == Primitive::Quad)
                AppendBox(*r, key.shading != 2, m.lights, chunk);
            else
                AppendRound(*r, chunk);
            placed.push_back(std::move(m));
        }
        chunk.indexCount = static_cast<std::uint32_t>(indices_.size()) - chunk.firstIndex;
        chunk.vertexCount = static_cast<std::uint32_t>(vertices_.size()) - chunk.firstVertex;
        if (chunk.indexCount == 0) continue;  // every face of it is covered
        Bake(chunk, placed);
        for (std::uint16_t l : chunk.lights) chunksOfLight_[l].push_back(static_cast<std::uint32_t>(chunks_.size()));
        chunks_.push_back(std::move(chunk));
    }
    light_.assign(vertices_.size(), Vec3(0.0f));
    for (const StaticChunk& c : chunks_) Sum(c);
    // The new meshes go up whole; from here on a changed chunk waits in `changed_`.
    changed_.clear();
    changed_.reserve(chunks_.size());
    pending_.assign(chunks_.size(), 0);
    summedAt_.assign(chunks_.size(), 0);
    occluders_.Clear();
}

// Where a face is cut along one edge, from 0 to 1: every 4 m, and through the foot of each
// lamp that lights it, so the brightest spot of its pool is a corner instead of falling
// between corners and coming out dim.
void StaticBatches::Cuts(const std::vector<std::uint16_t>& lamps, bool grid, Vec3 origin, Vec3 edge, Vec3 normal,
                         std::vector<float>& cuts) const {
    cuts.clear();
    const float length = glm::length(edge);
    const int steps = grid ? std::clamp(static_cast<int>(std::ceil(length / kGridStep)), 1, kMaxCuts) : 1;
    for (int i = 0; i <= steps; ++i) cuts.push_back(static_cast<float>(i) / static_cast<float>(steps));
    if (!grid || length < 1e-6f) return;
    for (std::uint16_t l : lamps) {
        const LightState& s = lights_[l];
        if (glm::dot(s.position - origin, normal) <= 0.0f) continue;
        const float at = glm::dot(s.position - origin, edge) / (length * length);
        const float margin = kFootMargin / length;
        if (at <= margin || at >= 1.0f - margin) continue;
        bool near = false;
        for (float c : cuts) near = near || std::abs(c - at) < margin;
        if (!near) cuts.push_back(at);
    }
    std::sort(cuts.begin(), cuts.end());
}

void StaticBatches::AppendBox(const MeshRenderer& r, bool grid, const std::vector<std::uint16_t>& lamps,
                              StaticChunk& chunk) {
    const MeshRenderer::Placement& p = r.placement();
    Face faces[6];
    const int count = FacesOf(r, faces);
    for (int f = 0; f < count; ++f) {
        const Face& face = faces[f];
        const Vec3 normal = glm::normalize(p.normal * face.normal);
        const Vec3 origin = Vec3(p.model * Vec4(face.centre - face.u - face.v, 1.0f));
        const Vec3 along = Vec3(p.model * Vec4(face.u * 2.0f, 0.0f));
        const Vec3 up = Vec3(p.model * Vec4(face.v * 2.0f, 0.0f));
        const Vec3 corners[4] = {origin, origin + along, origin + along + up, origin + up};
        if (occluders_.Covers(r.gameObject().layer, &r, corners, normal)) continue;
        std::vector<float>& cutsU = cutsU_;
        std::vector<float>& cutsV = cutsV_;
        Cuts(lamps, grid, origin, along, normal, cutsU);
        Cuts(lamps, grid, origin, up, normal, cutsV);
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        for (float v : cutsV)
            for (float u : cutsU) {
                const Vec3 at = origin + along * u + up * v;
                vertices_.push_back({at, normal, SurfacePlane(at * r.textureScale, normal), Vec3(r.color)});
                chunk.boundsMin = glm::min(chunk.boundsMin, at);
                chunk.boundsMax = glm::max(chunk.boundsMax, at);
            }
        const auto row = static_cast<std::uint32_t>(cutsU.size());
        // Outward winding whichever way the scale mirrors the face (see PrimitiveMesh).
        const bool flip = glm::dot(glm::cross(along, up), normal) < 0.0f;
        for (size_t j = 0; j + 1 < cutsV.size(); ++j)
            for (size_t i = 0; i + 1 < cutsU.size(); ++i) {
                const std::uint32_t a = first + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i),
                                    b = a + 1, c = a + row + 1, d = a + row;
                if (flip)
                    indices_.insert(indices_.end(), {a, c, b, a, d, c});
                else
                    indices_.insert(indices_.end(), {a, b, c, a, c, d});
            }
    }
}

void StaticBatches::AppendRound(const MeshRenderer& r, StaticChunk& chunk) {
    const MeshRenderer::Placement& p = r.placement();
    // A thin leg or rod shows no facets on the coarse cut even from close by.
    const bool coarse = p.radius < kCoarseBelowRadius;
    MeshData& mesh = roundMeshes_[coarse ? 1 : 0][static_cast<size_t>(r.primitive)];
    if (mesh.vertices.empty()) mesh = BuildPrimitiveMesh(r.primitive, coarse ? kCoarseDetail : kFullDetail);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const MeshVertex& v : mesh.vertices) {
        const Vec3 at = Vec3(p.model * Vec4(v.position, 1.0f));
        const Vec3 normal = glm::normalize(p.normal * v.normal);
        vertices_.push_back({at, normal, SurfacePlane(at * r.textureScale, normal), Vec3(r.color)});
        chunk.boundsMin = glm::min(chunk.boundsMin, at);
        chunk.boundsMax = glm::max(chunk.boundsMax, at);
    }
    const bool mirrored = glm::determinant(glm::mat3(p.model)) < 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = first + mesh.indices[i], b = first + mesh.indices[i + 1],
                            c = first + mesh.indices[i + 2];
        if (mirrored)
            indices_.insert(indices_.end(), {a, c, b});
        else
            indices_.insert(indices_.end(), {a, b, c});
    }
}

void StaticBatches::Bake(StaticChunk& chunk, const std::vector<Member>& members) {
    for (const Member& m : members)
        for (std::uint16_t l : m.lights)
            if (std::find(chunk.lights.begin(), chunk.lights.end(), l) == chunk.lights.end()) chunk.lights.push_back(l);
    chunk.weights.assign(chunk.lights.size() * chunk.vertexCount, 0.0f);
    for (size_t i = 0; i < members.size(); ++i) {
        const std::uint32_t end =
            i + 1 < members.size() ? members[i + 1].firstVertex : chunk.firstVertex + chunk.vertexCount;
        for (std::uint16_t l : members[i].lights) {
            const LightState& s = lights_[l];
            const size_t base =
                static_cast<size_t>(std::find(chunk.lights.begin(), chunk.lights.end(), l) - chunk.lights.begin()) *
                chunk.vertexCount;
            for (std::uint32_t v = members[i].firstVertex; v < end; ++v)
                chunk.weights[base + (v - chunk.firstVertex)] =
                    Weight(s.position, s.range, vertices_[v].position, vertices_[v].normal);
        }
    }
}

void StaticBatches::Sum(const StaticChunk& chunk) {
    for (std::uint32_t v = 0; v < chunk.vertexCount; ++v) {
        Vec3 sum(0.0f);
        for (size_t l = 0; l < chunk.lights.size(); ++l)
            sum += lights_[chunk.lights[l]].color * chunk.weights[l * chunk.vertexCount + v];
        light_[chunk.firstVertex + v] = sum;
    }
}

bool StaticBatches::TakeChangedLight(std::uint32_t& first, std::uint32_t& end) {
    if (changed_.empty()) return false;
    const std::uint32_t c = changed_.back();
    changed_.pop_back();
    pending_[c] = 0;
    first = chunks_[c].firstVertex;
    end = first + chunks_[c].vertexCount;
    return true;
}

}  // namespace qh
