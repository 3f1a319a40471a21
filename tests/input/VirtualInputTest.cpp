#include <cmath>

#include "platform/input/HardwareInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"
#include "ui/UiFixture.h"

namespace qh::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST_F(UiFixture, UnregisteredNamesReadZeroAndFalse) {
    Frame();
    for (const char* name : {"Horizontal", "Vertical", "Horizontal1", "Vertical1", "Nothing"}) {
        EXPECT_EQ(CrossPlatformInput::GetAxis(name), 0.0f) << name;
        EXPECT_EQ(TouchControls::GetAxis(name), 0.0f) << name;
        EXPECT_FALSE(CrossPlatformInput::AxisExists(name)) << name;
    }
    EXPECT_FALSE(CrossPlatformInput::GetButton("Jump"));
    EXPECT_FALSE(CrossPlatformInput::GetButtonDown("Jump"));
}

TEST_F(UiFixture, AJoystickAndAButtonWorkWithTwoFingersAtOnce) {
    auto* stick = PlaceWidget<Joystick>("Joystick", {100, 450}, {100, 100});  // centre (150, 500)
    auto* button = PlaceWidget<Button>("JumpButton", {1000, 450}, {120, 120});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Pointers::Down(1, {150, 500});
    Pointers::Move(1, {210, 500});  // 60 units right of the rest point
    Pointers::Down(2, {1060, 510});
    Frame();
    Pointers::Up(2, {1062, 512});
    Frame();
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stick->held());

    // The joystick's finger moving over the button does not press it.
    Pointers::Move(1, {1060, 510});
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 1.0f);
    Pointers::Up(1, {1060, 510});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.0f);
}

struct StickCase {
    const char* what;
    Vec2 finger;  // relative to the rest point, screen pixels (y down)
    float range;
    int screenW, screenH;
    Vec2 expected;
};

void PrintTo(const StickCase& c, std::ostream* os) { *os << c.what; }

class JoystickTest : public UiFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickTest, ReadsTheOffsetOverTheRangeClampedRightAndUpPositive) {
    const StickCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    GameObject* o = world->CreateObject("Joystick", canvas);
    o->AddComponent<UiRect>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* stick = o->AddComponent<Joystick>();
    stick->range = c.range;
    const Vec2 rest(c.screenW * 0.5f, c.screenH * 0.5f);
    Pointers::Down(0, rest);
    Pointers::Move(0, rest + c.finger);
    EXPECT_NEAR(CrossPlatformInput::GetAxis("Horizontal"), c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(CrossPlatformInput::GetAxis("Vertical"), c.expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(stick->value().x, c.expected.x, 1e-5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, JoystickTest,
    ::testing::Values(StickCase{"up is positive", {0, -50}, 100, 1280, 720, {0, 0.5f}},
                      StickCase{"left and down", {-30, 80}, 100, 1280, 720, {-0.3f, -0.8f}},
                      StickCase{"each axis clamped on its own", {250, -120}, 100, 1280, 720, {1, 1}},
                      StickCase{"range set by the scene", {40, 0}, 50, 1280, 720, {0.8f, 0}},
                      StickCase{"range in reference units on a 2× screen", {120, 0}, 100, 2560, 1440, {0.6f, 0}}));

TEST_F(UiFixture, AHiddenJoystickStopsFeedingItsAxes) {
    auto* stick = PlaceWidget<Joystick>("Joystick", {0, 0}, {100, 100});
    Pointers::Down(0, {50, 50});
    Pointers::Move(0, {100, 50});
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.5f);
    stick->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(CrossPlatformInput::AxisExists("Horizontal"));
    stick->gameObject().SetActive(true);
    Frame();
    Pointers::Move(0, {150, 50});  // the old finger was let go when it hid
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(UiFixture, TheFirstNonZeroControlOfANameWins) {
    auto* swipe = PlaceWidget<TouchPad>("SwipeArea", {640, 0}, {640, 720});
    auto* second = PlaceWidget<TouchPad>("SecondArea", {0, 0}, {640, 720});
    Pointers::Down(0, {100, 100});
    Pointers::Move(0, {112, 95});
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal1"), 12.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical1"), 5.0f);  // dragged up
    Pointers::Down(1, {700, 100});
    Pointers::Move(1, {697, 100});
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal1"), -3.0f);  // registered first
    EXPECT_TRUE(swipe->held() && second->held());
    // The cross-platform input has no control of that name.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal1"), 0.0f);
}

class TouchPadTest : public UiFixture {
protected:
    TouchPadTest() { pad = PlaceWidget<TouchPad>("LookArea", {640, 0}, {640, 720}); }
    float Look() const { return TouchControls::GetAxis("Horizontal1"); }
    TouchPad* pad;
};

TEST_F(TouchPadTest, AFingerHeldStillReadsZeroFromTheSecondFrameWithoutADrag) {
    Pointers::Down(0, {800, 300});
    Frame();
    EXPECT_EQ(Look(), 0.0f);
    Pointers::Move(0, {820, 300});
    Frame();
    EXPECT_FLOAT_EQ(Look(), 20.0f);
    Frame();  // one frame without a drag: the last movement still counts
    EXPECT_FLOAT_EQ(Look(), 20.0f);
    Frame();
    EXPECT_EQ(Look(), 0.0f);
    Frame(5);
    EXPECT_EQ(Look(), 0.0f);
    // Each drag event sets the value: the last event of a frame is what reads.
    Pointers::Move(0, {830, 300});
    Pointers::Move(0, {834, 300});
    Frame();
    EXPECT_FLOAT_EQ(Look(), 4.0f);
}

TEST_F(TouchPadTest, InertiaEasesTheValueToZeroAfterRelease) {
    Pointers::Down(0, {800, 300});
    Pointers::Move(0, {830, 300});
    Pointers::Up(0, {830, 300});
    Frame();
    float expected = 30.0f * (1.0f - 3.0f * kDt);
    EXPECT_NEAR(Look(), expected, 1e-4f);
    for (int i = 0; i < 30; ++i) {
        Frame();
        expected *= 1.0f - 3.0f * kDt;
    }
    EXPECT_NEAR(Look(), expected, 1e-3f);
    EXPECT_GT(Look(), 0.0f);

    // A frame of a third of a second or more stops it at once; so does inertia off.
    Pointers::Down(0, {800, 300});
    Pointers::Move(0, {830, 300});
    Pointers::Up(0, {830, 300});
    world->Frame(0.4f);
    EXPECT_EQ(Look(), 0.0f);
    pad->inertia = false;
    Pointers::Down(0, {800, 300});
    Pointers::Move(0, {830, 300});
    Pointers::Up(0, {830, 300});
    EXPECT_EQ(Look(), 0.0f);
}

TEST_F(TouchPadTest, InertiaStandsStillWhileTheGameIsPaused) {
    Pointers::Down(0, {800, 300});
    Pointers::Move(0, {830, 300});
    Pointers::Up(0, {830, 300});
    Time::SetTimeScale(0.0f);
    Frame(10);
    EXPECT_FLOAT_EQ(Look(), 30.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(UiFixture, TouchButtonPressesTheVirtualButtonForOneFrameEdge) {
    PlaceWidget<TouchButton>("JumpButton", {1000, 500}, {100, 100});
    Pointers::Down(4, {1050, 550});
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown("Jump"));
    EXPECT_TRUE(CrossPlatformInput::GetButton("Jump"));
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButtonDown("Jump"));
    EXPECT_TRUE(CrossPlatformInput::GetButton("Jump"));
    Pointers::Up(4, {1050, 550});
    EXPECT_TRUE(CrossPlatformInput::GetButtonUp("Jump"));
    EXPECT_FALSE(CrossPlatformInput::GetButton("Jump"));
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButtonUp("Jump"));
}

