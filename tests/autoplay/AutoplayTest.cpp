#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "AssetDir.h"

namespace qh {
namespace {

// Ten minutes of game time at the headless 1/60 s frame.
constexpr const char* kTenMinutes = "36000";

// The shipped levels as the level folder holds them, so a new level joins by itself.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QH_ASSET_DIR) + "/levels")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".toml" && !stem.empty() &&
            stem.find_first_not_of("0123456789") == std::string::npos)
            levels.push_back(std::stoi(stem));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string LevelFile(int level) { return std::string(QH_ASSET_DIR) + "/levels/" + std::to_string(level) + ".toml"; }

void ExpectNoErrorsLogged(const nlohmann::json& state) {
    for (const auto& line : state.at("log")) {
        const std::string text = line.get<std::string>();
        EXPECT_EQ(text.find("rror"), std::string::npos) << text;
    }
}

class BotWinsTest : public ::testing::TestWithParam<int> {};

// The bot plays through the HUD and the virtual axes alone; without the enemy every
// shipped level must fall to it well within ten minutes.
TEST_P(BotWinsTest, WinsTheLevelWithoutTheEnemy) {
    test::TempDir dir;
    auto run = test::RunGameBinary(dir, {"--data-dir", dir.str(), "--level-file", LevelFile(GetParam()), "--no-enemy",
                                         "--autoplay", "--seed", "1", "--frames", kTenMinutes});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto& bot = run.state.at("bot");
    EXPECT_EQ(bot.at("goal"), "won") << bot.dump();
    EXPECT_TRUE(run.state.at("player").at("levelWon").get<bool>());
    EXPECT_GT(bot.at("wonAt").get<double>(), 0.0);
    EXPECT_LT(bot.at("wonAt").get<double>(), 600.0);
    EXPECT_GT(bot.at("inputEvents").get<long>(), 0);
    EXPECT_FALSE(run.state.contains("enemy"));
    ExpectNoErrorsLogged(run.state);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BotWinsTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Practice without the enemy, asked for on the command line or in config.toml: the level
// has no enemy, and the minimap, floors and sound run on without it.
TEST(NoEnemyTest, TheLevelIsBuiltWithoutItsEnemyFromTheFlagOrTheConfiguration) {
    struct Case {
        const char* name;
        bool flag;
        const char* config;
    };
    const Case cases[] = {
        {"flag", true, ""},
        {"config", false, "[practice]\nno_enemy = true\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::WriteFile(dir / "config.toml", c.config);
        std::vector<std::string> args{"--data-dir", dir.str(), "--scene", "1", "--frames", "120"};
        if (c.flag) args.push_back("--no-enemy");
        auto run = test::RunGameBinary(dir, args);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_FALSE(run.state.contains("enemy"));
        EXPECT_FALSE(run.state.contains("bot"));
        const auto& ui = run.state.at("visibleUi");
        EXPECT_NE(std::find(ui.begin(), ui.end(), "Minimap"), ui.end());
        ExpectNoErrorsLogged(run.state);
    }
    // Without either, the level keeps its enemy.
    test::TempDir dir;
    auto run = test::RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", "30"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(run.state.contains("enemy"));
}

TEST(NoEnemyTest, AWrongValueOfTheKeyIsLoggedAndTheEnemyStays) {
    test::TempDir dir;
    test::WriteFile(dir / "config.toml", "[practice]\nno_enemy = \"yes\"\n");
    auto run = test::RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", "30"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(run.state.contains("enemy"));
    bool logged = false;
    for (const auto& line : run.state.at("log"))
        logged = logged || line.get<std::string>().find("practice.no_enemy") != std::string::npos;
    EXPECT_TRUE(logged);
}

// With the enemy the bot plays level 1 the same way on the same seed, and what its report
// says happened is what the player's own flags say.
TEST(BotWithTheEnemyTest, PlaysLevelOneTheSameWayOnTheSameSeedAndReportsItsOutcome) {
    nlohmann::json first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        test::TempDir dir;
        auto game = test::RunGameBinary(
            dir, {"--data-dir", dir.str(), "--scene", "1", "--autoplay", "--seed", "1", "--frames", kTenMinutes});
        ASSERT_EQ(game.status, 0) << game.stderrText;
        ASSERT_TRUE(game.state.contains("enemy"));
        const auto& bot = game.state.at("bot");
        const auto& player = game.state.at("player");
        EXPECT_EQ(bot.at("goal") == "won", player.at("levelWon").get<bool>()) << bot.dump();
        EXPECT_EQ(bot.at("goal") == "caught", player.at("isCaught").get<bool>()) << bot.dump();
        EXPECT_EQ(bot.at("wonAt").get<double>() >= 0.0, player.at("levelWon").get<bool>());
        EXPECT_EQ(bot.at("caughtAt").get<double>() >= 0.0, player.at("isCaught").get<bool>());
        // It met the enemy: ran from it, hid from it, stood off out of its way or threw at it.
        EXPECT_GT(bot.at("timesFled").get<int>() + bot.at("timesHid").get<int>() + bot.at("timesWaited").get<int>() +
                      bot.at("throws").get<int>(),
                  0);
        ExpectNoErrorsLogged(game.state);
        nlohmann::json played{{"bot", bot}, {"frame", game.state.at("frame")}, {"position", player.at("position")}};
        if (run == 0)
            first = played;
        else
            EXPECT_EQ(played, first);
    }
}

TEST(AutoplayCommandLineTest, NeedsALevelToPlay) {
    test::TempDir dir;
    auto run = test::RunGameBinary(dir, {"--data-dir", dir.str(), "--autoplay", "--frames", "10"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("--autoplay needs"), std::string::npos) << run.stderrText;
}

}  // namespace
}  // namespace qh
