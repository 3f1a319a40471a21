/*
 * Checks how buttons, sliders, toggles and filled images react to touches, setters and being
 * hidden or destroyed. Touches go in through Pointers and reach the widgets at once, so most tests
 * count events in listeners right after a touch and run a Frame only when they read the draw list
 * or remove an object. A pressed widget keeps its pointer until release, wherever the finger goes;
 * much of the file is about how that hold ends. Fills are judged by the area of the triangles
 * drawn, not by their exact shape.
 */
#include <cmath>
#include <functional>

#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDrawBuilder.h"
#include "ui/UiFixture.h"

namespace qh::test {
namespace {

// Stands for a scene script: its method is bound by name through the Registry instead of by a
// lambda.
class ClickCounter : public Component {
public:
    int clicks = 0;
    void Count() { ++clicks; }
};

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        button = PlaceWidget<Button>("PlayButton", {100, 100}, {200, 80});
        // Gives the button something to draw, so its tint can be read from the vertices.
        button->gameObject().AddComponent<Image>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onDown.AddListener([this] { ++downs; });
        button->onUp.AddListener([this] { ++ups; });
    }
    Button* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(ButtonTest, ClicksOnReleaseOverTheSameButtonOnly) {
    Pointers::Down(0, {150, 120});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->pressed());
    // Still inside the button, so a finger that shifts a little between press and release clicks
    // all the same.
    Pointers::Up(0, {160, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 1);

    // Slid off before letting go: press and release are reported, the click is not.
    Pointers::Down(0, {150, 120});
    // The button spans 100 to 300 across and 100 to 180 down, so this point is well outside. It
    // still gets the release because it holds the pointer.
    Pointers::Move(0, {600, 600});
    Pointers::Up(0, {600, 600});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);

