/*
 * Presses keys and pad buttons and checks that the matching on-screen buttons and windows respond
 * as they would to a tap. A test loads a level, shows the buttons it cares about with listeners
 * attached, then holds an input for some frames and compares the counts. Closing a window can
 * bring up an ad over the HUD, which has to be dismissed before the next input.
 */
#include "hud/HudFixture.h"

#include "input/HudKeys.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/Button.h"

namespace qh::test {
namespace {

struct Counts {
    int down = 0, up = 0, click = 0;
};

class HudKeysTest : public HudTest {
protected:
    // Searches depth first below the canvas without testing whether an object is active, so a
    // hidden button can be found and then shown. Throws rather than returning null, so callers can
    // use the result directly.
    Button& ButtonNamed(const std::string& name) {
        std::function<Button*(Transform&)> find = [&](Transform& at) -> Button* {
            if (at.gameObject().name == name) return at.gameObject().GetComponent<Button>();
            for (Transform* child : at.children())
                if (Button* b = find(*child)) return b;
            return nullptr;
        };
        Button* b = find(world->Find("Canvas")->transform());
        if (!b) throw std::runtime_error("no button " + name);
        return *b;
    }
    // Shows the button and counts its events (its own handlers run too, as for a tap).
    Counts& Watch(const std::string& name) {
        // The listeners keep a reference to the entry in `counts`, which stays valid because a
        // std::map does not move its entries when others are added. Watching the same button twice
        // in one scene would count each event twice.
        Button& b = ButtonNamed(name);
        b.gameObject().SetActive(true);
        b.interactable = true;
        Counts& c = counts[name];
        c = Counts{};  // a new scene: the earlier buttons went with the old one
        b.onDown.AddListener([&c] { ++c.down; });
        b.onUp.AddListener([&c] { ++c.up; });
        b.onClick.AddListener([&c] { ++c.click; });
        return c;
    }
    // A key or pad button held for `frames` frames, then let go.
    void Hold(const char* key, int pad, int frames, const std::function<void()>& whileHeld = {}) {
        // A null key or a negative pad number leaves that device alone, so one helper serves both.
        auto set = [&](bool down) {
            if (key) Input::SetKey(key, down);
            if (pad >= 0) Gamepad::SetButton(static_cast<Gamepad::Button>(pad), down);
        };
        // The change is made between NewFrame and the world's frame. Calling Frame() here would
        // start another input frame after the change, and the world would no longer see it as new.
        Input::NewFrame();
        set(true);
        world->Frame(kDt);
        // The press frame above counts as the first, so 10 frames are that one plus nine here. The
        // callback then runs with the input still down.
        for (int i = 1; i < frames; ++i) Frame();
        if (whileHeld) whileHeld();
        Input::NewFrame();
        set(false);
        world->Frame(kDt);
    }
    // Closing a window asks for an interstitial, which covers the HUD until it is closed.
    void CloseAnyAd() {
        // Gives a requested ad two frames to appear; with none on screen there is nothing to
        // close.
        Frame(2);
        if (!IsVisible("AdCloseButton")) return;
        std::string error;
        ASSERT_TRUE(ApplyInputAction(*world, {{"tap", "AdCloseButton"}}, error)) << error;
        Frame(2);
    }
    std::map<std::string, Counts> counts;
};

TEST_F(HudKeysTest, EveryKeyAndPadButtonPressesItsOnScreenButtonLikeATap) {
    struct Case {
        const char* key;
        Gamepad::Button pad;
        const char* button;
    };
    using P = Gamepad::Button;
    for (const Case c : {Case{"left shift", P::LeftShoulder, "RunButton"}, Case{"g", P::RightShoulder, "dropButton"},
                         Case{"f", P::North, "eatButton"}}) {
        for (bool usePad : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (usePad ? " by the pad" : " by the key"));
            // A fresh scene for each device, so the key's press cannot leave state behind for the
            // pad's.
            Load();
            Counts& seen = Watch(c.button);
            Hold(usePad ? nullptr : c.key, usePad ? static_cast<int>(c.pad) : -1, 10, [&] {
                EXPECT_TRUE(ButtonNamed(c.button).pressed()) << "held down (and drawn pressed) while held";
                EXPECT_EQ(seen.down, 1);
                // The click belongs to the release, so it must still be missing after 10 held
                // frames.
                EXPECT_EQ(seen.click, 0);
            });
            EXPECT_FALSE(ButtonNamed(c.button).pressed());
            EXPECT_EQ(seen.up, 1);
            EXPECT_EQ(seen.click, 1);
        }
    }
}

// The use key's buttons are the context buttons the player shows for what is in view.
TEST_F(HudKeysTest, UsePressesTheFirstShownButtonInItsOrderAndNothingWhenNoneCanBePressed) {
    Load();
    Counts& hide = Watch("hideButton");
    Counts& pickUp = Watch("pickUpButton");
    // Both buttons are shown and can be pressed, so only the binding's order decides between them.
    Hold("e", -1, 2);
    EXPECT_EQ(hide.click, 1);
    EXPECT_EQ(pickUp.click, 0) << "hiding comes before taking";
    Hold(nullptr, static_cast<int>(Gamepad::Button::West), 2);
    EXPECT_EQ(hide.click, 2) << "the controller's west button does the same";

    ButtonNamed("hideButton").gameObject().SetActive(false);
    ButtonNamed("pickUpButton").interactable = false;
    // Relies on the second binding being the one for the use key; a change in the order of the
    // bindings has to be followed here.
    for (const char* name : HudKeys::Bindings()[1].buttons) ButtonNamed(name).gameObject().SetActive(false);
    Hold("e", -1, 2);
    EXPECT_EQ(hide.click, 2);
    EXPECT_EQ(pickUp.click, 0);
    EXPECT_EQ(pickUp.down, 0);
}

TEST_F(HudKeysTest, AButtonUnderAnOpenWindowTakesNoKeyAsItTakesNoFinger) {
    Load();
    Counts& eat = Watch("eatButton");
    Invoke("UIControls.OpenHelpWindow");
    Frame();
    Hold("f", -1, 2);
    EXPECT_EQ(eat.down, 0);
    Invoke("UIControls.CloseHelpWindow");
    // An ad left open would cover the button just as the window did, and the press below would not
    // arrive.
    CloseAnyAd();
    // The same key now clicks, which shows that the window alone held it back before.
    Hold("f", -1, 2);
    EXPECT_EQ(eat.click, 1);
}

TEST_F(HudKeysTest, TheWindowKeysOpenAndCloseTheirWindows) {
    Load();
    Hold("h", -1, 1);
    EXPECT_TRUE(ui->helpWindow->activeSelf());
    // The key that opened the window also closes it. Each Hold includes a release frame, so the
    // second press counts as a new one.
    Hold("h", -1, 1);
    EXPECT_FALSE(ui->helpWindow->activeSelf());
    CloseAnyAd();
    Hold("t", -1, 1);
    EXPECT_TRUE(ui->tasksWindow->activeSelf());
    Hold("t", -1, 1);
    EXPECT_FALSE(ui->tasksWindow->activeSelf());
    CloseAnyAd();
    Hold(nullptr, static_cast<int>(Gamepad::Button::Start), 1);
    EXPECT_TRUE(ui->optionsWindow->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Time scale is 0 at this point, so the closing press must work without any game time passing.
    Hold(nullptr, static_cast<int>(Gamepad::Button::Start), 1);
    EXPECT_FALSE(ui->optionsWindow->activeSelf());
}

}  // namespace
}  // namespace qh::test
