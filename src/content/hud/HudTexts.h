#pragma once
#include <string>
#include <string_view>

namespace qh {

// The HUD's visible strings, read once from text/hud.toml of the assets. A key the file
// lacks reads as the key itself (and logs once), so a missing text shows up on screen.
const std::string& HudText(std::string_view key);

// Reads the table from TOML text instead (tests and tools); `source` names it in log lines.
bool LoadHudTexts(const std::string& tomlText, const std::string& source);

}  // namespace qh
