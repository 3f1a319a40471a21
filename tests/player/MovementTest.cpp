/*
 * Checks running, jumping, falling, being caught and pushing boxes by stepping the real player
 * through fixed frames of 0.02 s. Input is held through axes or button events, and the expected
 * speeds, stamina and times follow from counting frames. Load already runs one frame, so a player
 * placed in the air has begun to fall when a test takes over.
 */
#include <vector>

#include "input/InputNames.h"
#include "player/PlayerFixture.h"

namespace qh::test {
namespace {

class MovementTest : public PlayerTest {
protected:
    // UIControls has no field for the run button, so it is looked up by name, afresh on each call
    // and thus from the current scene.
    Button& RunButton() { return *world->Find("RunButton")->GetComponent<Button>(); }
    float Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame; a quotient just below a whole number would
        // otherwise lose one. For example 6.2 s become 310 frames.
        Frame(static_cast<int>(s / kDt + 0.5f));
        return s;
    }
};

TEST_F(MovementTest, TheRunButtonRunsForwardWhileStaminaLastsThenWalksAndStaminaRefillsWhenReleased) {
    Load();
    RunButton().onDown.Invoke();
    Seconds(1.0f);
    EXPECT_TRUE(player->state.runButtonHeld);
    EXPECT_NEAR(HorizontalSpeed(), 7.0f, 0.05f) << "the stick is centred: the run button also walks forward";
    EXPECT_GT(Position().z, 6.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(player->state.stamina, 100.0f - 16.0f * 1.0f, 0.6f) << "16 per second net while held";
    EXPECT_TRUE(player->ui->staminaBar->activeSelf());

    // Together with the first second this is 7 s of holding, past the 6.25 s that the stamina
    // lasts.
    Seconds(6.0f);  // 100 / 16 = 6.25 s of running
    EXPECT_LT(player->state.stamina, 0.0f);
    EXPECT_NEAR(HorizontalSpeed(), 4.2f, 0.05f) << "stamina spent, still held: walks";
    EXPECT_FLOAT_EQ(player->results.currentSpeed, 4.2f);

    RunButton().onUp.Invoke();
    // 5 s at 9 per second give 45, so the small overshoot below 0 does not count noticeably
    // against the refill.
    Seconds(5.0f);
    EXPECT_FALSE(player->state.runButtonHeld);
    EXPECT_NEAR(player->state.stamina, 45.0f, 0.6f) << "refills at 9 per second from 0";
    EXPECT_NEAR(player->ui->staminaSlider->value(), player->state.stamina / 100.0f, 0.01f);
    EXPECT_TRUE(player->ui->staminaBar->activeSelf());
    EXPECT_NEAR(HorizontalSpeed(), 0.0f, 1e-3f);
    // 11.2 s at 9 per second would give 100.8, just enough to fill up and stop at 100.
    Seconds(6.2f);
    EXPECT_FLOAT_EQ(player->state.stamina, 100.0f);
    EXPECT_FALSE(player->ui->staminaBar->activeSelf()) << "hidden once stamina is full again";
}

TEST_F(MovementTest, WithTheTimeScaleAtZeroStaminaAndPositionStandStill) {
    Load();
    RunButton().onDown.Invoke();
    Seconds(1.0f);
    const float stamina = player->state.stamina;
    const Vec3 at = Position();
    Time::SetTimeScale(0.0f);
    Frame(50);
    EXPECT_FLOAT_EQ(player->state.stamina, stamina);
    EXPECT_EQ(Position(), at);
    // The button is still held, so stamina has to fall again; this shows that the time scale alone
    // had stopped it.
    Time::SetTimeScale(1.0f);
    Frame(5);
    EXPECT_LT(player->state.stamina, stamina);
}

TEST_F(MovementTest, AJumpPressedInTheAirWaitsForTheFirstGroundedStep) {
    Load({}, Vec3(0.0f, 1.5f, 0.0f));
    ASSERT_FALSE(player->m_Body->isGrounded());
    // Press and release both come before the next frame, so the jump depends on the request being
    // remembered, not on the button being held.
    CrossPlatformInput::SetButtonDown(input::kJump);
    CrossPlatformInput::SetButtonUp(input::kJump);
    Frame();
    EXPECT_TRUE(player->state.m_JumpRequested);
    EXPECT_FALSE(player->state.m_IsJumping);

    int airborneFrames = 0;
    while (!player->m_Body->isGrounded() && airborneFrames < 200) {
        EXPECT_TRUE(player->state.m_JumpRequested) << "still pending in the air, frame " << airborneFrames;
        Frame();
        ++airborneFrames;
    }
    // The loop also ends after 200 frames, so landing has to be confirmed before the jump is
    // checked.
    ASSERT_TRUE(player->m_Body->isGrounded());
    const float landedAt = Position().y;
    Frame();
    EXPECT_FALSE(player->state.m_JumpRequested);
    EXPECT_TRUE(player->state.m_IsJumping);
    EXPECT_GT(Position().y, landedAt) << "the jump fired at the first grounded step";
    EXPECT_EQ(ClipName(), "jump");
}

TEST_F(MovementTest, WalkingOffALedgeResetsTheVerticalSpeedOnceThenGravityBuilds) {
    // The ledge is 2 high and centred at height 1, so its top is at 2, where the player starts,
    // and its front edge is at z = 2.
    Load([](World& w) { Box(w, "Ledge", Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f, 2.0f, 4.0f)); }, Vec3(0.0f, 2.0f, 0.0f));
    Frame(5);
    ASSERT_TRUE(player->m_Body->isGrounded());
    Axis(input::kVertical, 1.0f);

    std::vector<float> fall;  // vertical speed after each airborne frame
    // The loop stops after 20 airborne samples or 120 frames, whichever comes first; walking the 2
    // units to the edge at 4.2 per second takes about 24 frames.
    for (int i = 0; i < 120 && fall.size() < 20; ++i) {
        Frame();
        if (!player->m_Body->isGrounded())
            fall.push_back(player->state.m_MoveVector.y);
        else
            EXPECT_TRUE(fall.empty()) << "landed again before the drop was measured";
    }
    // Fatal on failure, because the checks below read entries 0 to 9.
    ASSERT_GE(fall.size(), 10u);
    const float perStep = 9.81f * player->tuning.m_GravityMultiplier * kDt;
    EXPECT_FLOAT_EQ(fall[0], 0.0f) << "the stick-to-ground speed is dropped as the body leaves the edge";
    for (size_t i = 1; i < 10; ++i) EXPECT_NEAR(fall[i] - fall[i - 1], -perStep, 1e-3f) << "step " << i;
}

TEST_F(MovementTest, ACaughtPlayerStopsMovingSidewaysButStillFalls) {
    Load({}, Vec3(0.0f, 3.0f, 0.0f));
    Axis(input::kVertical, 1.0f);
    Frame(3);
    player->GameOver();
    EXPECT_TRUE(player->state.isCaught);
    // One frame runs before the reference position is taken, so movement still under way at the
    // catch is not counted. The forward axis stays at 1 throughout.
    Frame();
    const Vec3 caughtAt = Position();
    Frame(60);
    EXPECT_FLOAT_EQ(player->results.currentSpeed, 0.0f);
    EXPECT_NEAR(Position().x, caughtAt.x, 1e-4f);
    EXPECT_NEAR(Position().z, caughtAt.z, 1e-4f);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f) << "fell to the floor";
    EXPECT_TRUE(player->m_Body->isGrounded());

