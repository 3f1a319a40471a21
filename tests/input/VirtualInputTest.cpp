/*
 * Drives on-screen controls with simulated fingers, and desktop devices with simulated keys, mouse
 * and gamepad, then checks what is read back under the shared axis and button names. Pointer and
 * key calls show in the readings at once; running a frame is what ends button edges, ages drags
 * and applies inertia. Values are read through two providers, CrossPlatformInput and
 * TouchControls, and a touch pad's look axis is seen only through the second. The order in which
 * controls are created matters, because the earliest one with a non-zero value wins.
 */
#include <cmath>

#include "input/InputNames.h"
#include "platform/input/HardwareInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"
#include "ui/UiFixture.h"

namespace qh::test {
namespace {

// Used to work out the expected inertia by hand, so it has to equal the time step that Frame()
// runs with.
constexpr float kDt = 1.0f / 60.0f;

// A widget feeding the game's names, given before it wakes, as the HUD gives them.
template <class T>
T* Feeding(GameObject* o) {
    // Kept inactive while the names are assigned, so activating it at the end registers the widget
    // under the right names and not under whatever it held before.
    o->SetActive(false);
    auto* w = o->AddComponent<T>();
    if constexpr (std::is_same_v<T, Joystick>) {
        w->horizontalAxisName = input::kHorizontal;
        w->verticalAxisName = input::kVertical;
    } else if constexpr (std::is_same_v<T, TouchPad>) {
        w->horizontalAxisName = input::kLookHorizontal;
        w->verticalAxisName = input::kLookVertical;
    } else {
        // Any other type lands here and must have a buttonName, or the template does not compile.
        w->buttonName = input::kJump;
    }
    o->SetActive(true);
    return w;
}

TEST_F(UiFixture, UnregisteredNamesReadZeroAndFalse) {
    Frame();
    for (const char* name :
         {input::kHorizontal, input::kVertical, input::kLookHorizontal, input::kLookVertical, "Nothing"}) {
        EXPECT_EQ(CrossPlatformInput::GetAxis(name), 0.0f) << name;
        EXPECT_EQ(TouchControls::GetAxis(name), 0.0f) << name;
        // A reading of zero alone does not tell a centred control from a missing one; AxisExists
        // does.
        EXPECT_FALSE(CrossPlatformInput::AxisExists(name)) << name;
    }
    EXPECT_FALSE(CrossPlatformInput::GetButton(input::kJump));
    EXPECT_FALSE(CrossPlatformInput::GetButtonDown(input::kJump));
}

TEST_F(UiFixture, AJoystickAndAButtonWorkWithTwoFingersAtOnce) {
    auto* stick = Feeding<Joystick>(Place("Joystick", {100, 450}, {100, 100}));  // centre (150, 500)
    auto* button = PlaceWidget<Button>("JumpButton", {1000, 450}, {120, 120});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Pointers::Down(1, {150, 500});
    Pointers::Move(1, {210, 500});  // 60 units right of the rest point
    Pointers::Down(2, {1060, 510});
    Frame();
    // The finger lifts 2 units away from where it went down, still inside the button, and that
    // counts as a click.
    Pointers::Up(2, {1062, 512});
    Frame();
    // 60 units over the joystick's default range of 100 gives 0.6.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.6f);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kVertical), 0.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stick->held());

    // The joystick's finger moving over the button does not press it.
    Pointers::Move(1, {1060, 510});
    // The finger is now 910 units right of the rest point, far past the range, so the axis stops
    // at 1.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 1.0f);
    Pointers::Up(1, {1060, 510});
    // Finger 1 belongs to the joystick from its press on, so lifting it over the button adds no
    // click; it only recentres the stick.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.0f);
}

// One finger offset and the axis values it should give. The offset is in screen pixels, but the
// range is in reference units, so the screen size affects the result.
struct StickCase {
    const char* what;
    Vec2 finger;  // relative to the rest point, screen pixels (y down)
    float range;
    int screenW, screenH;
    Vec2 expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's label instead of its
// raw bytes, so it has to stay in the same namespace as StickCase.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.what; }

class JoystickTest : public UiFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickTest, ReadsTheOffsetOverTheRangeClampedRightAndUpPositive) {
    const StickCase& c = GetParam();
    // Set before the joystick is created, and used again below to find the rest point, which is
    // the screen centre because of the 0.5 anchors.
    Screen::SetSize(c.screenW, c.screenH);
    GameObject* o = world->CreateObject("Joystick", canvas);
    o->AddComponent<UiRect>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* stick = Feeding<Joystick>(o);
    stick->range = c.range;
    const Vec2 rest(c.screenW * 0.5f, c.screenH * 0.5f);
    Pointers::Down(0, rest);
    Pointers::Move(0, rest + c.finger);
    EXPECT_NEAR(CrossPlatformInput::GetAxis(input::kHorizontal), c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(CrossPlatformInput::GetAxis(input::kVertical), c.expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(stick->value().x, c.expected.x, 1e-5f) << c.what;
}

// The vertical sign flips: 80 pixels down over 100 reads -0.8. An offset of (250, -120) gives (1,
// 1), since each axis is clamped alone and the pair is not scaled to unit length. On the 2560 by
// 1440 screen 120 pixels are 60 reference units, hence 0.6.
INSTANTIATE_TEST_SUITE_P(
    Offsets, JoystickTest,
    ::testing::Values(StickCase{"up is positive", {0, -50}, 100, 1280, 720, {0, 0.5f}},
                      StickCase{"left and down", {-30, 80}, 100, 1280, 720, {-0.3f, -0.8f}},
                      StickCase{"each axis clamped on its own", {250, -120}, 100, 1280, 720, {1, 1}},
                      StickCase{"range set by the scene", {40, 0}, 50, 1280, 720, {0.8f, 0}},
                      StickCase{"range in reference units on a 2× screen", {120, 0}, 100, 2560, 1440, {0.6f, 0}}));

TEST_F(UiFixture, AHiddenJoystickStopsFeedingItsAxes) {
    auto* stick = Feeding<Joystick>(Place("Joystick", {0, 0}, {100, 100}));
    Pointers::Down(0, {50, 50});
    Pointers::Move(0, {100, 50});
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.5f);
    stick->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.0f);
    // Hiding removes the name itself, not just its value, so another control could take it over.
    EXPECT_FALSE(CrossPlatformInput::AxisExists(input::kHorizontal));
    stick->gameObject().SetActive(true);
    Frame();
    Pointers::Move(0, {150, 50});  // the old finger was let go when it hid
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.0f);
}

TEST_F(UiFixture, TheFirstNonZeroControlOfANameWins) {
    auto* swipe = Feeding<TouchPad>(Place("SwipeArea", {640, 0}, {640, 720}));
    auto* second = Feeding<TouchPad>(Place("SecondArea", {0, 0}, {640, 720}));
    Pointers::Down(0, {100, 100});
    Pointers::Move(0, {112, 95});
    // The first pad is untouched and reads zero, so the second pad's drag from 100 to 112 shows
    // through as 12.
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), 12.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookVertical), 5.0f);  // dragged up
    Pointers::Down(1, {700, 100});
    Pointers::Move(1, {697, 100});
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), -3.0f);  // registered first
    EXPECT_TRUE(swipe->held() && second->held());
    // The cross-platform input has no control of that name.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kLookHorizontal), 0.0f);
}

