#include "content/level/SurfaceLook.h"

namespace qh {
namespace {

struct Look {
    Vec4 color;
    SurfaceTexture texture;
    float scale;  // pattern repeats per metre
};

// Indexed by Surface.
constexpr Look kLooks[] = {
    {{0.46f, 0.33f, 0.22f, 1.0f}, SurfaceTexture::Planks, 1.0f},  // WoodFloor
    {{0.62f, 0.64f, 0.62f, 1.0f}, SurfaceTexture::Tiles, 2.0f},   // TileFloor
    {{0.40f, 0.38f, 0.35f, 1.0f},
     SurfaceTexture::Plaster,
     1.0f},  // Ceiling: darker than the walls, so rooms close in overhead
    {{0.66f, 0.62f, 0.54f, 1.0f}, SurfaceTexture::Plaster, 1.0f},  // Wall
    {{0.38f, 0.27f, 0.18f, 1.0f}, SurfaceTexture::Planks, 2.0f},   // Stair
    {{0.60f, 0.75f, 0.80f, 0.30f}, SurfaceTexture::None, 1.0f},    // Glass
};

}  // namespace

void ApplySurfaceLook(MeshRenderer& renderer, Surface surface) {
    const Look& look = kLooks[static_cast<int>(surface)];
    renderer.primitive = Primitive::Box;
    renderer.color = look.color;
    renderer.texture = look.texture;
    renderer.textureScale = look.scale;
    renderer.transparent = surface == Surface::Glass;
}

}  // namespace qh
