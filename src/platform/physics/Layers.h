#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace qh {

// Every layer but "IgnoreRaycast" (2): what a query sees when no mask is given.
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
inline constexpr int kAllLayers = ~0;

// Names of the 32 object layers. "Default" (0), "TransparentFX" (1) and "IgnoreRaycast" (2)
// are built in; the content registers the game's own ("DoorMainLayer", "LockLayer", ...).
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);      // "" for an unnamed or invalid layer
    static void Register(int index, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);  // unknown names add nothing
};

}  // namespace qh