// One touch pad on the right half of the screen, feeding the look axes. Look() reads the
// horizontal one, in units of drag distance.
class TouchPadTest : public UiFixture {
protected:
    TouchPadTest() { pad = Feeding<TouchPad>(Place("LookArea", {640, 0}, {640, 720})); }
    float Look() const { return TouchControls::GetAxis(input::kLookHorizontal); }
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
    // The second frame in a row without a drag is the one that clears the value, even though the
    // finger is still down.
    Frame();
    EXPECT_EQ(Look(), 0.0f);
    Frame(5);
    EXPECT_EQ(Look(), 0.0f);
    // Each frame's drag sets the value: moves that arrive in one slow frame add up, so none
    // of the swipe is lost, and the next frame's drag starts afresh.
    Pointers::Move(0, {830, 300});
    Pointers::Move(0, {834, 300});
    Frame();
    // Both moves fall between two frames and are summed: 820 to 830 to 834 makes 14, not just the
    // last 4.
    EXPECT_FLOAT_EQ(Look(), 14.0f);
    Pointers::Move(0, {837, 300});
    Frame();
    EXPECT_FLOAT_EQ(Look(), 3.0f);
}

TEST_F(TouchPadTest, InertiaEasesTheValueToZeroAfterRelease) {
    Pointers::Down(0, {800, 300});
    Pointers::Move(0, {830, 300});
    Pointers::Up(0, {830, 300});
    Frame();
    // Each frame takes off three times its length as a share of the value: at 1/60 s the factor is
    // 0.95, so 30 becomes 28.5 after one frame. The loop below repeats this thirty times, leaving
    // about 6.1.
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
    // For 0.4 s the factor would be 1 - 1.2 = -0.2. The value has to stop at zero rather than
    // swing round to the other side.
    world->Frame(0.4f);
    EXPECT_EQ(Look(), 0.0f);
    pad->inertia = false;
    Pointers::Down(0, {800, 300});
    Pointers::Move(0, {830, 300});
    Pointers::Up(0, {830, 300});
    // Read without running a frame: with inertia off, the release itself clears the value.
    EXPECT_EQ(Look(), 0.0f);
}

