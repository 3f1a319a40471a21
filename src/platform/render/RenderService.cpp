/*
 * Runs a frame from scene to screen: it draws into an offscreen target, lets a requested
 * screenshot read that target, then copies it to the window if there is a visible one. DrawFrame
 * refreshes the static batches, uploads them, builds the camera passes and draws those in order
 * before the UI. Entry points that issue GL calls first make the window's context current.
 */
#include "platform/render/RenderService.h"

#include <epoxy/gl.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace qh {

std::unique_ptr<RenderService> RenderService::Create(World& world, const WindowOptions& options,
                                                     ScreenshotRequest screenshot) {
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<RenderService> service(new RenderService(world, std::move(window), std::move(screenshot)));
    if (!service->scene_->valid()) return nullptr;
    return service;
}

RenderService::RenderService(World& world, std::unique_ptr<Window> window, ScreenshotRequest screenshot)
    : world_(world), window_(std::move(window)), screenshot_(std::move(screenshot)) {
    target_ = std::make_unique<RenderTarget>();
    scene_ = std::make_unique<SceneRenderer>(window_->dialect());
    ui_ = std::make_unique<UiRenderer>(window_->dialect());
}

RenderService::~RenderService() {
    window_->MakeCurrent();
    if (!screenshot_.path.empty() && !screenshotTaken_) {
        // Which frame is the last is known only at shutdown, so a request with a negative frame
        // number is served here, from the image still in the target.
        if (screenshot_.frame < 0 && drewFrame_)
            TakeScreenshot();
        else
            Debug::LogWarning("screenshot not taken: frame " + std::to_string(screenshot_.frame) +
                              " was never drawn; nothing written to " + screenshot_.path);
    }
    // GL objects go while their context is still there.
    ui_.reset();
    scene_.reset();
    target_.reset();
}

// Keeps the bare pointers, so both objects must outlive their use here. The overlay replaces the
// UI system only while both are non-null.
void RenderService::SetUiOverlay(const UiDrawList* list, const FontAtlas* font) {
    overlayList_ = list;
    overlayFont_ = font;
}

std::uint64_t RenderService::TakeTriangleCount() { return scene_->TakeTriangleCount(); }

void RenderService::WaitForGpu() {
    window_->MakeCurrent();
    glFinish();
}

void RenderService::OnRender() {
    window_->MakeCurrent();
    if (!DrawFrame()) return;  // a minimized window has nothing to draw into
    // The frame number must match exactly: if that frame could not be drawn, no later one stands
    // in for it.
    if (!screenshot_.path.empty() && !screenshotTaken_ && screenshot_.frame >= 0 &&
        Time::frameCount() == screenshot_.frame)
        TakeScreenshot();
    if (!window_->offscreen()) {
        // The frame is drawn offscreen so it can always be read back; the window gets a copy.
        target_->BlitToWindow(window_->drawableSize());
        window_->Present();
    }
}

bool RenderService::DrawFrame() {
    const int width = Screen::width(), height = Screen::height();
    if (!target_->Ensure(width, height)) return false;
    target_->Bind();
    // The order matters: the queue refers to chunks by their index in statics_, and drawing uses
    // their index ranges in the buffers Upload has just filled.
    statics_.Update(world_);
    scene_->Upload(statics_);
    queue_.Build(world_, width, height, &statics_);
    const Screen::Area area = Screen::area();
    // Each camera clears only its own rectangle, so whatever lies outside the game area, or the
    // whole target when there is no camera, must be cleared here.
    if (queue_.passCount() == 0 || area.width != width || area.height != height) {
        glDisable(GL_SCISSOR_TEST);  // the letterbox bars are black
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (int i = 0; i < queue_.passCount(); ++i) scene_->Draw(queue_.pass(i), &statics_);
    if (overlayList_ && overlayFont_)
        ui_->Draw(*overlayList_, *overlayFont_, width, height);
    else if (const UiSystem* ui = world_.GetService<UiSystem>())
        ui_->Draw(ui->drawList(), ui->fontAtlas(), width, height);
    drewFrame_ = true;
    return true;
}

bool RenderService::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // drewFrame_ stays true even if a later resize frees the target; its size is then 0 and
    // ReadFramebuffer returns false.
    if (!drewFrame_) return false;
    window_->MakeCurrent();
    // Needed because BlitToWindow leaves the default framebuffer bound.
    target_->Bind();
    width = target_->width();
    height = target_->height();
    return ReadFramebuffer(width, height, rgba);
}

bool RenderService::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    if (!ReadPixels(pixels_, w, h) || !WritePng(path, w, h, pixels_)) {
        Debug::LogError("screenshot: cannot write " + path);
        return false;
    }
    Debug::Log("screenshot written: " + path);
    return true;
}

void RenderService::TakeScreenshot() {
    // Marks the attempt, not its success, so a failed write is not tried again by the destructor.
    screenshotTaken_ = true;
    SaveScreenshot(screenshot_.path);
}

}  // namespace qh
