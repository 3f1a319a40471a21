#pragma once
#include <string>
#include <string_view>

#include "content/text/GameTexts.h"

namespace qh {

// The HUD's visible strings, from text/hud.toml of the assets, in the ten languages. A key
// the file lacks is logged and reads as the key itself, so a missing text shows on screen.
const Translations& HudText(std::string_view key);

// Reads the table from TOML text instead (tests and tools); `source` names it in log lines.
bool LoadHudTexts(const std::string& tomlText, const std::string& source);

}  // namespace qh
