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

MeshData BuildPrimitiveMesh(Primitive primitive);

}  // namespace qh
