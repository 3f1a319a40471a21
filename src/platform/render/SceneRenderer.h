#pragma once
#include <array>
#include <cstdint>

#include "platform/render/GlProgram.h"
#include "platform/render/Primitive.h"

namespace qh {

struct CameraPass;

// Draws camera passes with GL: every primitive lives in one vertex buffer, so a frame
// binds one vertex array and sets a handful of uniforms per object.
class SceneRenderer {
public:
    explicit SceneRenderer(GlslDialect dialect);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const { return program_.valid(); }
    void Draw(const CameraPass& pass);
    // Triangles submitted since the last call; the benchmark reports it.
    std::uint64_t TakeTriangleCount();

private:
    struct Range {
        std::uint32_t firstIndex, indexCount;
    };
    void DrawItems(const CameraPass& pass, bool transparent);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::array<Range, kPrimitiveCount> ranges_{};
    std::uint64_t triangles_ = 0;
    int uModel_, uNormalMatrix_, uViewProj_, uColor_, uSurface_, uAmbient_, uFogColor_, uFogDensity_, uCameraPos_,
        uLightCount_, uLightPosRange_, uLightColor_;
};

}  // namespace qh
