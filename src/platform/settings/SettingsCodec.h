#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/settings/SettingsValues.h"

namespace qh {

// The settings file is {"ints": {key: int, ...}, "floats": {key: number, ...}}.
nlohmann::json SettingsToJson(const SettingsValues& values);
std::string EncodeSettings(const SettingsValues& values);
// Fills `out` and returns an empty string, or returns why the text is not a settings file
// (in which case `out` is left empty).
std::string DecodeSettings(std::string_view text, SettingsValues& out);

}  // namespace qh
