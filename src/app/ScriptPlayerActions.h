#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace qh {

class World;

// Script actions that place the player (teleport, aim); same contract as ApplyInputAction.
bool ApplyPlayerAction(World& world, const nlohmann::json& step, std::string& error);

}  // namespace qh
