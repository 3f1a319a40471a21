#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace qh {

class World;

// Script actions that drive the UI and virtual input (tap, press, release, axis, button,
// look, slider, toggle). True when the step was one of them and was applied; false with
// `error` set when it was one but could not be applied; false with `error` empty otherwise.
bool ApplyInputAction(World& world, const nlohmann::json& step, std::string& error);

// Names of the active UI objects, for the state dump.
nlohmann::json VisibleUi(World& world);

}  // namespace qh
