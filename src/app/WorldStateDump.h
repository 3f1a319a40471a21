#pragma once
#include <nlohmann/json.hpp>

namespace qh {

class World;

// The state document's `world` section: each door, each padlock still present, each
// glass pane and the active hiding view. Null when the scene has none of them.
nlohmann::json DumpWorldObjects(World& world);

}  // namespace qh
