/*
 * Checks what a level's end does to the stored progress, the HUD windows and the player, and how
 * the level number is derived from the scene name. Winning and being caught act at once on state
 * and store, while their windows open after a delay, which the tests bracket by looking a few
 * frames before and after the due time.
 */
#include <algorithm>

#include "flow/SettingsKeys.h"
#include "platform/core/Log.h"
#include "player/PlayerFixture.h"

namespace qh::test {
namespace {

using OutcomeTest = PlayerTest;

TEST_F(OutcomeTest, TheLevelNumberComesFromTheSceneName) {
    struct Case {
        const char* scene;
        int level;
    } cases[] = {{"1", 1}, {"12", 12}, {"15", 15}, {"Sandbox", 1}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a message logged for an earlier scene cannot satisfy or
        // spoil the check.
        Debug::Clear();
        Load({}, Vec3(0.0f), c.scene);
        EXPECT_EQ(player->state.levelNumber, c.level) << c.scene;
        EXPECT_EQ(Debug::Contains("is not a level number"), c.scene == std::string("Sandbox")) << c.scene;
    }
}

TEST_F(OutcomeTest, AWinStoresTheHighestLevelAtOnceAndShowsTheWindowLater) {
    struct Case {
        const char* scene;
        int storedBefore;
        int storedAfter;
        float windowAfter;
    } cases[] = {{"3", 7, 7, 5.0f}, {"12", 7, 12, 19.0f}};
    // Level 3 must not lower the stored 7, while level 12 raises it. The window delay differs too:
    // 5 s are 250 frames and 19 s are 950, each checked 5 frames before and 5 after.
    for (const Case& c : cases) {
        store->SetInt(keys::kCompletedLevels, c.storedBefore);
        Load({}, Vec3(0.0f), c.scene);
        player->WinGame();
        EXPECT_TRUE(player->state.levelWon);
        EXPECT_EQ(store->GetInt(keys::kCompletedLevels), c.storedAfter) << c.scene;
        Frame(static_cast<int>(c.windowAfter / kDt) - 5);
        EXPECT_FALSE(hud->winWindow->activeSelf()) << c.scene;
        Frame(10);
        EXPECT_TRUE(hud->winWindow->activeSelf()) << c.scene;
    }
}

TEST_F(OutcomeTest, ACaughtPlayerLosesTheCarriedBottleWithTheControls) {
    Load([](World& w) {
        Box(w, "Shelf", Vec3(0.0f, 0.75f, 1.5f), Vec3(0.6f, 1.5f, 0.6f));
        Loose(w, "Bottle", Vec3(0.0f, 1.6f, 1.5f));
    });
    Frame(2);
    hud->pickUpButton->onClick.Invoke();
    ASSERT_TRUE(player->state.isHoldingItem);
    player->GameOver();
    // The lookup by name yields null for the hidden bottle, so it cannot be used here to reach the
    // object.
    EXPECT_FALSE(world->Find("Bottle")) << "hidden with the controls";
    for (GameObject* o : {hud->hudElement1, hud->hudElement2, hud->hudElement3, hud->hudElement4, hud->hudElement5,
                          hud->hudElement6, hud->joystickElement})
        EXPECT_FALSE(o->activeSelf()) << o->name;
    const auto shots = player->m_PlayerAudio->playingOneShots();
    // Counts instead of just searching, so a catch sound played twice would fail.
    EXPECT_EQ(std::count(shots.begin(), shots.end(), "caught"), 1);
    EXPECT_TRUE(player->state.isCaught);

    // 3.5 s are 175 frames: the window is still closed after 172 and open after 178.
    Frame(static_cast<int>(3.5f / kDt) - 3);
    EXPECT_FALSE(hud->gameOverWindow->activeSelf());
    Frame(6);
    EXPECT_TRUE(hud->gameOverWindow->activeSelf()) << "3.5 s after the catch";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the catch does not pause";
    EXPECT_FALSE(hud->winWindow->activeSelf());
}

}  // namespace
}  // namespace qh::test