TEST_F(UiFixture, ADestroyedHeldTouchButtonLetsGoOfItsVirtualButton) {
    auto* b = PlaceWidget<TouchButton>("JumpButton", {0, 0}, {100, 100});
    Pointers::Down(0, {50, 50});
    world->Destroy(&b->gameObject());
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButton("Jump"));
}

TEST_F(UiFixture, DesktopKeysMouseAndGamepadFeedTheSameNames) {
    Input::SetKey("d", true);
    Input::SetKey("up", true);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Vertical"), 1.0f);
    Input::SetKey("a", true);  // both ways cancel out
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.0f);
    Input::ResetForTests();

    Input::SetKey("space", true);
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown("Jump"));
    Input::ResetForTests();

    // The on-screen stick wins over the keyboard while it is off centre.
    PlaceWidget<Joystick>("Joystick", {0, 0}, {100, 100});
    Input::SetKey("left", true);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), -1.0f);
    Pointers::Down(0, {50, 50});
    Pointers::Move(0, {70, 50});
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.2f);
    Pointers::Up(0, {70, 50});
    Input::ResetForTests();

    Gamepad::SetAxis("Horizontal", 0.1f);  // inside the dead zone
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), 0.0f);
    Gamepad::SetAxis("Vertical", -0.7f);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Vertical"), -0.7f);
    Gamepad::SetButton("Jump", true);
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown("Jump"));
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButtonDown("Jump"));
    EXPECT_TRUE(CrossPlatformInput::GetButton("Jump"));

    // Right-button mouse look lasts one frame, on both providers, up positive.
    Pointers::MouseLook({6, -4});
    Pointers::MouseLook({2, 0});
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal1"), 8.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical1"), 4.0f);
    Frame();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal1"), 0.0f);
    Gamepad::SetAxis("Horizontal1", 1.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal1"), HardwareInput::kStickLookPixels);
}

}  // namespace
}  // namespace qh::test
