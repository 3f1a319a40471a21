/*
 * Checks the scripted player steps, first in process and then through the game binary. The fixture
 * tests load a small world, hand one JSON step to ApplyPlayerAction, then step frames by hand and
 * read position, view angles and HUD. The binary tests write a script file, run a fixed number of
 * frames and check the reported state, so there the frame count decides which steps have taken
 * effect.
 */
#include "app/ScriptPlayerActions.h"
#include "flow/SettingsKeys.h"
#include "input/InputNames.h"
#include "player/PlayerFixture.h"

namespace qh::test {
namespace {
using nlohmann::json;

class PlayerActionTest : public PlayerTest {
protected:
    bool Apply(const json& step) { return ApplyPlayerAction(*world, step, error); }
    std::string error;
};

TEST_F(PlayerActionTest, TeleportPlacesTheBodyThereAndDropsTheFallSpeed) {
    Load(
        [](World& w) {
            // Only a position with nothing to stand on, so the player falls again from height 3.
            w.CreateObject("Balcony")->transform().SetPosition({6.0f, 3.0f, -4.0f});
        },
        Vec3(0.0f, 30.0f, 0.0f));
    Frame(30);
    ASSERT_LT(player->state.m_MoveVector.y, -10.0f) << "falling fast";
    ASSERT_TRUE(Apply({{"frame", 1}, {"teleport", "Balcony"}})) << error;
    EXPECT_EQ(Position(), Vec3(6.0f, 3.0f, -4.0f));
    EXPECT_FLOAT_EQ(player->state.m_MoveVector.y, 0.0f);
    // One frame from rest may lose at most 0.02 of height; still falling at 10 a second, a
    // sixtieth of a second would cost about 0.17.
    Frame();
    EXPECT_GT(Position().y, 2.98f) << "falls from rest, not at the old speed";
    Frame(60);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f) << "the body came along and lands on the floor below";
    EXPECT_NEAR(Position().x, 6.0f, 1e-3f);
}

TEST_F(PlayerActionTest, AimTurnsTheBodyAndCameraToFaceTheObjectAndTheLookCarriesOnFromThere) {
    store->SetFloat(keys::kSensitivity, 10.0f);
    Load([](World& w) {
        Box(w, "Shelf", Vec3(1.5f, 0.5f, -1.5f), Vec3(0.5f, 1.0f, 0.5f));
        Loose(w, "Bottle", Vec3(1.5f, 1.1f, -1.5f));
    });
    ASSERT_TRUE(Apply({{"aim", "Bottle"}})) << error;
    // Yaw runs from +z towards +x: seen from the origin, x 1.5 and z -1.5 give atan2(1.5, -1.5) =
    // 135 degrees.
    EXPECT_NEAR(Yaw(), 135.0f, 0.01f);
    EXPECT_GT(Pitch(), 10.0f) << "looks down at it";
    Frame();
    EXPECT_TRUE(hud->pickUpButton->gameObject().activeSelf()) << "the aim ray meets the bottle";
    Axis(input::kLookHorizontal, 2.0f);
    Frame();
    EXPECT_NEAR(Yaw(), 136.0f, 0.01f) << "the look starts from the aimed direction";
}

TEST_F(PlayerActionTest, StepsItCannotApplySayWhy) {
    Load();
    struct Case {
        json step;
        // False with a message is a player step that failed; false with an empty one is a step
        // that is no player action, such as a tap.
        bool handled;
        std::string error;
    } cases[] = {
        {{{"teleport", "Nowhere"}}, false, "no active object named 'Nowhere'"},
        {{{"aim", 3}}, false, "\"aim\" needs an object name"},
        {{{"tap", "RunButton"}}, false, ""},
    };
    // The cases share one error string, so the last also shows that an earlier message does not
    // linger.
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.step), c.handled) << c.step;
        EXPECT_EQ(error, c.error) << c.step;
    }
}

// The shipped level through the game binary: the HUD's run button drives the player,
// a teleport onto food collects it, and the state dump carries the player's section.
TEST(PlayerInLevelTest, RunsWithTheHudButtonAndCollectsFoodAfterATeleport) {
    TempDir dir;
    WriteFile(dir / "script.json", R"([{"frame": 5, "press": "RunButton"},
                                       {"frame": 40, "release": "RunButton"},
                                       {"frame": 50, "teleport": "Food"}])");
    // Ending at 39 keeps clear of the release at 40, so the button is still held and the speed is
    // the running one.
    auto run = RunGameBinary(
        dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", "39", "--script", (dir / "script.json").string()});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const json& p = run.state["player"];
    EXPECT_EQ(p["levelNumber"], 1);
    EXPECT_TRUE(p["runButtonHeld"].get<bool>());
    EXPECT_FLOAT_EQ(p["currentSpeed"].get<float>(), 7.0f);
    EXPECT_LT(p["stamina"].get<float>(), 100.0f);
    EXPECT_EQ(run.state["activeControlType"], 0);

    // The same script, run ten frames past the teleport at 50 to leave time for the pickup.
    auto fed = RunGameBinary(
        dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", "60", "--script", (dir / "script.json").string()});
    ASSERT_EQ(fed.status, 0) << fed.stderrText;
    EXPECT_EQ(fed.state["player"]["foodCount"], 1);
    const auto& ui = fed.state["visibleUi"];
    EXPECT_NE(std::find(ui.begin(), ui.end(), "eatButton"), ui.end()) << ui;
}

// Level 1 as a player wins it, through the automation contract: the key upstairs, back
// down to the corridor, walk up to the front door's padlock and open it.
TEST(PlayerInLevelTest, LevelOneIsWonByOpeningThePadlockWithTheKeyFromUpstairs) {
    TempDir dir;
    // Walking up to the padlock changes the angle to it, hence the second aim before the tap. The
    // 315 frames after the tap leave room for the lock to open and the win window to show.
    WriteFile(dir / "script.json", R"([{"frame": 10, "teleport": "Key"},
                                       {"frame": 40, "teleport": "Waypoint5"},
                                       {"frame": 42, "aim": "Padlock"},
                                       {"frame": 43, "axis": "Vertical", "value": 1.0},
                                       {"frame": 200, "axis": "Vertical", "value": 0.0},
                                       {"frame": 202, "aim": "Padlock"},
                                       {"frame": 205, "tap": "lockButtonHolder"}])");
    auto run = RunGameBinary(
        dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", "520", "--script", (dir / "script.json").string()});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const json& p = run.state["player"];
    EXPECT_TRUE(p["hasKey"].get<bool>());
    EXPECT_TRUE(p["levelWon"].get<bool>());
    EXPECT_EQ(run.state["settings"]["ints"]["CompletedLevels"], 1);
    const auto& ui = run.state["visibleUi"];
    EXPECT_NE(std::find(ui.begin(), ui.end(), "winWindow"), ui.end()) << ui;
    EXPECT_EQ(run.state["world"]["padlocks"].size(), 0u) << "the opened padlock is gone by then";
}

}  // namespace
}  // namespace qh::test
