#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserBack.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

namespace qh {
namespace {

enum class Phase { Idle, Pressed, Down, Released };
Phase g_phase = Phase::Idle;
bool g_installed = false;

void PushEscape(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
}

void ArmTrap() {
    EM_ASM({ history.pushState({quietHalls : true}, ""); });
}

}  // namespace

void BrowserBack::Install() {
    if (g_installed) return;
    g_installed = true;
    ArmTrap();
    EM_ASM({
        window.addEventListener(
            "popstate", function() { Module._qh_browser_back(); });
    });
}

// The key is down for one whole frame and up in the next, as a real key press would be.
void BrowserBack::BeforeFrame() {
    if (g_phase == Phase::Pressed) {
        PushEscape(true);
        g_phase = Phase::Down;
    } else if (g_phase == Phase::Down) {
        PushEscape(false);
        g_phase = Phase::Released;
    }
}

void BrowserBack::AfterFrame(bool quitting) {
    if (quitting && g_phase != Phase::Idle) {
        EM_ASM({ history.back(); });
        g_phase = Phase::Idle;
    } else if (g_phase == Phase::Released) {
        ArmTrap();
        g_phase = Phase::Idle;
    }
}

}  // namespace qh

extern "C" EMSCRIPTEN_KEEPALIVE void qh_browser_back() {
    // A second press before the first has been handled is the same press.
    if (qh::g_phase == qh::Phase::Idle) qh::g_phase = qh::Phase::Pressed;
}
#endif