    EXPECT_FALSE(hud->gameOverWindow->activeSelf());
    // 61 frames, or 1.22 s, have passed since the catch, which leaves 2.28 s or 114 frames. The 2
    // extra frames cover the truncation and the frame in which the window opens.
    Frame(static_cast<int>((3.5f - 61 * kDt) / kDt) + 2);
    EXPECT_TRUE(hud->gameOverWindow->activeSelf()) << "3.5 s after the catch";
}

TEST_F(MovementTest, WalkingIntoALooseBoxPushesItButNotAKinematicOne) {
    Load([](World& w) {
        // Light: the push is a tenth of the body's speed in the move that touched it.
        Loose(w, "Crate", Vec3(-1.0f, 0.3f, 2.0f), 0.6f, "Untagged")->GetComponent<Rigidbody>()->mass = 0.02f;
        // Both boxes are untagged, so the aim does not offer them for picking up, and they lie on
        // separate lanes at x = -1 and x = 1.
        Loose(w, "Fixed", Vec3(1.0f, 0.3f, 2.0f), 0.6f, "Untagged")->GetComponent<Rigidbody>()->isKinematic = true;
    });
    auto* crate = world->Find("Crate");
    auto* fixed = world->Find("Fixed");
    const Vec3 fixedAt = fixed->transform().position();
    // Lets the light crate settle before its start is noted. The kinematic box was noted earlier,
    // as it must not move at all.
    Frame(10);
    const Vec3 crateAt = crate->transform().position();

    for (float x : {-1.0f, 1.0f}) {
        // Puts the player back to z = 0 in front of the next box; 40 frames at 4.2 per second
        // cover about 3.4 units, enough to reach the box face at 1.7.
        player->transform().SetPosition(Vec3(x, 0.0f, 0.0f));
        Axis(input::kVertical, 1.0f);
        Frame(40);
        Axis(input::kVertical, 0.0f);
        Frame(30);
    }
    EXPECT_GT(crate->transform().position().z, crateAt.z + 0.05f) << "pushed ahead of the player";
    EXPECT_EQ(fixed->transform().position(), fixedAt);
}

}  // namespace
}  // namespace qh::test
