#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Primitive.h"

namespace qh {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangles of a unit primitive (sizes in Primitive.h). Each winds so that (b−a)×(c−a)
// points outward; through the z-flipped view of the left-handed world that is clockwise
// on screen, so the renderer treats clockwise as front-facing.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// How finely round shapes are cut. The coarse cut is for shapes that cover few pixels:
// at 12 pixels of radius its edges stray under half a pixel from the full one's.
struct MeshDetail {
    int segments;  // around the y axis
    int rings;     // pole to pole on a sphere
};
inline constexpr MeshDetail kFullDetail{24, 16}, kCoarseDetail{12, 8};
inline constexpr float kCoarseBelowPixels = 12.0f;

MeshData BuildPrimitiveMesh(Primitive primitive, MeshDetail detail = kFullDetail);

}  // namespace qh
