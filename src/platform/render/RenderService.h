#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderQueue.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/Window.h"
#include "platform/scene/Service.h"

namespace qh {

class World;
class SceneRenderer;
class UiRenderer;
class RenderTarget;
struct UiDrawList;
struct FontAtlas;

struct ScreenshotRequest {
    std::string path;  // empty: none
    long frame = -1;   // frame number to capture; negative: the last frame drawn
};

// Draws the scene through every camera, then the UI on top, at the end of each frame.
// With a visible window it presents the frame; offscreen it draws into a framebuffer of
// the screen's size that screenshots and tests read back.
class RenderService : public Service {
public:
    // Null (reason logged) when no GL context can be had.
    static std::unique_ptr<RenderService> Create(World& world, const WindowOptions& options,
                                                 ScreenshotRequest screenshot = {});
    ~RenderService() override;

    void OnRender() override;

    Window& window() { return *window_; }
    const RenderQueue& queue() const { return queue_; }
    const StaticBatches& statics() const { return statics_; }
    // The last drawn frame as RGBA8, rows from the top, Screen-sized.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    bool SaveScreenshot(const std::string& path);
    // Overrides the UI source (the benchmark's HUD); null falls back to the UI system.
    void SetUiOverlay(const UiDrawList* list, const FontAtlas* font);
    std::uint64_t TakeTriangleCount();
    // Blocks until the GL work queued so far is done (benchmarks time whole frames).
    void WaitForGpu();

private:
    RenderService(World& world, std::unique_ptr<Window> window, ScreenshotRequest screenshot);
    bool DrawFrame();
    void TakeScreenshot();

    World& world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    StaticBatches statics_;
    RenderQueue queue_;
    ScreenshotRequest screenshot_;
    bool screenshotTaken_ = false;
    bool drewFrame_ = false;
    const UiDrawList* overlayList_ = nullptr;
    const FontAtlas* overlayFont_ = nullptr;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace qh
