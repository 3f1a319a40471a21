/*
 * Feeds single JSON steps to ApplyInputAction and checks their effect on real widgets and on the
 * virtual axes and buttons. The fixture lays out a button to click, a button to hold, a slider and
 * a toggle, and its listeners record what reaches them. A step ends in one of three ways: true
 * when applied, false with an error text when it failed, or false with no text when it is not an
 * input step.
 */
#include "app/ScriptInputActions.h"
#include "input/InputNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "ui/UiFixture.h"

namespace qh::test {
namespace {
using nlohmann::json;

class ScriptInputTest : public UiFixture {
protected:
    ScriptInputTest() {
        play = PlaceWidget<Button>("PlayButton", {100, 100}, {200, 80});
        // The listeners write to the fixture's own fields through this, so a test sees a click or
        // hold only if it really passed through the widget's events.
        play->onClick.AddListener([this] { ++clicks; });
        run = PlaceWidget<Button>("RunButton", {1000, 500}, {100, 100});
        run->onDown.AddListener([this] { runHeld = true; });
        run->onUp.AddListener([this] { runHeld = false; });
        slider = PlaceWidget<Slider>("SensitivitySlider", {100, 300}, {300, 20});
        slider->SetMaxValue(40);
        toggle = PlaceWidget<Toggle>("MuteToggle", {100, 400}, {40, 40});
    }
    bool Apply(const json& step) {
        // Cleared before each step, so text found afterwards belongs to this step and not to an
        // earlier failure.
        error.clear();
        return ApplyInputAction(*world, step, error);
    }
    Button *play, *run;
    Slider* slider;
    Toggle* toggle;
    int clicks = 0;
    bool runHeld = false;
    std::string error;
};

TEST_F(ScriptInputTest, TapPressAndReleaseGoThroughThePointerPath) {
    EXPECT_TRUE(Apply({{"frame", 1}, {"tap", "PlayButton"}}));
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(Apply({{"press", "RunButton"}}));
    Frame(3);
    EXPECT_TRUE(runHeld);
    EXPECT_TRUE(run->pressed());
    EXPECT_TRUE(Apply({{"release", "RunButton"}}));
    EXPECT_FALSE(runHeld);
    // The first release ended the press, so a second one has nothing to let go of and must fail
    // with a reason.
    EXPECT_FALSE(Apply({{"release", "RunButton"}}));
    EXPECT_NE(error.find("not pressed"), std::string::npos);
}

TEST_F(ScriptInputTest, TapReportsWidgetsThatAreMissingHiddenOrCovered) {
    play->gameObject().SetActive(false);
    EXPECT_FALSE(Apply({{"tap", "PlayButton"}}));
    EXPECT_NE(error.find("PlayButton"), std::string::npos);
    play->gameObject().SetActive(true);

    // The panel spans the area from (0, 0) to (1280, 720) and so lies across the button. The tap
    // must name what blocks it rather than click through.
    auto* cover = PlaceWidget<Image>("AdPanel", {0, 0}, {1280, 720});
    EXPECT_FALSE(Apply({{"tap", "PlayButton"}}));
    EXPECT_NE(error.find("covered by 'AdPanel'"), std::string::npos) << error;
    EXPECT_EQ(clicks, 0);
    // The panel stays where it is, but no longer catches pointers, so the same tap now reaches the
    // button.
    cover->raycastTarget = false;
    EXPECT_TRUE(Apply({{"tap", "PlayButton"}}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptInputTest, AxisHoldsUntilChangedAndButtonAndLookLastOneFrame) {
    EXPECT_TRUE(Apply({{"axis", input::kVertical}, {"value", 0.7}}));
    Frame(3);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kVertical), 0.7f);
    EXPECT_TRUE(Apply({{"axis", input::kVertical}, {"value", 0}}));
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kVertical), 0.0f);
    EXPECT_TRUE(Apply({{"axis", input::kLookHorizontal}, {"value", 3}}));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), 3.0f);
    // An axis step holds its value, so the 3 has to be set back to zero before the look step below
    // uses the same axis.
    EXPECT_TRUE(Apply({{"axis", input::kLookHorizontal}, {"value", 0}}));

    EXPECT_TRUE(Apply({{"button", input::kJump}}));
    EXPECT_TRUE(CrossPlatformInput::GetButtonDown(input::kJump));
    Frame();
    EXPECT_FALSE(CrossPlatformInput::GetButtonDown(input::kJump));

    EXPECT_TRUE(Apply({{"look", {15, -10}}}));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), 15.0f);
    // Look steps are given with y pointing down, while the axis counts up as positive: -10 is read
    // as 10. The horizontal 15 keeps its sign.
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kLookVertical), 10.0f);
    Frame();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), 0.0f);
    EXPECT_FALSE(Apply({{"look", {1}}}));
    EXPECT_FALSE(error.empty());
}

TEST_F(ScriptInputTest, SliderAndToggleAreSetByName) {
    EXPECT_TRUE(Apply({{"slider", "SensitivitySlider"}, {"value", 55}}));
    // 55 is above the slider's maximum of 40 and is clamped; the step still counts as applied.
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    EXPECT_TRUE(Apply({{"toggle", "MuteToggle"}, {"on", true}}));
    EXPECT_TRUE(toggle->isOn());
    // The name exists but belongs to a toggle, so finding an object is not enough: it must carry
    // the right kind of widget.
    EXPECT_FALSE(Apply({{"slider", "MuteToggle"}, {"value", 1}}));
    EXPECT_NE(error.find("no active slider"), std::string::npos);
    EXPECT_FALSE(Apply({{"toggle", "Nope"}, {"on", true}}));
    EXPECT_FALSE(error.empty());
}

TEST_F(ScriptInputTest, OtherStepsAreLeftToTheRest) {
    EXPECT_FALSE(Apply({{"frame", 3}, {"teleport", "Exit"}}));
    // False with an empty error means "not mine", which lets a caller pass the step on instead of
    // reporting a failure.
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(Apply({{"frame", 3}, {"invoke", "MenuScript.LoadLevel"}}));
    EXPECT_TRUE(error.empty());
}

TEST_F(ScriptInputTest, VisibleUiListsTheActiveUiObjects) {
    toggle->gameObject().SetActive(false);
    world->CreateObject("NotUi");
    const json names = VisibleUi(*world);
    // JSON arrays compare in order, so this fixes the sequence as well as the names. The hidden
    // toggle and the plain world object are both left out.
    EXPECT_EQ(names, json({"Canvas", "PlayButton", "RunButton", "SensitivitySlider"}));
}

}  // namespace
}  // namespace qh::test
