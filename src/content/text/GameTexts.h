#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/level/LevelData.h"

namespace qh {

// A visible text in every game language, in language index order.
using Translations = std::array<std::string, kLanguageCount>;

// The texts of assets/text/FILE.toml ("menu", "loading", "hud", …), one [key] table per
// text with en ru es pt fr de it tr pl id. Each file is read once. An unknown file or key,
// or a text without all ten languages, is logged with its name, and the key stands in for
// the missing words so that the gap shows on screen.
const Translations& GameText(std::string_view file, std::string_view key);

// Replaces the texts of FILE with those of `tomlText` (tests and tools); `source` names it
// in log lines. False, with the file's texts left as they were, when the text is not TOML.
bool LoadGameTexts(std::string_view file, const std::string& tomlText, const std::string& source);

struct GameTextEntry {
    std::string file, key;
    const Translations* texts;
};
// Every text of every file under assets/text/ (tests check they all can be drawn).
std::vector<GameTextEntry> AllGameTexts();

}  // namespace qh
