/*
 * Opens an SDL window with a GL context and keeps the swap interval and Screen's size in step with
 * it. Open stores each SDL handle in the Window as soon as it exists, so an early return lets the
 * destructor undo just what was made. Drawing and presenting act on the context that Open or
 * MakeCurrent last made current.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace qh {
namespace {

// The attributes are read when the context is created, so they must be set first: ES gives 3.0,
// otherwise core 3.3. Returns null when the driver refuses, which Open takes as the cue to try the
// other kind.
SDL_GLContext CreateContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // SDL picks its driver while the video subsystem starts, so the hint has to come first. The
    // else branch clears an override left by an earlier offscreen Open.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("window: SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // These shape the pixel format, which is settled with the window, so they must precede
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // From here on the destructor balances SDL_InitSubSystem; the failed start above returns
    // before there is a Window to destroy.
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = options.offscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        Debug::LogError(std::string("window: cannot be created: ") + SDL_GetError());
        return nullptr;  // the destructor closes the video subsystem
    }
    // With gles false this tries desktop 3.3, then ES 3.0; with gles true the reverse. The dialect
    // is set in the same pass, so it matches the context that ends the loop.
    for (bool es : {options.gles, !options.gles}) {
        w->context_ = CreateContext(w->window_, es);
        w->dialect_ = es ? GlslDialect::Es300 : GlslDialect::Desktop330;
        if (w->context_) break;
    }
    if (!w->context_) {
        Debug::LogError(std::string("window: no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window and the video subsystem
    }
    // The swap interval and glGetString both act on the current context, so this comes before
    // them.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->ApplySwapInterval();
    w->SyncScreenSize();
    Debug::Log(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() + ")");
    return w;
}

// The context goes before its window, and the subsystem last. Either handle may be null after a
// failed Open.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::pointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::SyncScreenSize() const {
    const glm::ivec2 size = drawableSize();
    // A zero width or height leaves Screen at its last usable size.
    if (size.x > 0 && size.y > 0) Screen::SetSize(size.x, size.y);
}

void Window::ToggleFullscreen() {
    if (offscreen_) return;
    fullscreen_ = !fullscreen_;
    // The desktop mode covers the screen without changing its resolution; 0 goes back to a window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    ApplySwapInterval();
    SyncScreenSize();
}

void Window::ApplySwapInterval() {
    // A visible window waits for the display; an offscreen one renders as fast as it can.
    SDL_GL_SetSwapInterval(offscreen_ ? 0 : 1);
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace qh
