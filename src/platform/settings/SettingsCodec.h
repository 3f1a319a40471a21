#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsValues.h"

namespace qh {

// The settings file is {"ints": {key: int, ...}, "floats": {key: number, ...}}.
nlohmann::json SettingsToJson(const SettingsValues& values);
std::string EncodeSettings(const SettingsValues& values);
// Fills `out` and returns an empty string, or returns why the text is not a settings file
// at all (in which case `out` is left empty). A value that cannot be used (a text, a number
// out of range, an unknown section) is left out alone, and why goes to `dropped`.
std::string DecodeSettings(std::string_view text, SettingsValues& out, std::vector<std::string>* dropped = nullptr);

}  // namespace qh
