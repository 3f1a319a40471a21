/*
 * Keeps the HUD's strings under the "hud" name in the shared game texts.
 */
#include "content/hud/HudTexts.h"

namespace qh {

const Translations& HudText(std::string_view key) { return GameText("hud", key); }

bool LoadHudTexts(const std::string& tomlText, const std::string& source) {
    return LoadGameTexts("hud", tomlText, source);
}

}  // namespace qh
