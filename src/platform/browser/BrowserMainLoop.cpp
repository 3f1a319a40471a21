#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/browser/BrowserBack.h"
#include "platform/core/MainLoop.h"

namespace qh {
namespace {

std::function<bool()> g_frame;

void Step(void*) {
    BrowserBack::BeforeFrame();
    const bool ran = g_frame();
    static bool marked = false;
    if (!marked) {
        marked = true;
        EM_ASM({ Module.marks.firstFrame = performance.now(); });
    }
    if (ran) {
        BrowserBack::AfterFrame(false);
        return;
    }
    emscripten_cancel_main_loop();
    BrowserBack::AfterFrame(true);
    EM_ASM({
        if (Module.onGameClosed) Module.onGameClosed();
    });
}

}  // namespace

void RunMainLoop(std::function<bool()> frame) {
    g_frame = std::move(frame);
    BrowserBack::Install();
    EM_ASM({ Module.marks.mainLoop = performance.now(); });
    // 0: follow the display's animation frames. 1: leave the caller's frame in place (its
    // locals stay valid) and give control back to the page.
    emscripten_set_main_loop_arg(&Step, nullptr, 0, 1);
}

}  // namespace qh
#endif
