#ifdef __EMSCRIPTEN__
// The page's web client: the browser fetches, and its callbacks arrive between frames.
// A page may only read an answer from another origin that allows it, so the switch page
// must answer with "Access-Control-Allow-Origin" naming the game's origin (or "*"); a
// refused read arrives here as a network error.
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebTransfer.h"

namespace qh {
namespace {

struct Pending {
    std::shared_ptr<WebTransfer> transfer;
};

void Finished(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    const std::shared_ptr<WebTransfer> transfer = std::move(pending->transfer);
    delete pending;
    WebTransfer& t = *transfer;
    if (fetch->status == 0) {
        t.networkError = true;
        t.error = std::string("the browser got no answer from ") + t.url +
                  " (unreachable, timed out, or refused by its cross-origin rules)";
    } else if (fetch->numBytes > static_cast<uint64_t>(WebRequest::kMaxBodyBytes)) {
        t.networkError = true;
        t.error = "the response body is larger than 64 KiB";
    } else {
        t.responseCode = fetch->status;
        t.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    t.done.store(true, std::memory_order_release);
}

}  // namespace

struct WebClient::Impl {};

std::shared_ptr<WebClient> WebClient::Shared() {
    static std::shared_ptr<WebClient> client = std::make_shared<WebClient>();
    return client;
}

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}
WebClient::~WebClient() = default;

void WebClient::Submit(std::shared_ptr<WebTransfer> transfer) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(WebRequest::kTimeoutMs);
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    const std::string url = transfer->url;
    attr.userData = new Pending{std::move(transfer)};
    emscripten_fetch(&attr, url.c_str());
}

// An abandoned fetch runs to its end (at most the time-out) and is then dropped; closing
// it early could free it under a callback already on its way.
void WebClient::Cancel(const std::shared_ptr<WebTransfer>& transfer) {
    transfer->cancelled.store(true, std::memory_order_release);
}

}  // namespace qh
#endif
