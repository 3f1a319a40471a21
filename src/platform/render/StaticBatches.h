#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/BoxOccluders.h"
#include "platform/render/Primitive.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SurfaceTexture.h"

namespace qh {

class World;
class Light;
class MeshRenderer;

struct BakedVertex {
    Vec3 position;  // world
    Vec3 normal;    // world, unit
    Vec2 uv;        // where the surface pattern is read, already scaled
    Vec3 albedo;
};

// Static surfaces of one look near one another, drawn with one call.
struct StaticChunk {
    int layer;
    SurfaceTexture texture;
    int shading;  // 0 lit, 1 ambient only, 2 emissive
    Vec3 boundsMin, boundsMax;
    std::uint32_t firstIndex, indexCount;
    std::uint32_t firstVertex, vertexCount;
    // The static lights that reach it, and for each one weight per vertex (its lambert term
    // times its falloff): a lamp that dims or brightens only rescales its weights.
    std::vector<std::uint16_t> lights;
    std::vector<float> weights;  // lights.size() × vertexCount
};

// The world's static surfaces merged into a few meshes with the light of its static lamps
// worked out per vertex, so a pixel of a wall pays for no lamp at all. Pure bookkeeping,
// no GL: the renderer uploads what it holds.
//
// A renderer is merged when it is static and opaque (a round one only without a pattern).
// The faces of lit boxes and quads are cut into a grid fine enough for a lamp's pool of
// light and the fog to keep their shape. Enabling or disabling a static renderer or light
// rebuilds everything; a static light changing colour or intensity (a flickering lamp)
// re-sums only the chunks it reaches.
class StaticBatches {
public:
    static bool Merges(const MeshRenderer& r);

    // Call once a frame before drawing. Does nothing while nothing static changed.
    void Update(const World& world);

    const std::vector<BakedVertex>& vertices() const { return vertices_; }
    const std::vector<Vec3>& light() const { return light_; }  // baked static light per vertex
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<StaticChunk>& chunks() const { return chunks_; }
    // Grows each time vertices and indices are made anew.
    std::uint64_t geometryVersion() const { return geometryVersion_; }
    // The vertices of a chunk whose light changed since it was last taken, as [first, end);
    // false when none is left. Meshes made anew are uploaded whole and leave none.
    bool TakeChangedLight(std::uint32_t& first, std::uint32_t& end);

private:
    struct LightState {
        const Light* light;
        Vec3 position;
        float range;
        Vec3 color;  // colour × intensity as baked
    };
    // A renderer placed in a chunk: where its vertices start and the static lights that reach it.
    struct Member {
        const MeshRenderer* renderer;
        std::uint32_t firstVertex;
        std::vector<std::uint16_t> lights;
    };
    void Rebuild(const World& world);
    void Bake(StaticChunk& chunk, const std::vector<Member>& members);
    void Cuts(const std::vector<std::uint16_t>& lamps, bool grid, Vec3 origin, Vec3 edge, Vec3 normal,
              std::vector<float>& cuts) const;
    void AppendBox(const MeshRenderer& r, bool grid, const std::vector<std::uint16_t>& lamps, StaticChunk& chunk);
    void AppendRound(const MeshRenderer& r, StaticChunk& chunk);
    void Sum(const StaticChunk& chunk);

    const World* world_ = nullptr;
    std::uint64_t rendererVersion_ = ~0ull, lightVersion_ = ~0ull;
    std::uint64_t geometryVersion_ = 0;
    std::vector<BakedVertex> vertices_;
    std::vector<Vec3> light_;
    std::vector<std::uint32_t> indices_;
    std::vector<StaticChunk> chunks_;
    std::vector<LightState> lights_;
    std::vector<std::vector<std::uint32_t>> chunksOfLight_;
    std::array<std::array<MeshData, kPrimitiveCount>, 2> roundMeshes_;  // full, coarse; made when first merged
    BoxOccluders occluders_;                                            // while building
    std::vector<float> cutsU_, cutsV_;
    std::vector<std::uint32_t> changed_;   // chunks whose light waits for upload
    std::vector<std::uint8_t> pending_;    // per chunk: in changed_
    std::vector<std::uint64_t> summedAt_;  // per chunk: the Update that last summed it
    std::uint64_t updateSerial_ = 0;
};

}  // namespace qh
