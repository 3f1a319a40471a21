#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunGame.h"

namespace qh::test {
namespace {

TEST(SplashTest, OpensTheMainMenuAtFrame180) {
    TempDir dir;
    auto before = RunGameBinary(dir, {"--data-dir", dir.str(), "--frames", "179"});
    ASSERT_EQ(before.status, 0) << before.stderrText;
    EXPECT_EQ(before.state["scene"], "Splash");
    auto after = RunGameBinary(dir, {"--data-dir", dir.str(), "--frames", "200"});
    EXPECT_EQ(after.state["scene"], "MainMenu");
}

TEST(FirstRunTest, AnEmptyStoreGetsTheDefaultsAndADoneFlagStopsThem) {
    TempDir dir;
    auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "3"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto file = nlohmann::json::parse(ReadFile(dir / "settings.json"));
    EXPECT_EQ(file["ints"]["1stTimeInGame"], 1);
    EXPECT_EQ(file["ints"]["Language"], 0);
    EXPECT_FLOAT_EQ(file["floats"]["Sensitivity"].get<float>(), 4.9f);
    EXPECT_FLOAT_EQ(file["floats"]["Volume"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(file["floats"]["MusicVolume"].get<float>(), 1.0f);

    TempDir second;
    WriteFile(second / "settings.json", R"({"ints": {"1stTimeInGame": 1}, "floats": {}})");
    RunGameBinary(second, {"--data-dir", second.str(), "--scene", "MainMenu", "--frames", "3"});
    auto kept = nlohmann::json::parse(ReadFile(second / "settings.json"));
    EXPECT_EQ(kept["ints"].size(), 1u);
    // Only the music volume, which the menu writes from its slider every frame.
    EXPECT_EQ(kept["floats"], nlohmann::json({{"MusicVolume", 0.0}}));
}

TEST(FirstRunTest, AGarbageSettingsFileIsKeptAsideAndTheGameStartsFresh) {
    TempDir dir;
    const std::string garbage = "\x01{not json at all";
    WriteFile(dir / "settings.json", garbage);
    auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(ReadFile(dir / "settings.json.corrupt"), garbage);
    auto file = nlohmann::json::parse(ReadFile(dir / "settings.json"));
    EXPECT_EQ(file["ints"]["1stTimeInGame"], 1);
}

TEST(BackKeyTest, APressOpensTheExtrasScreenAndHoldingItThereQuits) {
    TempDir dir;
    // A back press lasts several frames: it must not also count as held in the next scene.
    WriteFile(dir / "press.json", R"([{"frame": 2, "key": "escape", "down": true},
                                       {"frame": 9, "key": "escape", "down": false}])");
    auto press = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "60", "--script",
                                     (dir / "press.json").string()});
    ASSERT_EQ(press.status, 0) << press.stderrText;
    EXPECT_EQ(press.state["scene"], "SchoolSceneMenu");
    EXPECT_EQ(press.state["frame"], 60) << "the game keeps running in the extras screen";

    WriteFile(dir / "hold.json", R"([{"frame": 2, "key": "escape", "down": true},
                                      {"frame": 9, "key": "escape", "down": false},
                                      {"frame": 20, "key": "escape", "down": true}])");
    auto hold = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "60", "--script",
                                    (dir / "hold.json").string()});
    EXPECT_EQ(hold.state["scene"], "SchoolSceneMenu");
    EXPECT_EQ(hold.state["frame"], 21) << "quits in the frame the key is held";
}

TEST(CommandLineTest, BadInputExitsWithStatus2AndOneLine) {
    TempDir dir;
    WriteFile(dir / "bad.json", R"([{"frame": 1, "jump": true}])");
    WriteFile(dir / "notjson.json", "[{");
    WriteFile(dir / "broken.toml", "name = [\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "-3"},
        {"--no-such-flag"},
        {"--scene", "Nowhere"},
        {"--script", (dir / "missing.json").string()},
        {"--script", (dir / "bad.json").string()},
        {"--script", (dir / "notjson.json").string()},
        {"--level-file", (dir / "broken.toml").string()},
        {"--level-file", (dir / "absent.toml").string()},
        {"--config", (dir / "absent.toml").string()},
    };
    for (const auto& args : cases) {
        auto withDir = args;
        withDir.insert(withDir.end(), {"--data-dir", dir.str()});
        auto run = RunGameBinary(dir, withDir);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    }
}

}  // namespace
}  // namespace qh::test

namespace qh::test {
namespace {

// One scripted session through the binary, read at several moments (a run is repeatable):
// the back key is pressed in the splash, the loading screen, the level
// and the menu; only the menu's press leaves its scene.
TEST(MenuFlowTest, SplashMenuLevelSelectionLevelOnePauseExitAndTheBackKeyInEach) {
    TempDir dir;
    WriteFile(dir / "flow.json", R"([
        {"frame": 60, "key": "escape", "down": true}, {"frame": 64, "key": "escape", "down": false},
        {"frame": 190, "tap": "PlayButton"},
        {"frame": 200, "tap": "LevelButton1"},
        {"frame": 300, "key": "escape", "down": true}, {"frame": 304, "key": "escape", "down": false},
        {"frame": 1500, "key": "escape", "down": true}, {"frame": 1504, "key": "escape", "down": false},
        {"frame": 1520, "tap": "OptionsButton"},
        {"frame": 1540, "tap": "OptionsMenuButton"},
        {"frame": 1580, "key": "escape", "down": true}, {"frame": 1584, "key": "escape", "down": false}
    ])");
    struct Moment {
        int frames;
        const char* scene;
    };
    for (const Moment m : {Moment{179, "Splash"}, {191, "MainMenu"}, {310, "Loading"}, {1510, "1"}, {1530, "1"},
                           {1560, "MainMenu"}, {1600, "SchoolSceneMenu"}}) {
        SCOPED_TRACE("after frame " + std::to_string(m.frames));
        auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--seed", "5", "--frames", std::to_string(m.frames),
                                       "--script", (dir / "flow.json").string()});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(run.state["scene"], std::string(m.scene));
        if (m.frames == 191) {
            EXPECT_EQ(run.state["menu"]["panel"], "levels");
        }
        if (m.frames == 1510) {
            EXPECT_EQ(run.state["selectedLevel"], 1);
            EXPECT_TRUE(run.state.contains("player"));
        }
        if (m.frames == 1530) EXPECT_EQ(run.state["timeScale"], 0.0) << "the options window pauses the level";
        if (m.frames == 1560) {
            EXPECT_EQ(run.state["timeScale"], 1.0);
            EXPECT_EQ(run.state["menu"]["panel"], "front");
        }
        std::filesystem::remove(dir / "settings.json");  // every run starts as a fresh install
    }
}

}  // namespace
}  // namespace qh::test
