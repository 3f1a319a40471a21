/*
 * Holds callbacks in two lists, so that those posted during a delivery wait in pending_ while the
 * batch in delivering_ runs.
 */
#include "platform/ads/NotificationQueue.h"

#include <utility>

namespace qh {

void NotificationQueue::Post(const void* listener, std::function<void()> deliver) {
    pending_.push_back({listener, std::move(deliver)});
}

void NotificationQueue::DeliverAll() {
    delivering_.swap(pending_);
    for (size_t i = 0; i < delivering_.size(); ++i) {
        auto deliver = std::move(delivering_[i].deliver);
        if (deliver) deliver();
    }
    delivering_.clear();
}

void NotificationQueue::Forget(const void* listener) {
    auto drop = [listener](std::vector<Entry>& list) {
        // Entries are emptied, not erased: a callback may call this in the middle of DeliverAll,
        // whose index must stay valid. Entries posted with a null listener can't be forgotten.
        for (auto& e : list)
            if (listener && e.listener == listener) e.deliver = nullptr;
    };
    drop(pending_);
    drop(delivering_);
}

}  // namespace qh
