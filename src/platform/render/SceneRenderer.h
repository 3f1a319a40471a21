#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Primitive.h"
#include "platform/render/SurfaceTexture.h"

namespace qh {

struct CameraPass;
class StaticBatches;

// Draws camera passes with GL: every primitive lives in one vertex buffer, so a frame
// binds one vertex array and sets a handful of uniforms per object. Each surface pattern
// and shading mode has its own program, compiled the first time it is drawn.
class SceneRenderer {
public:
    explicit SceneRenderer(GlslDialect dialect);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The plain lit program compiles; false means no scene can be drawn.
    bool valid();
    // Brings the merged static meshes and their baked light up to date on the GPU.
    void Upload(StaticBatches& statics);
    void Draw(const CameraPass& pass, const StaticBatches* statics = nullptr);
    // Triangles submitted since the last call; the benchmark reports it.
    std::uint64_t TakeTriangleCount();

private:
    // Lit with 0..kMaxLights lights, then ambient only, then emissive.
    static constexpr int kAmbientOnly = kMaxLights + 1, kEmissive = kMaxLights + 2, kShadingModes = kMaxLights + 3;
    struct Range {
        std::uint32_t firstIndex, indexCount;
    };
    struct Variant {
        std::unique_ptr<GlProgram> program;
        bool failed = false;
        std::uint64_t passSerial = 0;  // the pass whose uniforms it holds
        int uModel, uNormalMatrix, uViewProj, uColor, uPatternScale, uAmbient, uFogColor, uFogDensity, uCameraPos,
            uLightPosRange, uLightColor, uEyeLightColor, uEyeLightInvRange2;
        // What it was last given, so a run of alike objects uploads only what differs.
        Vec4 color{-1.0f};
        float patternScale = -1.0f;
        std::array<std::uint8_t, kMaxLights> lights{};
        int lightCount = -1;  // none uploaded in this pass yet
    };
    Variant* Use(SurfaceTexture texture, int mode, bool baked, bool eyeLit, const CameraPass& pass);
    void SetPassUniforms(Variant& v, const CameraPass& pass);
    void SetLights(Variant& v, const CameraPass& pass, const std::array<std::uint8_t, kMaxLights>& lights, int count);
    void DrawItems(const CameraPass& pass, bool transparent);
    void DrawChunks(const CameraPass& pass, const StaticBatches& statics);

    GlslDialect dialect_;
    // Moving or baked, without or with the eye's lamp, then pattern and shading mode.
    std::array<Variant, 4 * kSurfaceTextureCount * kShadingModes> variants_{};
    Variant* bound_ = nullptr;
    std::uint64_t passSerial_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned staticVao_ = 0, staticVbo_ = 0, staticLightVbo_ = 0, staticIbo_ = 0;
    std::uint64_t staticGeometryVersion_ = 0;
    std::array<std::array<Range, kPrimitiveCount>, 2> ranges_{};  // full, coarse
    std::uint64_t triangles_ = 0;
};

}  // namespace qh
