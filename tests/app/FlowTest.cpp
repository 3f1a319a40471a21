#include <gtest/gtest.h>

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
    EXPECT_TRUE(kept["floats"].empty());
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

TEST(MenuFlowTest, PlayGoesThroughTheLoadingScreenIntoLevelOne) {
    TempDir dir;
    WriteFile(dir / "play.json", R"([{"frame": 3, "tap": "PlayButton"}])");
    auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "120", "--script",
                                   (dir / "play.json").string()});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.state["scene"], "1");
    EXPECT_EQ(run.state["selectedLevel"], 1);
    EXPECT_TRUE(run.state.contains("player"));
}

}  // namespace
}  // namespace qh::test
