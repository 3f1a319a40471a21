#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserUrl.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace qh {
namespace {

// Returns "scheme host" in malloc'd memory, or null when the text is no absolute address.
EM_JS(char*, ParseUrl, (const char* text), {
    try {
        var u = new URL(UTF8ToString(text));
        if (!u.hostname) return 0;
        var out = u.protocol.replace(/ : $ /, "") + " " + u.hostname;
        var size = lengthBytesUTF8(out) + 1;
        var p = _malloc(size);
        stringToUTF8(out, p, size);
        return p;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool SplitUrlInBrowser(std::string_view url, std::string& scheme, std::string& host) {
    char* parts = ParseUrl(std::string(url).c_str());
    if (!parts) return false;
    const std::string both(parts);
    std::free(parts);
    const auto space = both.find(' ');
    scheme = both.substr(0, space);
    host = both.substr(space + 1);
    return true;
}

}  // namespace qh
#endif
