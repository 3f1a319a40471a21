/*
 * Checks the built HUD as a player meets it: its references and names, the rectangles of its
 * controls, their answer to touches, the legibility of its texts and the controls a headless run
 * lists as visible. The geometry tests set a screen size, load the level, switch the context
 * controls on and run a frame before they read a rectangle. Rectangles are in screen pixels with y
 * growing downwards, so the bottom of the screen has the larger values. The last test starts the
 * game binary and reads its state document instead of using the fixture.
 */
#include "ads/ADManager.h"
#include <sstream>

#include "hud/HudFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiRect.h"

namespace qh::test {
namespace {

// Finds an object of the HUD by name, hidden ones included.
GameObject* Below(GameObject& root, const std::string& name) {
    // Depth first: a child's whole branch is searched before its next sibling, so of two objects
    // with one name the first in tree order is returned. The root's own name is not compared, and
    // null means that nothing below it matches.
    for (Transform* child : root.transform().children()) {
        if (child->gameObject().name == name) return &child->gameObject();
        if (GameObject* o = Below(child->gameObject(), name)) return o;
    }
    return nullptr;
}

TEST_F(HudTest, EveryReferenceOfTheInterfaceIsSetAndNamedAsItsField) {
    Load();
    GameObject* canvas = world->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<UIControls>(), ui);
    // Fields that hold a component are turned into that component's object, so one loop can
    // compare name and identity for the whole table.
    const std::pair<const char*, GameObject*> refs[] = {
        {"sensitivitySlider", &ui->sensitivitySlider->gameObject()},
        {"soundVolumeSlider", &ui->soundVolumeSlider->gameObject()},
        {"musicVolumeSlider", &ui->musicVolumeSlider->gameObject()},
        {"staminaSlider", &ui->staminaSlider->gameObject()},
        {"staminaBar", ui->staminaBar},
        {"throwPowerSlider", &ui->throwPowerSlider->gameObject()},
        {"optionsWindow", ui->optionsWindow},
        {"tasksWindow", ui->tasksWindow},
        {"helpWindow", ui->helpWindow},
        {"shortLivedObject", ui->shortLivedObject},
        {"hudElement1", ui->hudElement1},
        {"hudElement2", ui->hudElement2},
        {"hudElement3", ui->hudElement3},
        {"gameOverWindow", ui->gameOverWindow},
        {"winWindow", ui->winWindow},
        {"itemIndicator", ui->itemIndicator},
        {"eatButton", ui->eatButton},
        {"keyIndicator", ui->keyIndicator},
        {"lockButtonHolder", ui->lockButtonHolder},
        {"hideButton", ui->hideButton},
        {"leaveHidingButton", ui->leaveHidingButton},
        {"doorButtonHolder", ui->doorButtonHolder},
        {"pickUpButton", &ui->pickUpButton->gameObject()},
        {"dropButton", &ui->dropButton->gameObject()},
        {"activateButton", ui->activateButton},
        {"deactivateButton", ui->deactivateButton},
        {"hudElement4", ui->hudElement4},
        {"joystickElement", ui->joystickElement},
        {"hudElement5", ui->hudElement5},
        {"hudElement6", ui->hudElement6},
        {"foodCountText", &ui->foodCountText->gameObject()},
        {"swipeControls", selector->swipeControls},
        {"joystickControls", selector->joystickControls},
        {"swipeButton", &selector->swipeButton->gameObject()},
        {"joystickButton", &selector->joystickButton->gameObject()},
    };
    for (const auto& [field, object] : refs) {
        ASSERT_NE(object, nullptr) << field;
        EXPECT_EQ(object->name, field);
        // Searching by name must lead back to the very object the field holds. An earlier object
        // of the same name in the tree would be found instead and fail here.
        EXPECT_EQ(Below(*canvas, field), object) << field << " is the first object of that name";
    }
    // The holders carry the buttons that work the door or padlock in view.
    EXPECT_NE(ui->doorButtonHolder->GetComponent<Button>(), nullptr);
    EXPECT_NE(ui->lockButtonHolder->GetComponent<Button>(), nullptr);
    for (const char* name : {"RunButton", "JumpButton", "LookArea", "Joystick", "SwipeArea"})
        EXPECT_NE(Below(*canvas, name), nullptr) << name;

