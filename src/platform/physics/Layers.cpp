/*
 * Keeps the process-wide table of layer names and turns names into layer numbers, numbers into
 * names, and lists of names into bit masks. Lookups scan the table from index 0, so when two
 * layers share a name the lower number wins.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace qh {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "IgnoreRaycast";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // An unnamed layer is stored as an empty string, so an empty name would otherwise match the
    // first unnamed slot.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

void Layers::Register(int index, std::string name) {
    if (index < 0 || index >= kCount) return;
    Names()[static_cast<size_t>(index)] = std::move(name);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that layer 31 can be shifted into the top bit. "Default" and "IgnoreRaycast"
    // give 1 | 4 = 5.
    unsigned mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace qh
