/*
 * Asks the page's main thread to save, without waiting for the result.
 */
#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserStorage.h"

#include <emscripten/emscripten.h>

namespace qh {

void SaveBrowserStorage() {
    MAIN_THREAD_ASYNC_EM_ASM({ Module.saveStorage(); });
}

}  // namespace qh
#endif
