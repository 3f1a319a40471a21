/*
 * Runs the level checker over the shipped levels, over edited copies of level 1 and through the
 * game's command line. Most tests turn a table of text edits into files with BrokenCopy, load and
 * check them with Check, and look at the verdicts as joined lines. The edits match exact pieces of
 * level 1's text, so a change to that level can call for a change here. Changing the level number
 * in a copy changes which win rule is checked while the building stays the same.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/level/LevelChecker.h"
#include "content/level/LevelParser.h"
#include "content/wiring/Wiring.h"
#include "support/GlobalState.h"
#include "support/RunGame.h"
#include "AssetDir.h"

namespace qh {
namespace {

const std::string kShipped = std::string(QH_ASSET_DIR) + "/levels";

class LevelChecker : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGameGlobals();
        RegisterAllTypes();
    }

    static LevelCheckReport Check(const std::string& path) {
        LevelData level;
        LevelError err;
        // A function that returns a value can't use ASSERT, so a failed load is recorded as a
        // failure here and the check still runs on whatever was loaded.
        EXPECT_TRUE(LoadLevelFile(path, level, err)) << err.ToString();
        return CheckLevel(level);
    }

    static std::string Lines(const LevelCheckReport& report) {
        std::string all;
        for (const LevelVerdict& v : report.verdicts) all += v.Line() + "\n";
        return all;
    }

    // Level 1 as shipped, with `edit` applied to its text.
    std::string BrokenCopy(const std::string& name, const std::function<void(std::string&)>& edit) {
        std::string text = test::ReadFile(kShipped + "/1.toml");
        edit(text);
        // The case's name becomes the file's name, so names within one test must differ or a later
        // copy overwrites an earlier one.
        const auto path = dir / (name + ".toml");
        test::WriteFile(path, text);
        return path.string();
    }

    test::TempDir dir;
};

// Replaces the one occurrence of `from`; a level edit that no longer matches must not pass silently.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // ASSERT leaves just this function. The test is marked as failed, but the calling edit goes on
    // with its next replacement and the copy is still written.
    ASSERT_NE(at, std::string::npos) << "level 1 no longer holds: " << from;
    text.replace(at, from.size(), to);
}

// Leaves the washroom only its door onto the corridor: the door from the store room walled up
// and the back stair taken out, with the stairwell above it closed.
void WallOffTheWashroom(std::string& text) {
    // The first two stair rows are identical. Replace changes the first match, which then no
    // longer matches, so the same call again reaches the second row.
    Replace(text, "#...^....#....#::^:#", "#...^....#....#::::#");
    Replace(text, "#...^....#....#::^:#", "#...^....#....#::::#");
    // The third stair row also holds the store room's door: the D in column 15 becomes wall along
    // with the step in column 18.
    Replace(text, "#...^....#....D::^:#", "#...^....#....#::::#");
    // The three cells of the stairwell on the floor above turn into wall. The stair has to be gone
    // as well, since the parser refuses a stair that runs into a wall above it.
    Replace(text, "#D##~##D########D~##", "#D##~##D########D###");
    Replace(text, "#..#~#..........#~##", "#..#~#..........####");
    Replace(text, "#..#~#..........#~##", "#..#~#..........####");
}

TEST_F(LevelChecker, EveryShippedLevelCanBeWon) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
        if (entry.path().extension() != ".toml") continue;
        ++levels;
        const LevelCheckReport report = Check(entry.path().string());
        EXPECT_TRUE(report.ok()) << entry.path() << ":\n" << Lines(report);
        // An ok report counts for little if hardly anything was checked, so at least four verdicts
        // are required too.
        EXPECT_GE(report.verdicts.size(), 4u) << Lines(report);
    }
    // Keeps the test from passing on a directory where no level was found.
    EXPECT_GE(levels, 1);
}

TEST_F(LevelChecker, NamesWhatABrokenLevelLacks) {
    // A thing stands on the floor whose list holds it. What replaces this line is therefore
    // upstairs, and what replaces or follows the padlock's line below is on floor 1.
    const std::string kKeyUpstairs = "  { kind = \"key\", cell = [18, 2] },\n";
    const std::string kFrontPadlock = "  { kind = \"padlock\", cell = [1, 7] },\n";
    struct Case {
        const char* name;
        std::function<void(std::string&)> edit;
        const char* failure;
    };
    const Case cases[] = {
        {"key behind its own padlock",
         [&](std::string& t) {
             // The washroom keeps only its corridor door, padlocked, with the key inside.
             WallOffTheWashroom(t);
             Replace(t, kKeyUpstairs, "");
             // The front padlock stays and a second one goes on the corridor door. With the
             // upstairs key removed, the one key left lies behind a door that needs it.
             Replace(
                 t, kFrontPadlock,
                 kFrontPadlock + "  { kind = \"padlock\", cell = [16, 9] },\n  { kind = \"key\", cell = [18, 11] },\n");
         },
         "FAIL key: at floor 1, cell [18, 11] cannot be reached from the player start"},
        {"no key", [&](std::string& t) { Replace(t, kKeyUpstairs, ""); }, "FAIL key: the level has none"},
        {"no padlocked door", [&](std::string& t) { Replace(t, kFrontPadlock, ""); },
         "FAIL padlock: the level has no padlocked door"},
        {"loot but no exit",
         [&](std::string& t) {
             // The newline is part of the match, so that "level = 1" can't match the start of a
             // longer number.
             Replace(t, "level = 1\n", "level = 6\n");
             Replace(t, kKeyUpstairs, "  { kind = \"loot\", cell = [18, 2] },\n");
         },
         "FAIL exit: the level has none"},
        {"exit behind a padlock without a key",
         [&](std::string& t) {
             Replace(t, "level = 1\n", "level = 6\n");
             Replace(t, kKeyUpstairs, "  { kind = \"loot\", cell = [18, 2] },\n");
             WallOffTheWashroom(t);
             // Here no key is left at all, since the loot took its place, so the padlocked
             // washroom stays shut and the exit inside is out of reach.
             Replace(t, kFrontPadlock,
                     kFrontPadlock +
                         "  { kind = \"padlock\", cell = [16, 9] },\n  { kind = \"exit\", cell = [18, 11] },\n");
         },
         "FAIL exit: at floor 1, cell [18, 11] cannot be reached from the loot"},
        {"last level without the exit its closing doorway stands over",
         [&](std::string& t) {
             Replace(t, "level = 1\n", "level = 15\n");
             Replace(t, kKeyUpstairs, "  { kind = \"deactivation_item\", cell = [18, 2] },\n");
         },
         "FAIL exit: the level has none"},
        {"waypoint in the air",
         [&](std::string& t) {
             // The height has to stay within the storey, or the parser would refuse the file
             // before the checker saw the waypoint.
             Replace(t, "  { kind = \"waypoint\", cell = [13, 12] },\n",
                     "  { kind = \"waypoint\", cell = [13, 12], height = 2.5 },\n");
         },
         "FAIL waypoint 10: at floor 2, cell [13, 12] is off the navmesh"},
        {"waypoint in a sealed room",
         [&](std::string& t) {
             // Walls up the door in column 2 of the upper floor, then moves the waypoint into the
             // room behind it.
             Replace(t, "#D##~##D########D~##", "####~##D########D~##");
             Replace(t, "  { kind = \"waypoint\", cell = [13, 12] },\n",
                     "  { kind = \"waypoint\", cell = [2, 12] },\n");
         },
         "FAIL waypoint 10: at floor 2, cell [2, 12] cannot be reached by the enemy"},
        {"floor without its trigger",
         [&](std::string& t) {
             std::string empty;
             // The parser wants every floor the same size, so the added one repeats level 1's 20
             // by 14 cells, all of them empty.
             for (int r = 0; r < 14; ++r) empty += std::string(20, '~') + "\n";
             t += "\n[[floors]]\ngrid = '''\n" + empty + "'''\n";
         },
         "FAIL floor 3: has no floor trigger FloorTrigger3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelCheckReport report = Check(BrokenCopy(c.name, c.edit));
        EXPECT_FALSE(report.ok());
        // Looks for the expected line anywhere in the report, so an edit may cause further
        // failures without breaking the case.
        EXPECT_NE(Lines(report).find(c.failure), std::string::npos) << Lines(report);
    }
}

// Other win rules on level 1's building: the route holds when the key opens the way.
TEST_F(LevelChecker, ProvesOtherRulesThroughWhatTheKeyOpens) {
    const std::string kKeyUpstairs = "  { kind = \"key\", cell = [18, 2] },\n";
    const std::string kFrontPadlock = "  { kind = \"padlock\", cell = [1, 7] },\n";
    struct Case {
        const char* name;
        std::function<void(std::string&)> edit;
    };
    const Case cases[] = {
        {"loot upstairs, exit downstairs",
         [&](std::string& t) {
             Replace(t, "level = 1\n", "level = 6\n");
             Replace(t, kKeyUpstairs, "  { kind = \"loot\", cell = [18, 2] },\n");
             Replace(t, kFrontPadlock, "  { kind = \"exit\", cell = [3, 12] },\n");
         }},
        {"exit behind a padlock, the key upstairs",
         [&](std::string& t) {
             Replace(t, "level = 1\n", "level = 6\n");
             // The key stays and the loot is added beside it. The exit's padlock replaces the
             // front one, so the route holds only if the checker lets the key open the washroom.
             Replace(t, kKeyUpstairs, kKeyUpstairs + "  { kind = \"loot\", cell = [16, 2] },\n");
             WallOffTheWashroom(t);
             Replace(t, kFrontPadlock,
                     "  { kind = \"padlock\", cell = [16, 9] },\n  { kind = \"exit\", cell = [18, 11] },\n");
         }},
        {"switch off with the item from the kitchen",
         [&](std::string& t) {
             // Under this number the item must be fetched on floor 1 and brought to the point
             // upstairs, with neither key nor padlock left in the level.
             Replace(t, "level = 1\n", "level = 2\n");
             Replace(t, kKeyUpstairs, "  { kind = \"deactivation_point\", cell = [18, 2] },\n");
             Replace(t, kFrontPadlock, "  { kind = \"deactivation_item\", cell = [16, 4] },\n");
         }},
        {"carry the named bottle to the switch",
         [&](std::string& t) {
             Replace(t, "level = 1\n", "level = 10\n");
             Replace(t, kKeyUpstairs, "  { kind = \"activation_point\", cell = [18, 2] },\n");
             Replace(t, kFrontPadlock, "  { kind = \"bottle\", cell = [16, 4], name = \"ItemForActivate\" },\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelCheckReport report = Check(BrokenCopy(c.name, c.edit));
        EXPECT_TRUE(report.ok()) << Lines(report);
    }
}

// The command line's contract: 0 when every check passes, 1 when one fails, 2 when the file
// cannot be read as a level.
TEST_F(LevelChecker, ExitStatusSaysWhetherTheLevelPasses) {
    const std::string broken =
        BrokenCopy("no key", [](std::string& t) { Replace(t, "  { kind = \"key\", cell = [18, 2] },\n", ""); });
    // A string where a number belongs makes the file unreadable as a level, which must give 2 and
    // not the 1 of a failed check.
    const std::string malformed =
        BrokenCopy("malformed", [](std::string& t) { Replace(t, "level = 1", "level = \"one\""); });
    EXPECT_EQ(test::RunGameBinary(dir, {"--check-level", kShipped + "/1.toml"}).status, 0);
    EXPECT_EQ(test::RunGameBinary(dir, {"--check-level", broken}).status, 1);
    const test::GameRun bad = test::RunGameBinary(dir, {"--check-level", malformed});
    EXPECT_EQ(bad.status, 2);
    // The error has to name the file, so that a run over several levels shows which one is bad.
    EXPECT_NE(bad.stderrText.find("malformed.toml"), std::string::npos) << bad.stderrText;
    EXPECT_EQ(test::RunGameBinary(dir, {"--check-level", (dir / "absent.toml").string()}).status, 2);
}

}  // namespace
}  // namespace qh
