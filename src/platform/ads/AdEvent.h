#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace qh {

// A multicast notification of an ad network. Subscribe returns a token for Unsubscribe;
// a handler added or removed while the event runs takes effect from the next run.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        handlers_.push_back({nextToken_, std::move(handler)});
        return nextToken_++;
    }
    void Unsubscribe(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    std::size_t subscriberCount() const { return handlers_.size(); }

    void operator()(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const auto& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextToken_ = 1;
};

}  // namespace qh