    // Pressed elsewhere and released over it: not a click either.
    Pointers::Down(0, {600, 600});
    Pointers::Up(0, {150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresPressesAndIsDrawnDimmed) {
    Frame();
    // The button's image is the only thing drawn, so vertex 0 carries its tint.
    const std::uint32_t normal = ui->drawList().vertices.at(0).rgba;
    button->interactable = false;
    Tap({150, 120});
    // A sum of zero shows that not even the press or the release is reported.
    EXPECT_EQ(clicks + downs + ups, 0);
    Frame();
    const std::uint32_t dimmed = ui->drawList().vertices.at(0).rgba;
    EXPECT_EQ(normal, UiDrawBuilder::PackColor(button->normalColor));
    EXPECT_EQ(dimmed, UiDrawBuilder::PackColor(button->disabledColor));
}

TEST_F(UiFixture, ADisabledButtonStillCoversWhatIsBeneath) {
    auto* below = PlaceWidget<Button>("Below", {0, 0}, {400, 400});
    // Lies over the middle of the larger button. The tap at (150, 150) hits it and is swallowed;
    // the one at (50, 50) misses it and reaches the button beneath.
    PlaceWidget<Button>("Disabled", {100, 100}, {100, 100})->interactable = false;
    int belowClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    Tap({150, 150});
    EXPECT_EQ(belowClicks, 0);
    Tap({50, 50});
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheSceneBoundHandler) {
    // The handler name must be registered before Bind can look it up.
    Registry::Register<ClickCounter>("ClickCounter").Handler("Count", &ClickCounter::Count);
    auto* counter = world->CreateObject("Counter")->AddComponent<ClickCounter>();
    button->onClick.AddPersistent(Registry::Bind(*counter, "Count"));

    Tap({150, 120});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(clicks, 1);

    // Clears what AddListener added and leaves what AddPersistent added, so the second tap moves
    // only the counter.
    button->onClick.RemoveAllListeners();
    Tap({150, 120});
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AListenerMayRemoveListenersWhileTheClickRuns) {
    int later = 0;
    // Added before the counting listener, so the list is emptied, this running lambda included,
    // while one listener is still to come. A loop over the live list would skip that one or touch
    // freed memory.
    button->onClick.AddListener([this] { button->onClick.RemoveAllListeners(); });
    button->onClick.AddListener([&] { ++later; });
    Tap({150, 120});
    EXPECT_EQ(later, 1);  // this click still reaches everyone
    Tap({150, 120});
    EXPECT_EQ(later, 1);
}

// A held run button hidden under the finger must not leave the player running: the
// button lets go at once (onUp, no click), and the finger's later release adds nothing.
TEST_F(UiFixture, AHeldButtonThatIsHiddenOrDisabledLetsGoOnce) {
    // hide takes the held button away and show brings it back, so that the release lands on a
    // working button.
    struct Case {
        const char* what;
        std::function<void(Button&)> hide, show;
    };
    const Case cases[] = {
        {"its object hidden", [](Button& b) { b.gameObject().SetActive(false); },
         [](Button& b) { b.gameObject().SetActive(true); }},
        {"its parent hidden", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); },
         [](Button& b) { b.transform().parent()->gameObject().SetActive(true); }},
        {"the button disabled", [](Button& b) { b.SetEnabled(false); }, [](Button& b) { b.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        // A fresh holder for each case, which the second case hides in place of the button. It
        // fills the screen, so the button's position is the same on the screen as in the holder.
        GameObject* holder = Place("Holder", {0, 0}, {1280, 720});
        auto* button = PlaceWidget<Button>("RunButton", {100, 100}, {200, 80}, holder);
        int ups = 0, clicks = 0;
        button->onUp.AddListener([&] { ++ups; });
        button->onClick.AddListener([&] { ++clicks; });
        Pointers::Down(3, {150, 120});
        ASSERT_TRUE(button->pressed()) << c.what;
        c.hide(*button);
        // Checked before any frame: letting go is part of hiding and does not wait for the next
        // update.
        EXPECT_EQ(ups, 1) << c.what << ": let go when hidden";
        EXPECT_FALSE(button->pressed()) << c.what;
        Frame();
        // Shown again under the finger before the release, so only the dropped press, not an
        // invisible button, can explain the missing click.
        c.show(*button);
        Pointers::Up(3, {150, 120});
        EXPECT_EQ(ups, 1) << c.what << ": the finger's release adds nothing";
        EXPECT_EQ(clicks, 0) << c.what;
        Frame();
        // The listeners refer to this round's counters, and a leftover button would lie in the
        // same place as the next one.
        world->Destroy(holder);
        Frame();
    }
}

TEST_F(ButtonTest, ADestroyedHeldButtonTellsNoOne) {
    Pointers::Down(3, {150, 120});
    // Unlike hiding, destroying reports no onUp. The finger is still down on the removed button,
    // and its release must find nothing to call.
    world->Destroy(&button->gameObject());
    Frame();
    Pointers::Up(3, {150, 120});
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 0);
}

struct SliderCase {
    const char* what;
    float min, max, set, expected;
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.what; }

class SliderClampTest : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderClampTest, KeepsTheValueInItsRange) {
    const SliderCase& c = GetParam();
    auto* s = PlaceWidget<Slider>("Slider", {0, 0}, {100, 20});
    // The range is set before the value, since SetValue clamps to the range in force at the time.
    s->SetMaxValue(c.max);
    s->SetMinValue(c.min);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.what;
}

// NaN needs its own case: comparisons with it are false, so plain clamping would let it through.
// The slider keeps the 0 it had.
INSTANTIATE_TEST_SUITE_P(Values, SliderClampTest,
                         ::testing::Values(SliderCase{"inside", 0, 40, 12.5f, 12.5f},
                                           SliderCase{"above the top", 0, 40, 55, 40},
                                           SliderCase{"below the bottom", 0.5f, 40, 0, 0.5f},
                                           SliderCase{"not a number is ignored", 0, 1, NAN, 0}));

