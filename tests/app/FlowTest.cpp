/*
 * Runs the built game as a separate process and judges it from outside: by its exit status, its
 * error output, the JSON state it reports and the files it leaves behind. Every run gets a
 * temporary data directory, and runs that share one also share the settings.json in it. Input
 * comes from JSON scripts whose steps name the frame in which they happen, so a test is mostly a
 * matter of choosing frame numbers that fall inside the right scene. The tests go from start-up
 * and stored settings through the back key and bad arguments to one long session.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "AssetDir.h"

namespace qh::test {
namespace {

TEST(SplashTest, OpensTheMainMenuAtFrame180) {
    TempDir dir;
    // Still in the splash after 179 frames. The second run goes on to 200, so the two together
    // place the change of scene between those counts.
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
    // The file is read after the process has ended, so this checks what was really stored and not
    // just what the game held in memory.
    auto file = nlohmann::json::parse(ReadFile(dir / "settings.json"));
    EXPECT_EQ(file["ints"]["1stTimeInGame"], 1);
    EXPECT_EQ(file["ints"]["Language"], 0);
    EXPECT_FLOAT_EQ(file["floats"]["Sensitivity"].get<float>(), 4.9f);
    EXPECT_FLOAT_EQ(file["floats"]["Volume"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(file["floats"]["MusicVolume"].get<float>(), 1.0f);

    TempDir second;
    // A store that has the done flag and nothing else. If the defaults were written regardless of
    // the flag, Language would appear among the ints, and Sensitivity and Volume among the floats.
    WriteFile(second / "settings.json", R"({"ints": {"1stTimeInGame": 1}, "floats": {}})");
    RunGameBinary(second, {"--data-dir", second.str(), "--scene", "MainMenu", "--frames", "3"});
    auto kept = nlohmann::json::parse(ReadFile(second / "settings.json"));
    EXPECT_EQ(kept["ints"].size(), 1u);
    // Only the music volume, which the menu writes from its slider every frame.
    EXPECT_EQ(kept["floats"], nlohmann::json({{"MusicVolume", 0.0}}));
}

// Straight into a level on a fresh data dir: the menu's first-run values are there before
// the level reads them, so the view turns with the stored sensitivity.
TEST(FirstRunTest, ADirectStartIntoALevelGetsTheFirstRunValuesToo) {
    // The same level by its file path, so both ways of starting straight into a level are covered.
    const std::string levelFile = std::string(QH_ASSET_DIR) + "/levels/1.toml";
    for (const std::vector<std::string>& start :
         {std::vector<std::string>{"--scene", "1"}, std::vector<std::string>{"--level-file", levelFile}}) {
        TempDir dir;
        WriteFile(dir / "look.json", R"([{"frame": 5, "look": [100, 0]}])");
        std::vector<std::string> args{"--data-dir", dir.str(),  "--frames",
                                      "10",         "--script", (dir / "look.json").string()};
        args.insert(args.end(), start.begin(), start.end());
        auto run = RunGameBinary(dir, args);
        ASSERT_EQ(run.status, 0) << start[0] << run.stderrText;
        const auto& floats = run.state["settings"]["floats"];
        EXPECT_FLOAT_EQ(floats["Sensitivity"].get<float>(), 4.9f) << start[0];
        EXPECT_FLOAT_EQ(floats["Volume"].get<float>(), 1.0f) << start[0];
        EXPECT_FLOAT_EQ(floats["MusicVolume"].get<float>(), 1.0f) << start[0];
        // The view faces 90 degrees unless it is turned. A sensitivity of 0 would cancel the look
        // step of frame 5, so a yaw more than 5 degrees away shows that the level had the stored
        // value in time.
        EXPECT_GT(std::abs(run.state["player"]["yaw"].get<float>() - 90.0f), 5.0f) << start[0] << ": the view turned";
    }
}

TEST(FirstRunTest, AGarbageSettingsFileIsKeptAsideAndTheGameStartsFresh) {
    TempDir dir;
    // The hex escape ends at the brace, which is no hex digit. A letter from a to f in its place
    // would be read as part of the number.
    const std::string garbage = "\x01{not json at all";
    WriteFile(dir / "settings.json", garbage);
    auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    // The old content has to survive byte for byte under the new name, while settings.json is
    // written afresh with the first-run values.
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
    // The key stays down from frame 2 to frame 9, across the change of scene. Reaching frame 60
    // shows that the rest of that press did not quit the game.
    EXPECT_EQ(press.state["scene"], "SchoolSceneMenu");
    EXPECT_EQ(press.state["frame"], 60) << "the game keeps running in the extras screen";

    WriteFile(dir / "hold.json", R"([{"frame": 2, "key": "escape", "down": true},
                                      {"frame": 9, "key": "escape", "down": false},
                                      {"frame": 20, "key": "escape", "down": true}])");
    auto hold = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "60", "--script",
                                    (dir / "hold.json").string()});
    EXPECT_EQ(hold.state["scene"], "SchoolSceneMenu");
    // The key goes down again in frame 20 and the counter stands at 21 once that frame is done,
    // although 60 frames were asked for.
    EXPECT_EQ(hold.state["frame"], 21) << "quits in the frame the key is held";
}

TEST(CommandLineTest, BadInputExitsWithStatus2AndOneLine) {
    TempDir dir;
    // Three kinds of broken input: valid JSON with a step that does not exist, JSON that is cut
    // off, and TOML that does not parse. The other file names used below are never created, to
    // cover absent files.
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
        // Added to each case, so that no run works with settings from outside the temporary
        // directory.
        withDir.insert(withDir.end(), {"--data-dir", dir.str()});
        auto run = RunGameBinary(dir, withDir);
        EXPECT_EQ(run.status, 2) << args[0];
        // Exactly one newline means one finished line: neither silence nor a longer dump of text.
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    }
}

// The one line says what would have been right.
TEST(CommandLineTest, AWrongArgumentSaysWhatIsValid) {
    TempDir dir;
    // The script itself is well formed and its button name is only looked up in frame 6, so this
    // error comes from a game already running and not from the reading of the arguments.
    WriteFile(dir / "late.json", R"([{"frame": 6, "tap": "NoSuchButton"}])");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frames", "abc"}, "--frames: needs a whole number from 0, not 'abc'"},
        {{"--screenshot", (dir / "x.png").string(), "--screenshot-frame", "1.5"}, "a whole number"},
        {{"--no-such-flag"}, "--help lists the options"},
        {{"--scene", "Nowhere"},
         "unknown scene 'Nowhere'; the scenes are Splash, MainMenu, Loading, SchoolSceneMenu, 1..15"},
        // A step that fails while the game runs ends the run with its frame and reason.
        {{"--scene", "MainMenu", "--frames", "30", "--script", (dir / "late.json").string()},
         "script frame 6: tap: no active object named 'NoSuchButton'"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.insert(args.end(), {"--data-dir", dir.str()});
        auto run = RunGameBinary(dir, args);
        EXPECT_EQ(run.status, 2) << c.args[0];
        EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << run.stderrText;
    }

    // Started directly, because the help text is read from the standard output, which popen hands
    // over as a stream.
    FILE* help = popen((std::string(QH_BINARY) + " --help").c_str(), "r");
    ASSERT_NE(help, nullptr);
    std::string text;
    // fread returns 0 at the end of the output, which ends the loop. The buffer has no terminating
    // zero, so only the n characters read are appended.
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, help)) text.append(buf, n);
    // pclose waits for the process and returns its status, so 0 means that asking for help counts
    // as success.
    EXPECT_EQ(pclose(help), 0);
    EXPECT_NE(text.find("SchoolSceneMenu"), std::string::npos) << text;
    EXPECT_NE(text.find("1..15"), std::string::npos) << text;
}

}  // namespace
}  // namespace qh::test

namespace qh::test {
namespace {

// One scripted session through the binary, read at several moments (a run is repeatable):
// the back key is pressed in the splash and the loading screen (nothing happens), twice in
// the level (the options open and pause, then close) and in the menu (the extras open);
// the level is left through the options window's menu button once the interstitial that
// closing the options showed (5 s) has ended.
TEST(MenuFlowTest, SplashMenuLevelSelectionLevelOnePauseExitAndTheBackKeyInEach) {
    TempDir dir;
    // The gaps between the steps matter. The splash lasts until frame 180, so PlayButton is tapped
    // at 190. Closing the options at 1520 shows an interstitial of 5 s, which at 60 frames a
    // second is 300 frames and ends near 1820, so OptionsButton is tapped only at 1840. A change
    // to the length of a scene or an ad shifts every later step.
    WriteFile(dir / "flow.json", R"([
        {"frame": 60, "key": "escape", "down": true}, {"frame": 64, "key": "escape", "down": false},
        {"frame": 190, "tap": "PlayButton"},
        {"frame": 200, "tap": "LevelButton1"},
        {"frame": 300, "key": "escape", "down": true}, {"frame": 304, "key": "escape", "down": false},
        {"frame": 1500, "key": "escape", "down": true}, {"frame": 1504, "key": "escape", "down": false},
        {"frame": 1520, "key": "escape", "down": true}, {"frame": 1524, "key": "escape", "down": false},
        {"frame": 1840, "tap": "OptionsButton"},
        {"frame": 1850, "tap": "OptionsMenuButton"},
        {"frame": 1880, "key": "escape", "down": true}, {"frame": 1884, "key": "escape", "down": false}
    ])");
    // The length of one run and the scene it must end in. Apart from the first, each length lies
    // shortly after a step of the script, so the state shows what that step did.
    struct Moment {
        int frames;
        const char* scene;
    };
    for (const Moment m : {Moment{179, "Splash"},
                           {191, "MainMenu"},
                           {310, "Loading"},
                           {1510, "1"},
                           {1530, "1"},
                           {1860, "MainMenu"},
                           {1900, "SchoolSceneMenu"}}) {
        SCOPED_TRACE("after frame " + std::to_string(m.frames));
        // Each moment is a whole new run from frame 0. The same seed and script make the longer
        // runs pass through the same states as the shorter ones, so together they read like one
        // session.
        auto run = RunGameBinary(dir, {"--data-dir", dir.str(), "--seed", "5", "--frames", std::to_string(m.frames),
                                       "--script", (dir / "flow.json").string()});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(run.state["scene"], std::string(m.scene));
        if (m.frames == 191) {
            // The tap of frame 190 has already switched the panel, while the scene is still the
            // menu.
            EXPECT_EQ(run.state["menu"]["panel"], "levels");
        }
        if (m.frames == 1510) {
            EXPECT_EQ(run.state["selectedLevel"], 1);
            EXPECT_TRUE(run.state.contains("player"));
            EXPECT_EQ(run.state["timeScale"], 0.0) << "back opened the options, which pause the level";
        }
        if (m.frames == 1530) {
            const auto& ui = run.state["visibleUi"];
            // The window's absence has to be checked on its own, because the time scale is 0 both
            // with the options open and during the ad that follows.
            EXPECT_EQ(std::find(ui.begin(), ui.end(), "optionsWindow"), ui.end()) << "back again closed them";
            EXPECT_EQ(run.state["timeScale"], 0.0) << "the interstitial of the close holds the level";
        }
        if (m.frames == 1860) {
            // The level was left through a window that pauses it, so this shows that the pause
            // does not carry over into the menu.
            EXPECT_EQ(run.state["timeScale"], 1.0);
            EXPECT_EQ(run.state["menu"]["panel"], "front");
        }
        std::filesystem::remove(dir / "settings.json");  // every run starts as a fresh install
    }
}

}  // namespace
}  // namespace qh::test
