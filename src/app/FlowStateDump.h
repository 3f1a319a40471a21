#pragma once
#include <nlohmann/json.hpp>

namespace qh {

class World;

// The state document's `menu` section (shown panel and window, every button's interactable
// state and mark, the music slider and mute toggle) and `loading` section (hint, ad asked,
// bar). Each is null when its screen is not in the world.
nlohmann::json DumpMenuState(World& world);
nlohmann::json DumpLoadingState(World& world);

}  // namespace qh
