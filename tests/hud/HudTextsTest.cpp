/*
 * Loads small tables to check how the HUD texts cope with a broken file, a missing language and a
 * missing key, then checks that a shipped level puts its own task into the HUD. LoadHudTexts
 * replaces a table that the whole process shares, so the test that loads its own rows has to
 * restore the shipped ones before it ends.
 */
#include "content/hud/HudTexts.h"
#include "content/level/LevelScenes.h"
#include "hud/HudFixture.h"
#include "platform/core/ProcessState.h"
#include "platform/ui/Text.h"
#include "AssetDir.h"

namespace qh::test {
namespace {

// The shipped table again, for whatever runs next in this process.
void RestoreShippedTexts() {
    ASSERT_TRUE(LoadHudTexts(ReadFile(std::string(QH_ASSET_DIR) + "/text/hud.toml"), "text/hud.toml"));
}

TEST_F(HudTest, TheTextTableRejectsBrokenFilesAndShowsMissingTextsAsThemselves) {
    Debug::Clear();
    // The string opened on the second line is not closed, so the load fails and the log names that
    // line.
    EXPECT_FALSE(LoadHudTexts("[run]\nen = \"RUN\nx", "texts.toml"));
    EXPECT_TRUE(Debug::Contains("texts.toml:2"));

    Debug::Clear();
    ASSERT_TRUE(
        LoadHudTexts("[run]\nen = \"RUN\"\nde = \"RENNEN\"\n[walk]\nde = \"GEHEN\"\n[count]\nen = 3\n", "texts.toml"));
    EXPECT_EQ(HudText("run")[0], "RUN");
    // Index 0 is en and 5 is de. Index 1 is ru, which the row lacks, so it falls back to the en
    // text.
    EXPECT_EQ(HudText("run")[5], "RENNEN");
    EXPECT_EQ(HudText("run")[1], "RUN") << "a language left out reads as English";
    EXPECT_TRUE(Debug::Contains("texts.toml:1: text 'run' has no ru text"));
    EXPECT_EQ(HudText("walk")[0], "walk") << "with no English either, the key stands in";
    EXPECT_TRUE(Debug::Contains("bad entry 'en'"));
    EXPECT_EQ(HudText("jump")[0], "jump");
    EXPECT_TRUE(Debug::Contains("text/hud.toml has no text 'jump'"));
    RestoreShippedTexts();
}

// The level loader builds the HUD, and its windows carry the level's own task text.
TEST_F(HudTest, AShippedLevelHasTheHudWithItsTaskInTheTasksWindow) {
    ProcessState::ResetAll();
    SceneManager::Register("MainMenu", [](World&) {});
    RegisterLevelScenes();
    SceneManager::Attach(*world);
    Load("1");
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ActiveLevel(), nullptr);
    const std::string task = ActiveLevel()->Text("task", 0);
    ASSERT_FALSE(task.empty());
    // Searches without regard to the active state, because the tasks window is closed at this
    // point. A missing object or text reads as "(none)" and fails the comparison.
    auto textIn = [&](const char* object) {
        std::function<const Text*(Transform&)> find = [&](Transform& at) -> const Text* {
            if (at.gameObject().name == object) return at.gameObject().GetComponentInChildren<Text>(true);
            for (Transform* child : at.children())
                if (const Text* found = find(*child)) return found;
            return nullptr;
        };
        const Text* found = find(world->Find("Canvas")->transform());
        return found ? found->text : std::string("(none)");
    };
    EXPECT_EQ(textIn("tasksWindowBody"), task);
    EXPECT_EQ(textIn("shortLivedObject"), task);
    EXPECT_EQ(player->ui, ui);
}

}  // namespace
}  // namespace qh::test
