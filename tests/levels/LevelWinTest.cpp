#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"
#include "AssetDir.h"

namespace qh {
namespace {

// Each shipped level is won by doing what its task says, through the automation contract:
// the player is carried to the objects its rule needs, in order, and taps the buttons a
// player would. A level that cannot be won this way is broken.
struct LevelWin {
    int level;
    const char* script;   // steps of --script
    const char* wonFlag;  // the player flag the winning step sets
    int frames = 120;     // long enough for the level's timed sequence to end in the win
};

// The win of each rule, as a player does it: the steps of --script.
constexpr const char* kOpenThePadlock = R"([{"frame": 5, "teleport": "Key"},
    {"frame": 40, "teleport": "Padlock"}, {"frame": 60, "aim": "Padlock"}, {"frame": 70, "tap": "lockButtonHolder"}])";
constexpr const char* kUseTheDeactivationPoint = R"([{"frame": 5, "teleport": "ItemForDisactivate"},
    {"frame": 40, "teleport": "DisActivateObj"}, {"frame": 60, "tap": "deactivateButton"}])";
constexpr const char* kUseTheActivationPoint = R"([{"frame": 5, "teleport": "ItemForDisactivate"},
    {"frame": 40, "teleport": "ActivateObj"}, {"frame": 60, "tap": "activateButton"}])";
constexpr const char* kBringTheLootHome = R"([{"frame": 5, "teleport": "Loot"}, {"frame": 40, "teleport": "Home"}])";
// The item counts only while held: picked up, carried along by the teleport, used.
constexpr const char* kCarryTheItemToTheActivationPoint = R"([{"frame": 5, "teleport": "ItemForActivate"},
    {"frame": 30, "aim": "ItemForActivate"}, {"frame": 40, "tap": "pickUpButton"},
    {"frame": 60, "teleport": "ActivateObj"}, {"frame": 90, "tap": "activateButton"}])";
constexpr int kActivationSequenceFrames = 720;  // the win comes 10 s after the activation

const LevelWin kWins[] = {
    {1, kOpenThePadlock, "hasKey"},
    {2, kUseTheDeactivationPoint, "objectDeactivated"},
    {3, kUseTheDeactivationPoint, "objectDeactivated"},
    {4, kUseTheActivationPoint, "objectActivated"},
    {5, kOpenThePadlock, "hasKey"},
    {6, kBringTheLootHome, "hasLoot"},
    {7, kUseTheDeactivationPoint, "objectDeactivated"},
    {7, kBringTheLootHome, "hasLoot"},
    {8, kBringTheLootHome, "hasLoot"},
    {9, kBringTheLootHome, "hasLoot"},
    {10, kCarryTheItemToTheActivationPoint, "objectActivated", kActivationSequenceFrames},
    {11, kCarryTheItemToTheActivationPoint, "objectActivated", kActivationSequenceFrames},
    {12, kOpenThePadlock, "hasKey"},
    {13, kUseTheDeactivationPoint, "objectDeactivated"},
    {14, kBringTheLootHome, "hasLoot"},
    {15, kUseTheDeactivationPoint, "objectDeactivated"},
};

class LevelWinTest : public ::testing::TestWithParam<LevelWin> {};

TEST_P(LevelWinTest, TheTaskWinsTheLevelWithoutErrors) {
    const LevelWin& win = GetParam();
    test::TempDir dir;
    test::WriteFile(dir / "win.json", win.script);
    const std::string level = std::string(QH_ASSET_DIR) + "/levels/" + std::to_string(win.level) + ".toml";
    auto run = test::RunGameBinary(dir, {"--data-dir", dir.str(), "--level-file", level, "--script",
                                         (dir / "win.json").string(), "--frames", std::to_string(win.frames)});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto& player = run.state.at("player");
    EXPECT_EQ(run.state.at("scene"), std::to_string(win.level));
    EXPECT_TRUE(player.at(win.wonFlag).get<bool>());
    EXPECT_TRUE(player.at("levelWon").get<bool>());
    EXPECT_FALSE(player.at("isCaught").get<bool>());
    for (const auto& line : run.state.at("log")) {
        const std::string text = line.get<std::string>();
        EXPECT_EQ(text.find("rror"), std::string::npos) << text;
        EXPECT_EQ(text.find("navmesh"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelWinTest, ::testing::ValuesIn(kWins), [](const auto& info) {
    return "Level" + std::to_string(info.param.level) + "_" + info.param.wonFlag;
});

}  // namespace
}  // namespace qh
