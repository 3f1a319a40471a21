#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace qh {

// The enabled instances of a render component, in the order they were enabled, so the
// renderer never has to walk every object of the scene; and a count of the times a static
// one (never moving once enabled) came or went, so merged static meshes know when to rebuild.
template <class T>
class EnabledSet {
public:
    static void Add(T* item, bool isStatic = false) {
        if (isStatic) ++staticVersion_;
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    static void Remove(T* item, bool isStatic = false) {
        if (isStatic) ++staticVersion_;
        std::erase(items_, item);
    }
    static const std::vector<T*>& items() { return items_; }
    static std::uint64_t staticVersion() { return staticVersion_; }

private:
    static inline std::vector<T*> items_;
    static inline std::uint64_t staticVersion_ = 0;
};

}  // namespace qh