    // The player reads its bars and sliders through this interface.
    EXPECT_EQ(player->ui, ui);
    EXPECT_FALSE(Debug::Contains("no HUD text")) << "every text is in the table";
}

// The player's held buttons reach it through the HUD.
TEST_F(HudTest, HoldingTheRunButtonRunsThePlayer) {
    Load();
    GameObject* run = world->Find("RunButton");
    ASSERT_NE(run, nullptr);
    // The press goes in as a pointer at the drawn centre, not as a call on the button, so the
    // layout and the hit test take part as well.
    const Vec2 at = run->GetComponent<UiRect>()->screenRect().center();
    Pointers::Down(0, at);
    Frame();
    EXPECT_TRUE(player->state.runButtonHeld);
    Pointers::Up(0, at);
    Frame();
    EXPECT_FALSE(player->state.runButtonHeld);
}

// A screen size in pixels, not to be confused with Screen, the platform class that the tests
// resize.
struct Screen_ {
    int width, height;
};

// Where a control is drawn and touched: its box, or for the fixed stick the ring drawn
// around its knob.
Rect Extent(GameObject& o, float scale) {
    // A floating stick keeps this plain box; the ring below is worked out just for a stick with a
    // fixed place.
    Rect r = o.GetComponent<UiRect>()->screenRect();
    if (auto* stick = o.GetComponent<Joystick>(); stick && !stick->floating) {
        // The range is scaled from canvas units to pixels, while the box is in pixels already.
        // With a range of 100, a scale of 1.5 and a box of 120 x 120 the radius is 150 + 30 = 180,
        // so the result is a square of 360 x 360 around the box's centre.
        const float radius = stick->range * scale + std::min(r.width, r.height) * 0.25f;
        const Vec2 c = r.center();
        r = {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
    }
    return r;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: if a spans x
// 0 to 100 and b starts at x 100, b.x < a.xMax() is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

// Everything that can be on screen at once during play, with every context control shown.
constexpr const char* kPlayPieces[] = {
    "staminaBar",        "hudElement6",      "keyIndicator",     "itemIndicator",    "TasksButton",      "HelpButton",
    "OptionsButton",     "shortLivedObject", "hudElement5",      "throwPowerSlider", "JumpButton",       "RunButton",
    "dropButton",        "pickUpButton",     "eatButton",        "doorButtonHolder", "lockButtonHolder", "hideButton",
    "leaveHidingButton", "activateButton",   "deactivateButton", "Minimap"};

// Each pass loads the level afresh for one screen size and one control type, then compares the
// controls pair by pair. Both settings are made before Load, so the level starts up with them.
TEST_F(HudTest, NoControlOverlapsAnotherForEitherControlTypeOnCommonScreens) {
    const auto& pieces = kPlayPieces;
    for (const Screen_ screen :
         {Screen_{1280, 720}, Screen_{2400, 1080}, Screen_{1600, 720}, Screen_{1024, 768}, Screen_{720, 1280}})
        for (const int type : {0, 1}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " type " +
                         std::to_string(type));
            Screen::SetSize(screen.width, screen.height);
            store->SetInt("ContrType", type);
            Load();
            // Long enough for the selector's switch to finish, so that the chosen control set is
            // visible below, and short of the six seconds after which shortLivedObject is gone: it
            // is one of the pieces and must still be found.
            Run(2.5f);
            GameObject* canvas = world->Find("Canvas");
            const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
            std::vector<std::pair<std::string, Rect>> shown;
            for (const char* name : pieces) {
                GameObject* o = Below(*canvas, name);
                ASSERT_NE(o, nullptr) << name;
                o->SetActive(true);
            }
            Frame();  // the UI lays out what is now shown
            for (const char* name : pieces) shown.emplace_back(name, Extent(*Below(*canvas, name), scale));
            const char* stick = type == 1 ? "Joystick" : "SwipeArea";
            ASSERT_TRUE(IsVisible(stick));
            // Type 1 adds the joystick to the overlap check. The swipe area of type 0 is left out
            // of it and is tested further down for its place on the screen and against the look
            // area.
            if (type == 1) shown.emplace_back(stick, Extent(*world->Find(stick), scale));
            // The ad banner's strip lies over the HUD: nothing of it may be under the strip.
            ADManager::instance->ShowBanner();
            Frame(3);
            GameObject* banner = world->Find("AdBanner");
            ASSERT_NE(banner, nullptr) << "the banner is up";
            shown.emplace_back("AdBanner", banner->GetComponent<UiRect>()->screenRect());

            const Rect screenRect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
            for (size_t i = 0; i < shown.size(); ++i) {
                const Rect& a = shown[i].second;
                // A control may touch the edge of the screen, but there is no tolerance for going
                // past it.
                EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= screenRect.width && a.yMax() <= screenRect.height)
                    << shown[i].first << " leaves the screen: " << Describe(a);
                // Starting after i compares each pair once and keeps a rectangle from being
                // compared with itself.
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Overlap(a, shown[j].second)) << shown[i].first << " " << Describe(a) << " overlaps "
                                                              << shown[j].first << " " << Describe(shown[j].second);
            }

            // RUN, JUMP and the context buttons sit on one grid: RUN's and JUMP's columns
            // and gutter, rows stacked above them at one height with the same gutter.
            const Rect jump = Extent(*world->Find("JumpButton"), scale), run = Extent(*world->Find("RunButton"), scale);
            // The pitch runs from one column's left edge to the next, the gutter is the empty
            // space between them. With RUN at x 1000 and 120 wide and JUMP at x 1140, the pitch is
            // 140 and the gutter 20.
            const float pitch = jump.x - run.x, gutter = jump.x - run.xMax();
            EXPECT_NEAR(run.width, jump.width, 1.0f);
            EXPECT_NEAR(run.y, jump.y, 1.0f);
            EXPECT_GT(gutter, 0.0f);
            // The context buttons need not be as tall as RUN, so the row height is taken from one
            // of them and the others are held to it.
            const float rowHeight = Extent(*Below(*canvas, "dropButton"), scale).height;
            for (const char* name : {"dropButton", "pickUpButton", "eatButton", "doorButtonHolder", "lockButtonHolder",
                                     "hideButton", "leaveHidingButton", "activateButton", "deactivateButton"}) {
                SCOPED_TRACE(name);
                const Rect b = Extent(*Below(*canvas, name), scale);
                EXPECT_NEAR(b.width, run.width, 1.0f);
                EXPECT_NEAR(b.height, rowHeight, 1.0f);
                // Counts grid steps to the left of JUMP and upwards from RUN. With JUMP at x 1140
                // and a pitch of 140, a button at x 860 is in column 2. With rows 60 high and a
                // gutter of 20, a button whose top is 160 above RUN's is in row 2.
                const float column = (jump.x - b.x) / pitch, row = (run.y - b.y) / (rowHeight + gutter);
                // A button on the grid gives a whole number. Dividing by the pitch turns a
                // tolerance of 1.5 pixels into grid steps, about 0.011 at a pitch of 140.
                EXPECT_NEAR(column, std::round(column), 1.5f / pitch) << Describe(b);
                EXPECT_NEAR(row, std::round(row), 1.5f / (rowHeight + gutter)) << Describe(b);
                // Row 0 is that of RUN and JUMP themselves, so a context button has to be at least
                // one row higher.
                EXPECT_GE(std::round(row), 1.0f);
            }

            // Thumbs: movement in the bottom-left quarter, jump and run in the bottom-right one;
            // the look area covers the right half behind the buttons and stays off the stick.
            const Vec2 half(screen.width * 0.5f, screen.height * 0.5f);
            const Rect move = Extent(*world->Find(stick), scale);
            EXPECT_LT(move.center().x, half.x);
            EXPECT_GT(move.center().y, half.y);
            for (const char* name : {"JumpButton", "RunButton"}) {
                const Rect r = Extent(*world->Find(name), scale);
                EXPECT_GT(r.x, half.x) << name;
                EXPECT_GT(r.y, half.y) << name;
            }
            const Rect look = Extent(*world->Find("LookArea"), scale);
            // The left edge has a pixel of slack, the right edge must meet the screen's. That
            // holds for the portrait screen too, because its bars lie above and below the game and
            // leave the full width in use.
            EXPECT_GE(look.x, half.x - 1.0f);
            EXPECT_FLOAT_EQ(look.xMax(), static_cast<float>(screen.width));
            EXPECT_FALSE(Overlap(look, move));
        }
}

