/*
 * Checks how stored options and look input become yaw and pitch. Sensitivity and volumes go into
 * the store before Load, where the player picks them up; later changes go through the sliders and
 * the options window. Yaw is read from the player and pitch from its camera, both wrapped to a
 * half turn either way. Held axes outlive a Load, so tests that load in a loop set them back to 0
 * or unregister them after each pass.
 */
#include "flow/SettingsKeys.h"
#include "input/InputNames.h"
#include "player/PlayerFixture.h"

namespace qh::test {
namespace {

using LookTest = PlayerTest;

TEST_F(LookTest, ANeverSetSensitivityKeepsTheViewStillUntilTheOptionsAreClosedWithTheSliderMoved) {
    Load();
    // The axis is never released in this test, so the same 30 pixels act again in the single frame
    // after the window closes: 30 * 10 / 20 = 15 degrees.
    Axis(input::kLookHorizontal, 30.0f);
    Frame(10);
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    EXPECT_FLOAT_EQ(player->m_MouseLook.XSensitivity, 0.0f);

    hud->OpenOptionsWindow();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    player->ui->sensitivitySlider->SetValue(10.0f);
    // The time scale is 0 while the window is open, yet a frame still runs here to show that the
    // slider alone changes nothing.
    Frame();
    EXPECT_FLOAT_EQ(Yaw(), 0.0f) << "a moved slider counts only once the window closes";
    hud->CloseOptionsWindow();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kSensitivity), 10.0f);
    EXPECT_FLOAT_EQ(player->m_MouseLook.YSensitivity, 6.0f) << "vertical look is 0.6 of horizontal";
    Frame();
    EXPECT_NEAR(Yaw(), 30.0f * 10.0f / 20.0f, 1e-3f) << "swipe pixels divided by 20";
}

TEST_F(LookTest, StoredOptionsAreClampedToTheSlidersAndWrittenBack) {
    store->SetFloat(keys::kSensitivity, 55.0f);
    store->SetFloat(keys::kVolume, 0.4f);
    store->SetFloat(keys::kMusicVolume, 0.25f);
    Load();
    // The stored 55 is cut to the slider maximum of 40, and the vertical value follows from the
    // cut one: 0.6 * 40 = 24.
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kSensitivity), 40.0f);
    EXPECT_FLOAT_EQ(player->m_MouseLook.XSensitivity, 40.0f);
    EXPECT_FLOAT_EQ(player->m_MouseLook.YSensitivity, 24.0f);
    EXPECT_FLOAT_EQ(player->m_PlayerAudio->volume, 0.4f);
    EXPECT_FLOAT_EQ(player->soundController->source->volume, 0.25f) << "the music source takes the music volume";
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kVolume), 0.4f);
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kMusicVolume), 0.25f);

    hud->OpenOptionsWindow();
    hud->CloseOptionsWindow();
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kSensitivity), 40.0f) << "opening and closing changes nothing";
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kVolume), 0.4f);

    // The sliders are moved while the window is closed, so the new values can only come from the
    // opening that follows.
    player->ui->soundVolumeSlider->SetValue(0.7f);
    player->ui->musicVolumeSlider->SetValue(0.1f);
    hud->OpenOptionsWindow();
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kVolume), 0.7f) << "opening writes the sliders back";
    EXPECT_FLOAT_EQ(player->m_PlayerAudio->volume, 0.7f);
    EXPECT_FLOAT_EQ(player->soundController->source->volume, 0.1f);
}

