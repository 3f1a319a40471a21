#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserTab.h"

#include <emscripten/emscripten.h>

namespace qh {

// A tap counts as the user's gesture for a few seconds, so the frame after it may still open a tab.
void OpenInNewTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

}  // namespace qh
#endif
