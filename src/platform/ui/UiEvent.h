#pragma once
#include <functional>
#include <source_location>
#include <utility>
#include <vector>

#include "platform/scene/UnknownNames.h"

namespace qh {

// A widget event (click, value changed). Persistent handlers are the ones the scene binds
// and survive RemoveAllListeners; listeners added at run time do not.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // An empty handler is what a failed lookup by name returns: it is reported, not kept.
    void AddPersistent(Handler h, std::source_location where = std::source_location::current()) {
        if (!h) return UnknownNames::Report("handler", "(empty)", "bound to a widget event", where);
        persistent_.push_back(std::move(h));
    }
    void AddListener(Handler h) {
        if (h) listeners_.push_back(std::move(h));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int persistentCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Scene-bound handlers first, then run-time listeners in the order they were added.
    // Works on copies: a handler may add or remove listeners of this same event.
    void Invoke(Args... args) const {
        if (persistent_.empty() && listeners_.empty()) return;
        const auto persistent = persistent_;
        const auto listeners = listeners_;
        for (const auto& h : persistent) h(args...);
        for (const auto& h : listeners) h(args...);
    }

private:
    std::vector<Handler> persistent_;
    std::vector<Handler> listeners_;
};

}  // namespace qh