TEST_F(LookTest, PitchStopsAtItsLimitsWhileYawTurnsOn) {
    store->SetFloat(keys::kSensitivity, 20.0f);
    struct Case {
        float input;  // input::kLookVertical, up positive
        float limit;
    };
    // Upward input gives negative pitch, so each limit has the opposite sign of its input.
    for (Case c : {Case{40.0f, -80.0f}, Case{-40.0f, 80.0f}}) {
        Load();
        ASSERT_FLOAT_EQ(player->m_MouseLook.MinimumX, -80.0f);
        ASSERT_FLOAT_EQ(player->m_MouseLook.MaximumX, 80.0f);
        Axis(input::kLookVertical, c.input);
        Axis(input::kLookHorizontal, 20.0f);
        // Vertical sensitivity is 0.6 * 20 = 12, so 40 * 12 / 20 = 24 degrees of pitch a frame
        // reach the limit of 80 in the fourth frame. Yaw adds 20 * 20 / 20 = 20 a frame, 600 in
        // all, which wraps to -120.
        Frame(30);  // 24 degrees of pitch a frame asked for, 20 of yaw
        EXPECT_NEAR(Pitch(), c.limit, 0.01f) << "input " << c.input;
        EXPECT_NEAR(Yaw(), 600.0f - 720.0f, 0.01f) << "yaw is never clamped";
        // Load runs a frame of its own, so an axis left on would turn the fresh player before the
        // next case is measured.
        Axis(input::kLookVertical, 0.0f);
        Axis(input::kLookHorizontal, 0.0f);
    }
}

// Angles repeat after a full turn, so a big enough step could be taken for a turn to the other
// side and end at the wrong limit. The sign of the input alone decides which limit is expected.
TEST_F(LookTest, AHugeDragInOneFrameStillStopsAtTheLimitOnItsOwnSide) {
    store->SetFloat(keys::kSensitivity, 20.0f);
    ControlTypeScript::activeControlType = ControlType::Joystick;
    // 190 to 800 degrees of pitch asked for in one frame, both ways.
    for (float input : {9.5f, 12.5f, 15.0f, 17.5f, 40.0f, -12.5f, -40.0f}) {
        Load();
        Axis(input::kLookVertical, input);
        Frame();
        Axis(input::kLookVertical, 0.0f);
        EXPECT_NEAR(Pitch(), input > 0 ? -80.0f : 80.0f, 0.01f) << "input " << input;
    }
}

TEST_F(LookTest, SwipeTurnsTwentyTimesSlowerThanTheJoystickForTheSameInput) {
    store->SetFloat(keys::kSensitivity, 5.0f);
    float turned[2];
    // The type serves both as control type and as index: 0 is swipe, 1 is joystick. Sensitivity 5
    // and input 2 give 10 degrees with the joystick and 10 / 20 = 0.5 with swipe.
    for (int type : {0, 1}) {
        ControlTypeScript::activeControlType = static_cast<ControlType>(type);
        Load();
        Axis(input::kLookHorizontal, 2.0f);
        const float before = Yaw();
        Frame();
        turned[type] = Yaw() - before;
        Axis(input::kLookHorizontal, 0.0f);
    }
    EXPECT_NEAR(turned[1], 10.0f, 1e-3f);
    EXPECT_NEAR(turned[0] * 20.0f, turned[1], 1e-3f);
}

// Swipe looks through the touch controls, joystick through the cross-platform input; the
// other provider's look axes must not turn the view.
TEST_F(LookTest, EachControlTypeLooksThroughItsOwnInputOnly) {
    store->SetFloat(keys::kSensitivity, 5.0f);
    struct Case {
        int type;
        bool touchControls;  // which provider carries the drag
        float turned;
    } cases[] = {{0, true, 0.5f}, {0, false, 0.0f}, {1, false, 10.0f}, {1, true, 0.0f}};
    for (const Case& c : cases) {
        ControlTypeScript::activeControlType = static_cast<ControlType>(c.type);
        Load();
        // The Axis helper would register on both providers, so this test registers its own axis on
        // just one.
        VirtualAxis drag{input::kLookHorizontal, 2.0f};
        if (c.touchControls)
            TouchControls::RegisterVirtualAxis(&drag);
        else
            CrossPlatformInput::RegisterVirtualAxis(&drag);
        const float before = Yaw();
        Frame();
        EXPECT_NEAR(Yaw() - before, c.turned, 1e-3f) << "type " << c.type << (c.touchControls ? " touch" : " cross");
        // The providers were given the address of a local variable, so it has to be unregistered
        // before this pass ends and the variable goes away.
        TouchControls::UnregisterVirtualAxis(&drag);
        CrossPlatformInput::UnregisterVirtualAxis(&drag);
    }
}

}  // namespace
}  // namespace qh::test
