#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qh {

class WebClient;
struct WebTransfer;

// One HTTP GET. The transfer runs on the web client's own thread; the frame only polls
// isDone(), so a slow server never stalls it. Only https addresses are fetched, except
// plain http to this machine (127.0.0.0/8, ::1, localhost). Certificates are verified.
class WebRequest {
public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    static constexpr long kTimeoutMs = 10000;

    static std::unique_ptr<WebRequest> Get(std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // An unfinished transfer is abandoned; the frame does not wait for it.
    ~WebRequest();

    void Send();
    bool isDone() const;
    // The rest is valid once isDone(). A network error is a failure to get any answer
    // (refused, no host, broken, timed out, refused address, body too large); an HTTP
    // error status is an answer.
    bool networkError() const;
    const std::string& error() const;
    const std::string& text() const;
    long responseCode() const;
    const std::string& url() const { return url_; }

    // False with *why set when the address may not be fetched.
    static bool IsAllowedUrl(std::string_view url, std::string* why);

private:
    explicit WebRequest(std::string url);
    std::string url_;
    std::shared_ptr<WebTransfer> transfer_;
    std::shared_ptr<WebClient> client_;  // kept so the client thread outlives this request
    bool sent_ = false;
};

}  // namespace qh