// A portrait screen shows the landscape layout scaled down between bars: every control has
// the place and shape it has at 1280×720, and a tap where a button is drawn presses it.
TEST_F(HudTest, APortraitScreenLetterboxesTheLandscapeLayoutAndTapsStillHitTheButtons) {
    // Returns the rectangles in the order of kPlayPieces, so two screens can be compared index by
    // index. The level of the last call stays loaded, and the taps further down rely on that being
    // the portrait one.
    auto layout = [&](int w, int h) {
        Screen::SetSize(w, h);
        Load();
        GameObject* canvas = world->Find("Canvas");
        for (const char* name : kPlayPieces) Below(*canvas, name)->SetActive(true);
        Frame();
        std::vector<Rect> rects;
        for (const char* name : kPlayPieces)
            rects.push_back(Below(*canvas, name)->GetComponent<UiRect>()->screenRect());
        return rects;
    };
    const std::vector<Rect> landscape = layout(1280, 720);
    const std::vector<Rect> portrait = layout(720, 1280);
    // The width decides the scale: 720 / 1280 = 0.5625. The game is then 405 pixels high, which
    // leaves 875 of the 1280 and so a bar of 437.5 above and below. A control at y 600 in
    // landscape lands at 437.5 + 337.5 = 775.
    const float scale = 720.0f / 1280.0f;
    const float top = (1280.0f - 720.0f * scale) * 0.5f;  // the bar above the game
    for (size_t i = 0; i < portrait.size(); ++i) {
        SCOPED_TRACE(kPlayPieces[i]);
        const Rect& p = portrait[i];
        const Rect& l = landscape[i];
        EXPECT_NEAR(p.x, l.x * scale, 1.0f);
        EXPECT_NEAR(p.y, top + l.y * scale, 1.0f);
        EXPECT_NEAR(p.width, l.width * scale, 1.0f);
        EXPECT_NEAR(p.height, l.height * scale, 1.0f);
        EXPECT_TRUE(p.x >= 0 && p.y >= top - 0.5f && p.xMax() <= 720.0f && p.yMax() <= 1280.0f - top + 0.5f)
            << Describe(p);
    }

    GameObject* canvas = world->Find("Canvas");
    int tapped = 0, downs = 0;
    for (size_t i = 0; i < portrait.size(); ++i) {
        GameObject* o = Below(*canvas, kPlayPieces[i]);
        auto* button = o->GetComponent<Button>();
        const auto* touch = o->GetComponent<TouchButton>();
        // A piece with neither component does not take presses in its own right, so it is not
        // tapped.
        if (!button && !touch) continue;
        SCOPED_TRACE(kPlayPieces[i]);
        // The level hides a context button with nothing in view, letting its press go at
        // once: the press is counted as it comes.
        downs = 0;
        // The listener stays on the button and counts through a reference, so downs is declared
        // outside the loop, where it outlives the frames run for later pieces.
        if (button) button->onDown.AddListener([&downs] { ++downs; });
        o->SetActive(true);
        const Vec2 at = portrait[i].center();
        Pointers::Down(0, at);
        Frame();
        // A Button is judged by the press event it raised, a TouchButton by being held at this
        // moment, so the check has to come before the release.
        EXPECT_TRUE(button ? downs == 1 : touch->held());
        Pointers::Up(0, at + Vec2(2000.0f));  // released away: nothing is clicked
        Frame();
        ++tapped;
    }
    EXPECT_GE(tapped, 8) << "the run, jump and context buttons are all tapped";
}

