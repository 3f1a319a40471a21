/*
 * Loads libcurl at run time and fills a table of its functions, through which the web code makes
 * its curl calls. The first call to Curl() opens the library and looks up each function by name;
 * later calls return the same table.
 */
#include "platform/web/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace qh {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

template <class F>
void Bind(void* library, const char* name, F& out) {
    void* symbol = dlsym(library, name);
    if (!symbol) throw std::runtime_error(std::string(kLibrary) + " has no " + name);
    // The field's type comes from the curl header and nothing compares it with the symbol, so each
    // name must be paired with its own field.
    out = reinterpret_cast<F>(symbol);
}

CurlLibrary Open() {
    // RTLD_NOW resolves the library's symbols here, so a broken install fails at opening and not
    // in mid-transfer.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(std::string("cannot open ") + kLibrary + ": " + dlerror());
    CurlLibrary c{};
    Bind(library, "curl_global_init", c.global_init);
    Bind(library, "curl_global_cleanup", c.global_cleanup);
    Bind(library, "curl_easy_init", c.easy_init);
    Bind(library, "curl_easy_setopt", c.easy_setopt);
    Bind(library, "curl_easy_getinfo", c.easy_getinfo);
    Bind(library, "curl_easy_strerror", c.easy_strerror);
    Bind(library, "curl_easy_cleanup", c.easy_cleanup);
    Bind(library, "curl_multi_init", c.multi_init);
    Bind(library, "curl_multi_add_handle", c.multi_add_handle);
    Bind(library, "curl_multi_remove_handle", c.multi_remove_handle);
    Bind(library, "curl_multi_perform", c.multi_perform);
    Bind(library, "curl_multi_info_read", c.multi_info_read);
    Bind(library, "curl_multi_poll", c.multi_poll);
    Bind(library, "curl_multi_wakeup", c.multi_wakeup);
    Bind(library, "curl_multi_cleanup", c.multi_cleanup);
    Bind(library, "curl_url", c.url);
    Bind(library, "curl_url_set", c.url_set);
    Bind(library, "curl_url_get", c.url_get);
    Bind(library, "curl_url_cleanup", c.url_cleanup);
    Bind(library, "curl_free", c.free);
    return c;  // the library stays open for the rest of the process
}

}  // namespace

const CurlLibrary& Curl() {
    // Concurrent first calls open it once; if Open throws, the next call tries again.
    static const CurlLibrary library = Open();
    return library;
}

}  // namespace qh