TEST_F(UiFixture, SliderClampsWhenItsRangeShrinksAndReportsChanges) {
    auto* s = PlaceWidget<Slider>("Slider", {0, 0}, {100, 20});
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetMaxValue(40);
    s->SetValue(30);
    // Shrinking the range pulls 30 down to 2.3 and reports it once. A minimum of 3 then lies above
    // the maximum, so the maximum is raised to 3 and the value follows, again with one event.
    s->SetMaxValue(2.3f);
    EXPECT_FLOAT_EQ(s->value(), 2.3f);
    s->SetMinValue(3);
    EXPECT_FLOAT_EQ(s->value(), 3);
    EXPECT_FLOAT_EQ(s->maxValue(), 3);
    s->SetValue(3);  // unchanged: no event
    EXPECT_EQ(seen, (std::vector<float>{30, 2.3f, 3}));
}

TEST_F(UiFixture, DraggingTheSliderSetsItsValueFromThePointer) {
    auto* s = PlaceWidget<Slider>("Volume", {100, 100}, {400, 20});
    s->SetMaxValue(40);
    // The value is the pointer's share of the width times the range: (200 - 100) / 400 × 40 = 10.
    // At 400 it is 30, and at 900, past the right end, it stops at 40.
    Pointers::Down(0, {200, 110});
    EXPECT_NEAR(s->value(), 10, 1e-4);
    Pointers::Move(0, {400, 300});  // off the bar: the pointer stays with the slider
    EXPECT_NEAR(s->value(), 30, 1e-4);
    Pointers::Move(0, {900, 110});
    EXPECT_FLOAT_EQ(s->value(), 40);
    Pointers::Up(0, {900, 110});
    s->interactable = false;
    // On an enabled slider this press at the left end would set 0.
    Pointers::Down(0, {100, 110});
    EXPECT_FLOAT_EQ(s->value(), 40);
}

TEST_F(UiFixture, ToggleFlipsOnAClickAndReportsIt) {
    auto* t = PlaceWidget<Toggle>("Mute", {0, 0}, {40, 40});
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Tap({20, 20});
    EXPECT_TRUE(t->isOn());
    Tap({20, 20});
    t->SetIsOn(false);  // already off: no event
    // Disabled while off, so a tap that got through would show both in isOn and as a third event.
    t->interactable = false;
    Tap({20, 20});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Area covered by the triangles of the draw list.
float DrawnArea(const UiDrawList& list) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const auto& a = list.vertices[list.indices[i]];
        const auto& b = list.vertices[list.indices[i + 1]];
        const auto& c = list.vertices[list.indices[i + 2]];
        // Half the cross product of two edges. fabs makes the winding irrelevant, and overlapping
        // triangles count twice, so a shape drawn double would show.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

struct FillCase {
    Image::FillMethod method;
    float amount;
    float expectedArea;  // of a 200×100 image
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << "method " << c.method << " amount " << c.amount; }

class ImageFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, DrawsTheFilledPart) {
    auto* img = PlaceWidget<Image>("Bar", {0, 0}, {200, 100});
    img->fillMethod = GetParam().method;
    img->SetFillAmount(GetParam().amount);
    Frame();
    EXPECT_NEAR(DrawnArea(ui->drawList()), GetParam().expectedArea, 1.0f);
}

// Amounts beyond 0 to 1 are clamped, and None ignores the amount. A radial fill goes by angle, not
// area: at 0.8 the missing wedge is 72° from the vertical. It takes 2500 up to the corner at about
// 63.4° and some 875 down the side, so 20000 - 3375 = 16625 is left, not 16000.
INSTANTIATE_TEST_SUITE_P(Fill, ImageFillTest,
                         ::testing::Values(FillCase{Image::None, 0.3f, 20000}, FillCase{Image::Horizontal, 0.5f, 10000},
                                           FillCase{Image::Horizontal, 1.7f, 20000}, FillCase{Image::Horizontal, -1, 0},
                                           FillCase{Image::Radial360, 0.25f, 5000},
                                           FillCase{Image::Radial360, 0.5f, 10000},
                                           FillCase{Image::Radial360, 0.8f, 16625},
                                           FillCase{Image::Radial360, 1, 20000}));

TEST_F(UiFixture, ImageClampsItsFillAmount) {
    auto* img = PlaceWidget<Image>("Progress", {0, 0}, {10, 10});
    // The amount is clamped when set, so the getter never returns the 1.15 passed in.
    img->SetFillAmount(1.15f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace qh::test