TEST_F(TouchPadTest, InertiaStandsStillWhileTheGameIsPaused) {
    Pointers::Down(0, {800, 300});
    Pointers::Move(0, {830, 300});
    Pointers::Up(0, {830, 300});
    Time::SetTimeScale(0.0f);
    Frame(10);
    // The decay follows scaled time, so ten paused frames take nothing off the 30.
    EXPECT_FLOAT_EQ(Look(), 30.0f);
    // The time scale is set through a static call, not on this test's world, so it is put back to
    // normal here.
    Time::SetTimeScale(1.0f);
}

TEST_F(UiFixture, TouchButtonPressesTheVirtualButtonForOneFrameEdge) {
    Feeding<TouchButton>(Place("JumpButton", {1000, 500}, {100, 100}));
    Pointers::Down(4, {1050, 550});
    // The edge can be read straight after the press, before any frame runs. The next frame ends
    // the edge, while the held state lasts until the finger lifts.
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown(input::kJump));
    EXPECT_TRUE(CrossPlatformInput::GetButton(input::kJump));
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButtonDown(input::kJump));
    EXPECT_TRUE(CrossPlatformInput::GetButton(input::kJump));
    Pointers::Up(4, {1050, 550});
    EXPECT_TRUE(CrossPlatformInput::GetButtonUp(input::kJump));
    EXPECT_FALSE(CrossPlatformInput::GetButton(input::kJump));
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButtonUp(input::kJump));
}

TEST_F(UiFixture, ADestroyedHeldTouchButtonLetsGoOfItsVirtualButton) {
    auto* b = Feeding<TouchButton>(Place("JumpButton", {0, 0}, {100, 100}));
    Pointers::Down(0, {50, 50});
    // The finger is never lifted, so only the widget's own removal can release the button.
    // Otherwise the jump would stay held with nothing left to end it.
    world->Destroy(&b->gameObject());
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButton(input::kJump));
}

TEST_F(UiFixture, DesktopKeysMouseAndGamepadFeedTheSameNames) {
    Input::SetKey("d", true);
    Input::SetKey("up", true);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 1.0f);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kVertical), 1.0f);
    Input::SetKey("a", true);  // both ways cancel out
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.0f);
    // Keys stay down until told otherwise, so all three are let go before the next part reads the
    // same axes.
    for (const char* key : {"d", "up", "a"}) Input::SetKey(key, false);
    Input::NewFrame();

    Input::SetKey("space", true);
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown(input::kJump));
    Input::SetKey("space", false);
    Input::NewFrame();

    // The on-screen stick wins over the keyboard while it is off centre.
    Feeding<Joystick>(Place("Joystick", {0, 0}, {100, 100}));
    Input::SetKey("left", true);
    // The joystick exists but rests at zero, so the keyboard's -1 is used. Once dragged 20 of 100
    // units it gives 0.2, and the key still held no longer counts.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), -1.0f);
    Pointers::Down(0, {50, 50});
    Pointers::Move(0, {70, 50});
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.2f);
    Pointers::Up(0, {70, 50});
    Input::SetKey("left", false);
    Input::NewFrame();

    Gamepad::SetAxis(Gamepad::Stick::LeftX, 0.1f);  // inside the dead zone
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kHorizontal), 0.0f);
    Gamepad::SetAxis(Gamepad::Stick::LeftY, -0.7f);
    // Outside the dead zone the stick's value passes through unchanged; it is not stretched to
    // make up for the part cut off.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kVertical), -0.7f);
    Gamepad::SetSouthButton(true);
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown(input::kJump));
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButtonDown(input::kJump));
    EXPECT_TRUE(CrossPlatformInput::GetButton(input::kJump));

    // Right-button mouse look lasts one frame, on both providers, up positive.
    Pointers::MouseLook({6, -4});
    Pointers::MouseLook({2, 0});
    // Mouse movements within one frame add up: 6 and 2 make 8 across, while -4 and 0 read as 4
    // because up is positive.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kLookHorizontal), 8.0f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookVertical), 4.0f);
    Frame();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), 0.0f);
    Gamepad::SetAxis(Gamepad::Stick::RightX, 1.0f);
    // Look axes carry movement amounts, such as the 8 above, and not a -1 to 1 position, so a
    // fully pushed stick is scaled to kStickLookPixels.
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), HardwareInput::kStickLookPixels);
}

}  // namespace
}  // namespace qh::test
