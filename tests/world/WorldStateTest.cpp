/*
 * Runs the game binary on the fixture level and checks the "world" part of the JSON state it
 * reports at the end. Each test passes a script of calls keyed by frame and a frame count, so the
 * count decides which moment the state shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"
#include "world/WorldFixture.h"

namespace qh::test {
namespace {

using nlohmann::json;

// The fixture level played by the binary, with a script, for `frames` frames of 0.02 s.
GameRun Play(const TempDir& dir, const std::string& script, int frames) {
    WriteFile(dir / "level.toml", kWorldFixtureLevel);
    WriteFile(dir / "script.json", script);
    return RunGameBinary(
        dir, {"--level-file", (dir / "level.toml").string(), "--data-dir", (dir / "data").string(), "--frame-dt",
              "0.02", "--frames", std::to_string(frames), "--script", (dir / "script.json").string()});
}

// Returns a reference into list, so list must outlive the result. A missing name records a failure
// and yields a static null, which stays valid after the return.
const json& Named(const json& list, const std::string& name) {
    for (const json& entry : list)
        if (entry["name"] == name) return entry;
    static const json none;
    ADD_FAILURE() << "no " << name << " in " << list.dump();
    return none;
}

TEST(WorldState, TheStateDocumentListsTheDoorsPadlocksPanesAndTheHidingViewAsTheyStart) {
    TempDir dir;
    const GameRun run = Play(dir, "[]", 5);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const json& w = run.state["world"];
    ASSERT_TRUE(w.is_object()) << run.state.dump();
    ASSERT_EQ(w["doors"].size(), 2u);
    // Whole objects are compared, so an extra or missing key fails too. Names end in column and
    // row counted from 1: the grid's D cells are (5, 3) and (4, 5), the latter padlocked.
    EXPECT_EQ(Named(w["doors"], "Door1_5_3"), json({{"name", "Door1_5_3"}, {"isOpen", false}, {"isUnlocked", true}}));
    EXPECT_EQ(Named(w["doors"], "Door1_4_5"), json({{"name", "Door1_4_5"}, {"isOpen", false}, {"isUnlocked", false}}));
    ASSERT_EQ(w["padlocks"].size(), 1u);
    EXPECT_EQ(w["padlocks"][0]["name"], "Padlock");
    EXPECT_EQ(w["padlocks"][0]["tag"], "Lock");
    EXPECT_NEAR(w["padlocks"][0]["position"][1].get<float>(), 1.1f, 0.01f) << "at hand height";
    EXPECT_EQ(w["glass"], json::array({{{"name", "Glass"}, {"isBroken", false}, {"shards", true}}}));
    EXPECT_TRUE(w["hidingCamera"].is_null());
}

TEST(WorldState, OpenedPadlockOpenedDoorAndTheHidingViewShowInTheStateDocument) {
    TempDir dir;
    // From frame 2 to 50 is about 0.96 s: enough for the padlock to land, but well short of its
    // removal at 4.7 s.
    const GameRun run = Play(dir, R"([
        {"frame": 2, "invoke": "LockControl.OpenLock"},
        {"frame": 2, "invoke": "DoorContrScript.OpenDoor"},
        {"frame": 3, "invoke": "HidingCam.ActivateHideCamera"}])",
                             50);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const json& w = run.state["world"];
    int open = 0;
    // The script names no door for OpenDoor, so the test counts open doors, each true adding 1,
    // instead of expecting a particular one.
    for (const json& door : w["doors"]) open += door["isOpen"].get<bool>();
    EXPECT_EQ(open, 1);
    EXPECT_EQ(Named(w["doors"], "Door1_4_5")["isUnlocked"], true);
    ASSERT_EQ(w["padlocks"].size(), 1u) << "still there after 1 s";
    EXPECT_EQ(w["padlocks"][0]["tag"], "Untagged");
    EXPECT_LT(w["padlocks"][0]["position"][1].get<float>(), 0.3f) << "fallen to the floor";
    EXPECT_EQ(w["hidingCamera"], "Bed");
}

TEST(WorldState, APadlockGoneAfterOpeningIsNoLongerListed) {
    TempDir dir;
    // 240 frames after the call at frame 2 are 4.8 s, just beyond the 4.7 s removal.
    const GameRun run = Play(dir, R"([{"frame": 2, "invoke": "LockControl.OpenLock"}])", 2 + 240);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.state["world"]["padlocks"], json::array());
    EXPECT_EQ(Named(run.state["world"]["doors"], "Door1_4_5")["isUnlocked"], true);
}

}  // namespace
}  // namespace qh::test