// Goes through the whole canvas, closed windows included, because the walk does not ask whether an
// object is active.
TEST_F(HudTest, EveryTextIsWhiteOrAccentOnADarkPanelAtAReadableSize) {
    Load();
    GameObject* canvas = world->Find("Canvas");
    int texts = 0;
    // Windows hide what is under them: their panels are opaque. The rest of the HUD lies
    // over the view, on see-through panels.
    const std::vector<GameObject*> windows{ui->optionsWindow, ui->helpWindow, ui->tasksWindow, ui->winWindow,
                                           ui->gameOverWindow};
    // Carries what is known from above down the tree: the nearest Image, whether a window is on
    // the path, and whether an opaque Image is. The values are passed by copy, so what one branch
    // finds does not reach its siblings.
    std::function<void(GameObject&, const Image*, bool, bool)> walk = [&](GameObject& o, const Image* under,
                                                                          bool inWindow, bool onOpaque) {
        // The object's own Image is taken up before its Text is checked, so a text that shares an
        // object with its panel is measured against that panel.
        if (const Image* img = o.GetComponent<Image>()) {
            under = img;
            onOpaque = onOpaque || img->color.a >= 1.0f;
        }
        inWindow = inWindow || std::find(windows.begin(), windows.end(), &o) != windows.end();
        if (const Text* t = o.GetComponent<Text>()) {
            ++texts;
            EXPECT_GE(t->fontSize, 26.0f) << o.name;
            EXPECT_LE(t->fontSize, 34.0f) << o.name;
            // Blue is left out so that a warm accent passes along with white. White gives 2.0 and
            // a yellow of 1.0 and 0.8 gives 1.8, while a mid grey of 0.5 gives 1.0 and fails.
            EXPECT_GT(t->color.r + t->color.g, 1.6f) << o.name << " is not light";
            ASSERT_NE(under, nullptr) << o.name << " has no panel behind it";
            EXPECT_LT(under->color.r + under->color.g + under->color.b, 0.6f) << o.name << "'s panel is not dark";
            EXPECT_GT(under->color.a, 0.5f) << o.name;
            if (inWindow) {
                // An opaque Image anywhere above is enough here, so a button inside a window may
                // have a see-through panel of its own, provided its alpha is above 0.5.
                EXPECT_TRUE(onOpaque) << o.name << "'s window panel lets the HUD show through";
            } else {
                EXPECT_LT(under->color.a, 1.0f) << o.name << "'s panel is not translucent";
            }
            if (t != ui->foodCountText) {
                EXPECT_FALSE(t->text.empty()) << o.name;
            }
        }
        for (Transform* c : o.transform().children()) walk(c->gameObject(), under, inWindow, onOpaque);
    };
    walk(*canvas, nullptr, false, false);
    // The lower bound keeps the test from passing on a canvas with few texts or none.
    EXPECT_GT(texts, 30);
}

