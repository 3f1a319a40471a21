#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/ShaderSource.h"

struct SDL_Window;

namespace qh {

struct WindowOptions {
    std::string title = "Quiet Halls";
    int width = 1280, height = 720;
    // A hidden window on SDL's offscreen driver: GL with no display at all (screenshots,
    // benchmarks); nothing is shown and vsync is off.
    bool offscreen = false;
    // Ask for OpenGL ES 3.0 first, as the phone build does (desktop falls back to it anyway).
    bool gles = false;
};

// An SDL window with a GL context: 3.3 core where the driver has it, else OpenGL ES 3.0.
// Resizable and high-DPI aware; the drawable size in pixels is what Screen reports.
class Window {
public:
    // Null, with the reason logged, when no window or context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawableSize() const;
    // The window's size in points, the unit mouse events use; smaller than the drawable
    // size on a high-DPI screen.
    glm::ivec2 pointSize() const;
    // Pushes the drawable size to Screen; called on open and on every resize.
    void SyncScreenSize() const;
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    bool offscreen() const { return offscreen_; }
    GlslDialect dialect() const { return dialect_; }
    std::uint32_t id() const;
    void MakeCurrent();
    void Present();
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    void ApplySwapInterval();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    GlslDialect dialect_ = GlslDialect::Desktop330;
};

}  // namespace qh
