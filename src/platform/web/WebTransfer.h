#pragma once
#include <atomic>
#include <string>

namespace qh {

// What a request and the web client's thread share. The thread writes the result, then
// sets `done`; the frame reads the result only after seeing `done`.
struct WebTransfer {
    std::string url;
    bool plainHttpAllowed = false;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    bool networkError = false;
    std::string error;
    std::string body;
    long responseCode = 0;
};

}  // namespace qh