// The state document a headless run writes lists the controls of the stored type.
TEST(HudRunTest, VisibleUiListsTheControlsOfEachControlType) {
    struct Case {
        const char* what;
        const char* settings;  // settings.json, or "" for none
        const char* script;    // or ""
        std::vector<std::string> present, absent;
    };
    const std::vector<std::string> always = {"Canvas",      "RunButton",     "JumpButton",
                                             "LookArea",    "OptionsButton", "HelpButton",
                                             "TasksButton", "hudElement6",   "foodCountText"};
    const Case cases[] = {
        {"empty store: swipe", "", "", {"swipeControls", "SwipeArea"}, {"joystickControls", "Joystick"}},
        {"stored joystick",
         R"({"ints": {"ContrType": 1}, "floats": {}})",
         "",
         {"joystickControls", "joystickElement", "Joystick"},
         {"swipeControls", "SwipeArea"}},
        {"joystick chosen by automation",
         "",
         R"([{"frame": 20, "invoke": "ControlTypeScript.ChooseJoystContr"}])",
         {"Joystick"},
         {"SwipeArea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> args = {"--data-dir", dir.str(), "--scene", "1", "--frames", "300"};
        // Dereferencing gives the first character, so the file is written just for a case that has
        // text for it. The script below works the same way, and its argument is added along with
        // its file.
        if (*c.settings) WriteFile(dir / "settings.json", c.settings);
        if (*c.script) {
            WriteFile(dir / "script.json", c.script);
            args.insert(args.end(), {"--script", (dir / "script.json").string()});
        }
        const GameRun run = RunGameBinary(dir, args);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const auto& visible = run.state["visibleUi"];
        auto has = [&](const std::string& n) { return std::find(visible.begin(), visible.end(), n) != visible.end(); };
        // The shared names have to be listed whichever control type is active; present and absent
        // then tell the two sets apart.
        for (const auto& n : always) EXPECT_TRUE(has(n)) << n;
        for (const auto& n : c.present) EXPECT_TRUE(has(n)) << n;
        for (const auto& n : c.absent) EXPECT_FALSE(has(n)) << n;
        // Both objects exist in the level but are hidden at start-up, so listing them would mean
        // that the document ignores the active state.
        EXPECT_FALSE(has("optionsWindow"));
        EXPECT_FALSE(has("pickUpButton"));
    }
}

}  // namespace
}  // namespace qh::test
