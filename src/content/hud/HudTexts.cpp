#include "content/hud/HudTexts.h"

namespace qh {

const Translations& HudTexts(std::string_view key) { return GameText("hud", key); }

const std::string& HudText(std::string_view key) { return HudTexts(key)[0]; }

bool LoadHudTexts(const std::string& tomlText, const std::string& source) {
    return LoadGameTexts("hud", tomlText, source);
}

}  // namespace qh
