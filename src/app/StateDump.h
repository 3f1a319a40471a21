#pragma once
#include <nlohmann/json.hpp>

namespace qh {

class World;
class Component;

// The --state-out document: the scene, time, settings, the player and enemy fields, the
// visible UI, the ad calls and the log.
nlohmann::json BuildStateDump(World& world);

// Every bool, int and float field of a registered component, plus its object's position.
nlohmann::json DumpComponentFields(const Component& component);

}  // namespace qh
