#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qh {

// Lets the maps be searched with a string_view, so reading or rewriting a key allocates nothing.
struct SettingsKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class T>
using SettingsMap = std::unordered_map<std::string, T, SettingsKeyHash, std::equal_to<>>;

// Everything the store holds; each key lives in exactly one of the two maps.
struct SettingsValues {
    SettingsMap<int> ints;
    SettingsMap<float> floats;
};

}  // namespace qh
