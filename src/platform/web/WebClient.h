#pragma once
#include <memory>

namespace qh {

struct WebTransfer;

// The thread that runs every web transfer on one curl multi handle. It starts with the
// first transfer and stops when the process exits and no request holds it any more.
class WebClient {
public:
    static std::shared_ptr<WebClient> Shared();
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    void Submit(std::shared_ptr<WebTransfer> transfer);
    // The transfer is dropped as soon as the thread sees it; nothing waits.
    void Cancel(const std::shared_ptr<WebTransfer>& transfer);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qh
