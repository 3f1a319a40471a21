#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ShaderSource.h"

namespace qh {

class World;
class Camera;
class Light;
class MeshRenderer;
class StaticBatches;

struct DrawItem {
    const MeshRenderer* renderer;
    Mat4 model;
    glm::mat3 normalMatrix;
    float depth;  // along the camera's forward; sorts the transparent ones
    // The pass's lights whose range reaches the object's bounds, nearest first.
    std::array<std::uint8_t, kMaxLights> lights;
    int lightCount;
    bool eyeLit;  // the lamp carried at the camera reaches it (not among `lights`)
    bool coarse;  // so small on screen that the coarse cut of a round shape looks the same
};

// One chunk of the merged static surfaces, with the moving lights that reach it (the light
// of static lamps is baked into it).
struct ChunkItem {
    std::uint32_t chunk;
    float depth;
    std::array<std::uint8_t, kMaxLights> lights;
    int lightCount;
    bool eyeLit;
};

struct LightItem {
    Vec3 position;
    float range;
    Vec3 color;  // colour × intensity
    const Light* source;
    bool atEye;  // carried at the camera: shaded by a cheaper path of its own
};

// What one camera draws this frame: its pixel rectangle (bottom-left origin), matrices,
// the lights nearest the eye and the objects inside its view (and its height band),
// transparent ones back to front.
struct CameraPass {
    const Camera* camera = nullptr;
    glm::ivec4 rect{0};
    Mat4 view{1.0f}, projection{1.0f};
    Vec3 eye{0.0f};
    Vec4 clearColor{0.0f};
    bool fog = true;
    std::array<LightItem, kMaxPassLights> lights{};
    int lightCount = 0;
    int eyeLight = -1;  // the light at the eye, if any
    std::vector<DrawItem> opaque, transparent;
    std::vector<ChunkItem> chunks;  // drawn before the opaque objects
};

// Turns the scene into camera passes. Pure bookkeeping, no GL: the null renderer runs it
// too. Buffers are reused, so an unchanged scene rebuilds without allocating. Given merged
// static batches, the renderers they hold are left out and their chunks listed instead.
class RenderQueue {
public:
    void Build(const World& world, int screenWidth, int screenHeight, const StaticBatches* statics = nullptr);
    int passCount() const { return passCount_; }
    const CameraPass& pass(int i) const { return passes_[static_cast<size_t>(i)]; }

private:
    CameraPass& NextPass();
    void Fill(CameraPass& pass, const Camera& camera, glm::ivec4 rect, const World& world,
              const StaticBatches* statics);

    std::vector<CameraPass> passes_;
    int passCount_ = 0;
    std::vector<const Camera*> cameras_;
    std::vector<std::pair<float, const Light*>> lights_;
};

}  // namespace qh
