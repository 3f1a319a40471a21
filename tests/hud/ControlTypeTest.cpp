#include "hud/HudFixture.h"
#include "input/InputNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/UiRect.h"

namespace qh::test {
namespace {

// 1.1 s of the switch is 55 frames of 0.02 s; checks sit just either side of each edge.
constexpr int kBlank = 55;

GameObject& Mark(Button* b) { return b->transform().GetChild(0)->gameObject(); }

void Press(Vec2 at, int id = 0) {
    Pointers::Down(id, at);
    Pointers::Up(id, at);
}

Vec2 CentreOf(GameObject& o) { return o.GetComponent<UiRect>()->screenRect().center(); }

TEST_F(HudTest, AnEmptyStoreAppliesSwipe) {
    ControlTypeScript::activeControlType = ControlType::Joystick;  // left over from an earlier level
    Load();
    EXPECT_EQ(ControlTypeScript::activeControlType, ControlType::Swipe);
    EXPECT_FALSE(selector->swipeButton->interactable);
    EXPECT_TRUE(selector->joystickButton->interactable);
    EXPECT_TRUE(Mark(selector->swipeButton).activeSelf());
    EXPECT_FALSE(Mark(selector->joystickButton).activeSelf());
    Run(2.5f);
    EXPECT_TRUE(IsVisible("SwipeArea"));
    EXPECT_TRUE(IsVisible("LookArea"));
    EXPECT_FALSE(IsVisible("Joystick"));
}

TEST_F(HudTest, ChoosingJoystickBlanksTheControlsAfterOnePointOneSecondsAndShowsTheStickAfterTwoPointTwo) {
    Load();
    Run(3.0f);
    Invoke("ControlTypeScript.ChooseJoystContr");
    EXPECT_EQ(store->GetInt("ContrType"), 1);
    EXPECT_EQ(ControlTypeScript::activeControlType, ControlType::Joystick);
    EXPECT_TRUE(selector->swipeButton->interactable);
    EXPECT_FALSE(selector->joystickButton->interactable);
    EXPECT_FALSE(Mark(selector->swipeButton).activeSelf());
    EXPECT_TRUE(Mark(selector->joystickButton).activeSelf());

    Frame(kBlank - 1);
    EXPECT_TRUE(IsVisible("SwipeArea")) << "the old controls stay for 1.1 s";
    Frame(2);
    for (const char* name : {"SwipeArea", "Joystick", "LookArea"}) EXPECT_FALSE(IsVisible(name)) << name;
    Frame(kBlank - 2);
    EXPECT_FALSE(IsVisible("Joystick"));
    Frame(4);  // each wait ends on the first frame past it: up to a frame late twice
    EXPECT_TRUE(IsVisible("Joystick"));
    EXPECT_TRUE(IsVisible("LookArea"));
    EXPECT_FALSE(IsVisible("SwipeArea"));
}

// Joystick chosen while the level's own switch still runs, swipe chosen as the stick
// appears: the earlier routine must not leave the stick beside the swipe set it shows.
TEST_F(HudTest, SwitchesThatOverlapNeverShowBothControlSets) {
    Load();
    Run(0.5f);
    Invoke("ControlTypeScript.ChooseJoystContr");
    for (int frame = 0; frame < static_cast<int>(6.0f / kDt); ++frame) {
        if (frame == static_cast<int>(2.0f / kDt)) Invoke("ControlTypeScript.ChooseSwContr");
        Frame();
        // Each set holds its own look area: both shown would put the wrong one on top.
        ASSERT_FALSE(selector->swipeControls->activeSelf() && selector->joystickControls->activeSelf())
            << "both sets at " << frame * kDt + 0.5f << " s";
    }
    EXPECT_TRUE(IsVisible("SwipeArea"));
    EXPECT_FALSE(IsVisible("Joystick"));
}

TEST_F(HudTest, WhilePausedTheSwitchWaitsForPlayToResume) {
    Load();
    Run(3.0f);
    // Through the real buttons: options open (the pause), joystick chosen inside it.
    Press(CentreOf(*world->Find("OptionsButton")));
    Frame();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    Press(CentreOf(selector->joystickButton->gameObject()));
    Frame();
    EXPECT_EQ(store->GetInt("ContrType"), 1);
    Run(5.0f);
    EXPECT_TRUE(IsVisible("SwipeArea")) << "no game time has passed";
    EXPECT_FALSE(IsVisible("Joystick"));

    Press(CentreOf(*world->Find("CloseOptionsButton")));
    Frame();
    ExpectRunningOnceTheAdEnds();
    Run(1.2f);
    EXPECT_FALSE(IsVisible("SwipeArea"));
    EXPECT_FALSE(IsVisible("Joystick"));
    Run(1.1f);
    EXPECT_TRUE(IsVisible("Joystick"));
}

// A damaged or hand-edited file must not leave the player with no way to move or look.
TEST_F(HudTest, AStoredTypeThatIsNeitherFallsBackToSwipe) {
    for (const int stored : {2, 7, -1}) {
        SCOPED_TRACE(stored);
        store->SetInt("ContrType", stored);
        ControlTypeScript::activeControlType = ControlType::Joystick;
        Load();
        EXPECT_TRUE(Mark(selector->swipeButton).activeSelf());
        EXPECT_FALSE(Mark(selector->joystickButton).activeSelf());
        EXPECT_FALSE(selector->swipeButton->interactable);
        EXPECT_TRUE(selector->joystickButton->interactable);
        EXPECT_EQ(ControlTypeScript::activeControlType, ControlType::Swipe);
        Run(2.5f);
        for (const char* name : {"SwipeArea", "LookArea"}) EXPECT_TRUE(IsVisible(name)) << name;
        EXPECT_FALSE(IsVisible("Joystick"));
        EXPECT_EQ(store->GetInt("ContrType"), stored) << "the stored value is only read, not rewritten";
    }
}

TEST_F(HudTest, OverlappingSwitchesEndWithTheTypeStoredLast) {
    Load();
    Run(3.0f);
    Invoke("ControlTypeScript.ChooseJoystContr");
    Run(0.5f);
    Invoke("ControlTypeScript.ChooseSwContr");
    Run(3.0f);
    EXPECT_TRUE(IsVisible("SwipeArea"));
    EXPECT_FALSE(IsVisible("Joystick"));
    EXPECT_EQ(ControlTypeScript::activeControlType, ControlType::Swipe);
}

// The look reads the touch-control input under swipe and the cross-platform input under
// joystick; each set's look area must feed the one its type reads.
TEST_F(HudTest, EachControlSetsLookAreaFeedsTheInputItsTypeReads) {
    struct Case {
        int type;
        float touchControls, crossPlatform;
    };
    for (const Case c : {Case{0, 30.0f, 0.0f}, Case{1, 0.0f, 30.0f}}) {
        SCOPED_TRACE(c.type);
        store->SetInt("ContrType", c.type);
        Load();
        Run(2.5f);
        GameObject* look = nullptr;
        for (TouchPad* pad : world->FindComponents<TouchPad>()) look = &pad->gameObject();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->name, "LookArea");
        const Vec2 at(760.0f, 600.0f);  // inside the look area, clear of every button
        ASSERT_EQ(world->GetService<UiSystem>()->TopmostAt(at), look);
        Pointers::Down(3, at);
        Pointers::Move(3, at + Vec2(30.0f, 0.0f));
        EXPECT_FLOAT_EQ(TouchControls::GetAxis(input::kLookHorizontal), c.touchControls);
        EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis(input::kLookHorizontal), c.crossPlatform);
        Pointers::Up(3, at + Vec2(30.0f, 0.0f));
    }
}

}  // namespace
}  // namespace qh::test
