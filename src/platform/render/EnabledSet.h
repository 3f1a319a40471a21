#pragma once
#include <algorithm>
#include <vector>

namespace qh {

// The enabled instances of a render component, in the order they were enabled, so the
// renderer never has to walk every object of the scene.
template <class T>
class EnabledSet {
public:
    static void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    static void Remove(T* item) { std::erase(items_, item); }
    static const std::vector<T*>& items() { return items_; }

private:
    static inline std::vector<T*> items_;
};

}  // namespace qh
