/*
 * Checks an address, hands an allowed one to the shared web client and gives access to the result.
 * A refused address is completed on the spot as a network error, so callers poll isDone() the same
 * way in both cases. Scheme and host are split off by the browser or by curl, depending on the
 * build. The WebTransfer is shared with the client, so it can outlive the request.
 */
#include "platform/web/WebRequest.h"

#include <arpa/inet.h>
#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserUrl.h"
#else
#include "platform/web/CurlLibrary.h"
#endif

#include "platform/web/WebClient.h"
#include "platform/web/WebTransfer.h"

namespace qh {
namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsLoopbackHost(const std::string& host) {
    if (Lower(host) == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

struct UrlParts {
    std::string scheme, host;
};

#ifdef __EMSCRIPTEN__
bool Split(std::string_view url, UrlParts& out) { return SplitUrlInBrowser(url, out.scheme, out.host); }
#else
bool Split(std::string_view url, UrlParts& out) {
    CURLU* u = Curl().url();
    if (!u) return false;
    const std::string text(url);
    bool ok = Curl().url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && Curl().url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        out.scheme = Lower(part);
        // Curl allocated the text, so it is copied out and given back to curl's own free.
        Curl().free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && Curl().url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        out.host = part;
        Curl().free(part);
    } else {
        ok = false;
    }
    Curl().url_cleanup(u);
    return ok;
}

#endif

}  // namespace

// Accepts https for any host and http for loopback hosts; the rest, including an empty or
// unparsable address, is refused. why may be null.
bool WebRequest::IsAllowedUrl(std::string_view url, std::string* why) {
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (url.empty()) return refuse("web request refused: no address given");
    UrlParts parts;
    if (!Split(url, parts)) return refuse("web request refused: not a valid address: " + std::string(url));
    if (parts.scheme == "https") return true;
    if (parts.scheme == "http" && IsLoopbackHost(parts.host)) return true;
    return refuse("web request refused: only https addresses are fetched: " + std::string(url));
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)), transfer_(std::make_shared<WebTransfer>()) {
    transfer_->url = url_;
}

WebRequest::~WebRequest() {
    // A request that was never sent, or was refused, has no client and nothing to cancel.
    if (client_ && !transfer_->done.load(std::memory_order_acquire)) client_->Cancel(transfer_);
}

void WebRequest::Send() {
    // A request runs at most once; further calls do nothing.
    if (sent_) return;
    sent_ = true;
    std::string why;
    if (!IsAllowedUrl(url_, &why)) {
        transfer_->networkError = true;
        transfer_->error = why;
        transfer_->done.store(true, std::memory_order_release);
        return;
    }
    UrlParts parts;
    Split(url_, parts);
    // Set before Submit, after which the client's thread may read it. Plain http gets this far
    // only for a loopback host.
    transfer_->plainHttpAllowed = parts.scheme == "http";
    client_ = WebClient::Shared();
    client_->Submit(transfer_);
}

// The acquire load pairs with the release store of done, so a true result means the fields below
// can be read.
bool WebRequest::isDone() const { return transfer_->done.load(std::memory_order_acquire); }
bool WebRequest::networkError() const { return transfer_->networkError; }
const std::string& WebRequest::error() const { return transfer_->error; }
const std::string& WebRequest::text() const { return transfer_->body; }
long WebRequest::responseCode() const { return transfer_->responseCode; }

}  // namespace qh
