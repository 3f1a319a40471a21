#include "content/hud/HudTexts.h"
#include "content/level/LevelScenes.h"
#include "hud/HudFixture.h"
#include "platform/ui/Text.h"
#include "AssetDir.h"

namespace qh::test {
namespace {

// The shipped table again, for whatever runs next in this process.
void RestoreShippedTexts() {
    ASSERT_TRUE(LoadHudTexts(ReadFile(std::string(QH_ASSET_DIR) + "/text/hud.toml"), "text/hud.toml"));
}

TEST_F(HudTest, TheTextTableRejectsBrokenFilesAndShowsMissingKeysAsThemselves) {
    struct Case {
        const char* what;
        const char* toml;
        const char* logged;
    };
    for (const Case& c : {Case{"bad syntax", "[en]\nrun = \"RUN\nx", "texts.toml:2"},
                          Case{"no English table", "[de]\nrun = \"LAUFEN\"", "no [en] table"}}) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        EXPECT_FALSE(LoadHudTexts(c.toml, "texts.toml"));
        EXPECT_TRUE(Debug::Contains(c.logged)) << c.logged;
    }
    ASSERT_TRUE(LoadHudTexts("[en]\nrun = \"RUN\"\ncount = 3", "texts.toml"));
    EXPECT_TRUE(Debug::Contains("'count' is not a string"));
    EXPECT_EQ(HudText("run"), "RUN");
    EXPECT_EQ(HudText("jump"), "jump");
    EXPECT_TRUE(Debug::Contains("no HUD text 'jump'"));
    RestoreShippedTexts();
}

// The level loader builds the HUD, and its windows carry the level's own task text.
TEST_F(HudTest, AShippedLevelHasTheHudWithItsTaskInTheTasksWindow) {
    SceneManager::ClearForTests();
    SceneManager::Register("MainMenu", [](World&) {});
    RegisterLevelScenes();
    SceneManager::Attach(*world);
    Load("1");
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ActiveLevel(), nullptr);
    const std::string task = ActiveLevel()->Text("task", 0);
    ASSERT_FALSE(task.empty());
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
