/*
 * Outside Emscripten, frames run back to back with no waiting added here.
 */
#ifndef __EMSCRIPTEN__
#include "platform/core/MainLoop.h"

namespace qh {

void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

}  // namespace qh
#endif
