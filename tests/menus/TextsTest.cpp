/*
 * Checks that the game's texts exist in every language and that the font has a glyph for each of
 * their characters. The first test reads the text entries and level files directly, without
 * opening a scene; the second opens the menu and the loading screen once per language and inspects
 * the text objects there. Both rely on Missing, which returns an empty string when all can be
 * drawn.
 */
#include <filesystem>

#include "menus/MenuFixture.h"

#include "AssetDir.h"
#include "content/level/LevelParser.h"
#include "content/text/GameTexts.h"
#include "flow/SettingsKeys.h"
#include "platform/ui/Font.h"

namespace qh::test {
namespace {

// The characters of `text` that the font atlas cannot draw (they would show as '?').
std::string Missing(std::string_view text) {
    std::string out;
    const Font& font = Font::Default();
    // The loop has no increment because NextCodepoint moves i past the character it reads. If one
    // takes two bytes from index 4, i becomes 6 and substr(4, 2) copies it whole into the result.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = NextCodepoint(text, i);
        // A line break is not drawn, so it needs no glyph.
        if (c != U'\n' && !font.Find(c)) out += std::string(text.substr(at, i - at)) + " ";
    }
    return out;
}

TEST_F(MenuTest, EveryTextFileHasAllTenLanguagesAndTheFontDrawsEveryLetter) {
    ASSERT_TRUE(Font::Default().loaded());
    const auto entries = AllGameTexts();
    // Without this check, a text file that yielded no entries would go unnoticed by the loop
    // below.
    for (const char* file : {"hud", "loading", "menu"})
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.file == file; })) << file;
    // The message is built only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front() << " (every text complete, no bad entry)";
    for (const GameTextEntry& e : entries)
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const std::string& text = (*e.texts)[static_cast<std::size_t>(lang)];
            EXPECT_FALSE(text.empty()) << e.file << "." << e.key << " " << kLanguageKeys[lang];
            EXPECT_EQ(Missing(text), "") << e.file << "." << e.key << " " << kLanguageKeys[lang] << ": " << text;
        }

    // Each entry of the directory has to parse as a level, so any other file placed there fails
    // the test.
    for (const auto& file : std::filesystem::directory_iterator(std::string(QH_ASSET_DIR) + "/levels")) {
        LevelData level;
        LevelError err;
        ASSERT_TRUE(LoadLevelFile(file.path().string(), level, err)) << file.path();
        ASSERT_TRUE(level.texts.count("task")) << file.path() << " has its task";
        for (const auto& [name, texts] : level.texts)
            for (int lang = 0; lang < kLanguageCount; ++lang) {
                const std::string& text = texts[static_cast<std::size_t>(lang)];
                EXPECT_FALSE(text.empty()) << file.path() << " " << name << " " << kLanguageKeys[lang];
                EXPECT_EQ(Missing(text), "") << file.path() << " " << name << ": " << text;
            }
    }
}

// Every text the menu and the loading screen show, as they show it, in every language.
TEST_F(MenuTest, EveryShownTextOfTheMenuAndLoadingScreenIsDrawnInEveryLanguage) {
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        SCOPED_TRACE(kLanguageKeys[lang]);
        store->SetInt(keys::kFirstTimeInGame, 1);
        store->SetInt(keys::kLanguage, lang);
        for (const char* scene : {"MainMenu", "Loading"}) {
            Open(scene);
            int texts = 0;
            for (const auto& o : world->objects()) {
                const auto* t = o->GetComponent<Text>();
                if (!t || o->destroyed()) continue;
                // A hidden text shows its language when it is next shown.
                auto* translated = o->GetComponent<TranslateScript>();
                // Hidden texts may still hold another language, so their present content is not
                // compared; their translation is still checked against the font below.
                if (translated && o->activeInHierarchy()) {
                    EXPECT_EQ(t->text, translated->Lang(lang)) << o->name;
                }
                const std::string& shown = translated ? translated->Lang(lang) : t->text;
                EXPECT_EQ(Missing(shown), "") << o->name << ": " << shown;
                ++texts;
            }
            // Guards against a scene that came up with few or no texts, where the loop would have
            // little to check.
            EXPECT_GT(texts, 10) << scene;
        }
    }
}

}  // namespace
}  // namespace qh::test
