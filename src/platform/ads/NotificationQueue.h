#pragma once
#include <functional>
#include <vector>

namespace qh {

// Notifications of a simulated ad network waiting for the next frame, as a real network
// answers asynchronously. Each may name the listener it goes to, so that one can be
// forgotten before it dies.
class NotificationQueue {
public:
    void Post(const void* listener, std::function<void()> deliver);
    // Delivers what was posted before this call, in order; new posts wait for the next.
    void DeliverAll();
    void Forget(const void* listener);
    bool empty() const { return pending_.empty(); }

private:
    struct Entry {
        const void* listener;
        std::function<void()> deliver;
    };
    std::vector<Entry> pending_;
    std::vector<Entry> delivering_;
};

}  // namespace qh
