#include <cmath>
#include "content/hud/HudBuilder.h"

#include <string>

#include "content/hud/HudTexts.h"
#include "content/hud/MinimapHud.h"
#include "content/text/Translated.h"
#include "content/hud/HudWiring.h"
#include "content/level/LevelScenes.h"
#include "flow/LevelBackKey.h"
#include "flow/LevelAdPause.h"
#include "flow/UIControls.h"
#include "input/ControlType.h"
#include "input/ControlTypeScript.h"
#include "input/HudKeys.h"
#include "input/SwipeHint.h"
#include "input/InputNames.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/UiRect.h"

namespace qh {
namespace {

// The layout, in pixels of the 1280×720 reference screen. Each box is kept at the same
// distance from the screen corner (or edge) it is anchored to, so on a wider phone the
// controls stay under the thumbs. Left thumb: movement; right thumb: action buttons over
// the look area; top: status on the left, menus on the right, below the ad banner's
// strip (480×75 over the middle of the top edge).
constexpr Rect kStaminaBar{24, 24, 320, 40};
constexpr Rect kFoodCounter{24, 76, 170, 52};
constexpr Rect kKeyIndicator{206, 76, 120, 52};
constexpr Rect kItemIndicator{338, 76, 120, 52};
constexpr Rect kTasksButton{796, 92, 140, 64};
constexpr Rect kHelpButton{948, 92, 140, 64};
constexpr Rect kOptionsButton{1100, 92, 156, 64};
constexpr Rect kIntroBanner{340, 150, 420, 96};
constexpr Rect kCrosshair{634, 354, 12, 12};
constexpr Rect kThrowPowerBar{520, 430, 240, 30};
constexpr Rect kSwipeArea{0, 150, 480, 570};
constexpr Rect kSwipeHint{90, 470, 300, 100};  // a faint box in the swipe area until it is first used
// The fixed stick is drawn as its knob (the box) inside a ring of the knob's half size
// plus its range: 75 + 90 around the centre (178, 542) reaches 50..305 across.
constexpr Rect kJoystick{103, 467, 150, 150};
constexpr float kJoystickRange = 90.0f;
constexpr Rect kLookArea{640, 110, 640, 610};
// Action buttons, bottom right: two large ones, three rows of context buttons above.
// RUN, JUMP and the context buttons share one grid: columns as wide as RUN and JUMP, rows
// of context buttons stacked above them, one gutter between every two.
constexpr float kGutter = 12, kColW = 156, kSlotH = 96;
constexpr float kCol0 = 1100, kCol1 = kCol0 - kColW - kGutter, kCol2 = kCol1 - kColW - kGutter;
constexpr float kRunRow = 536;
constexpr float kRow0 = kRunRow - kGutter - kSlotH, kRow1 = kRow0 - kGutter - kSlotH, kRow2 = kRow1 - kGutter - kSlotH;
constexpr Rect kJumpButton{kCol0, kRunRow, kColW, kColW};
constexpr Rect kRunButton{kCol1, kRunRow, kColW, kColW};
constexpr Rect kDropButton{kCol0, kRow0, kColW, kSlotH};
constexpr Rect kPickUpButton{kCol1, kRow0, kColW, kSlotH};
constexpr Rect kEatButton{kCol2, kRow0, kColW, kSlotH};
constexpr Rect kDoorButton{kCol0, kRow1, kColW, kSlotH};
constexpr Rect kLockButton{kCol1, kRow1, kColW, kSlotH};
constexpr Rect kHideButton{kCol2, kRow1, kColW, kSlotH};
constexpr Rect kLeaveHidingButton{kCol0, kRow2, kColW, kSlotH};
constexpr Rect kActivateButton{kCol1, kRow2, kColW, kSlotH};
constexpr Rect kDeactivateButton{kCol2, kRow2, kColW, kSlotH};

constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kCenter{0.5f, 0.5f}, kLeft{0, 0.5f}, kBottomLeft{0, 1},
    kBottomRight{1, 1}, kRight{1, 0.5f};

constexpr Vec4 kPanel{0.05f, 0.06f, 0.08f, 0.72f};
constexpr Vec4 kButtonFace{0.10f, 0.11f, 0.14f, 0.70f};
constexpr Vec4 kAccent{0.95f, 0.75f, 0.30f, 1.0f};
constexpr Vec4 kHintPanel{0.05f, 0.06f, 0.08f, 0.55f};
constexpr Vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Vec4 kWindowPanel{0.05f, 0.06f, 0.08f, 1.0f};  // opaque: HUD text must not show through
constexpr Vec4 kWhite{1.0f};
constexpr float kLabelSize = 28, kTitleSize = 34, kBodySize = 26;

// Places o so that at the reference size it covers `box`, held at `anchor` of its parent.
UiRect* Place(GameObject* o, Vec2 anchor, Rect box, Vec2 parentSize) {
    auto* r = o->AddComponent<UiRect>();
    const Vec2 pivot = box.min() + anchor * box.size();
    r->SetAnchored(anchor, pivot - anchor * parentSize, box.size());
    return r;
}

constexpr Vec2 kScreen{Canvas::kReferenceWidth, Canvas::kReferenceHeight};

// An object covering `box` of a parent of the given size (the screen unless told).
GameObject* Node(World& w, const char* name, GameObject* parent, Vec2 anchor, Rect box, Vec2 parentSize = kScreen) {
    GameObject* o = w.CreateObject(name, parent);
    Place(o, anchor, box, parentSize);
    return o;
}

// A group that covers its parent and only gathers children (shown and hidden together).
GameObject* Group(World& w, const char* name, GameObject* parent) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->SetStretched();
    return o;
}

// A label in the ten languages; it shows the stored one each time it is shown.
Text* Label(World& w, const char* name, GameObject* parent, const Translations& text, float size,
            Text::Align align = Text::Center, float inset = 8) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->SetStretched(inset, 0, inset, 0);
    auto* t = o->AddComponent<Text>();
    t->fontSize = size;
    t->color = kWhite;
    t->align = align;
    t->shrinkToFit = true;  // a longer language must not spill out of its box
    Translate(*o, text);
    return t;
}

// The level's task in every language, or the general one when the level gives none.
Translations TaskTexts() {
    const LevelData* level = ActiveLevel();
    if (!level || level->Text("task", 0).empty()) return HudText("tasksDefault");
    Translations task;
    for (int i = 0; i < kLanguageCount; ++i) task[static_cast<std::size_t>(i)] = level->Text("task", i);
    return task;
}

Image* Panel(GameObject* o, Vec4 color = kPanel) {
    auto* img = o->AddComponent<Image>();
    img->color = color;
    return img;
}

// A button with a dark face and a white label; the label is its last child.
Button* MakeButton(World& w, const char* name, GameObject* parent, Vec2 anchor, Rect box, const Translations& label,
                   Vec2 parentSize = kScreen, GameObject** markOut = nullptr) {
    GameObject* o = Node(w, name, parent, anchor, box, parentSize);
    Panel(o, kButtonFace);
    auto* b = o->AddComponent<Button>();
    if (markOut) {  // the selection mark: first child, a bar along the bottom edge
        GameObject* mark = w.CreateObject(std::string(name) + "Mark", o);
        auto* r = mark->AddComponent<UiRect>();
        r->anchorMin = {0.0f, 1.0f};
        r->anchorMax = {1.0f, 1.0f};
        r->pivot = {0.5f, 1.0f};
        r->sizeDelta = {-16.0f, 6.0f};
        r->anchoredPosition = {0.0f, -6.0f};
        mark->AddComponent<Image>()->color = kAccent;
        *markOut = mark;
    }
    Label(w, (std::string(name) + "Label").c_str(), o, label, kLabelSize);
    return b;
}

// A full-screen dimmer that takes every touch, holding a centred panel with a title.
GameObject* Window(World& w, const char* name, GameObject* canvas, Vec2 size, const Translations& title,
                   GameObject** panelOut) {
    GameObject* o = Group(w, name, canvas);
    Panel(o, kDim);
    GameObject* panel = w.CreateObject(std::string(name) + "Panel", o);
    panel->AddComponent<UiRect>()->SetAnchored(kCenter, {0, 0}, size);
    Panel(panel, kWindowPanel);
    GameObject* head = Node(w, (std::string(name) + "Title").c_str(), panel, kTop, {0, 16, size.x, 56}, size);
    Label(w, (std::string(name) + "TitleText").c_str(), head, title, kTitleSize);
    *panelOut = panel;
    return o;
}

// A slider row of the options window: a label on the left, the slider on the right.
Slider* OptionRow(World& w, const char* name, GameObject* panel, float y, const Translations& label, float max) {
    GameObject* row = Node(w, (std::string(name) + "Row").c_str(), panel, kTopLeft, {32, y, 576, 56});
    GameObject* cap = Node(w, (std::string(name) + "Caption").c_str(), row, kLeft, {0, 0, 200, 56}, {576, 56});
    Label(w, (std::string(name) + "Text").c_str(), cap, label, kLabelSize, Text::Left, 0);
    auto* s = Node(w, name, row, kRight, {216, 12, 360, 32}, {576, 56})->AddComponent<Slider>();
    s->SetMaxValue(max);
    return s;
}

void BuildStatus(World& w, GameObject* canvas, UIControls& ui) {
    GameObject* bar = Node(w, "staminaBar", canvas, kTopLeft, kStaminaBar);
    Panel(bar);
    GameObject* cap = Node(w, "staminaCaption", bar, kLeft, {0, 0, 130, 40}, kStaminaBar.size());
    Label(w, "staminaText", cap, HudText("stamina"), kBodySize, Text::Left, 10);
    GameObject* track = Node(w, "staminaSlider", bar, kRight, {130, 10, 180, 20}, kStaminaBar.size());
    ui.staminaSlider = track->AddComponent<Slider>();
    ui.staminaSlider->interactable = false;
    ui.staminaSlider->showHandle = false;
    ui.staminaSlider->fillColor = kAccent;
    ui.staminaSlider->SetValueWithoutNotify(1.0f);
    ui.staminaBar = bar;

    GameObject* food = Node(w, "hudElement6", canvas, kTopLeft, kFoodCounter);
    Panel(food);
    GameObject* foodCap = Node(w, "foodCaption", food, kLeft, {0, 0, 100, 52}, kFoodCounter.size());
    Label(w, "foodText", foodCap, HudText("food"), kBodySize, Text::Left, 10);
    GameObject* count = Node(w, "foodCountText", food, kRight, {100, 0, 70, 52}, kFoodCounter.size());
    ui.foodCountText = count->AddComponent<Text>();
    ui.foodCountText->fontSize = kTitleSize;
    ui.foodCountText->color = kAccent;
    ui.hudElement6 = food;

    GameObject* key = Node(w, "keyIndicator", canvas, kTopLeft, kKeyIndicator);
    Panel(key);
    Label(w, "keyText", key, HudText("key"), kLabelSize)->color = kAccent;
    ui.keyIndicator = key;
    GameObject* item = Node(w, "itemIndicator", canvas, kTopLeft, kItemIndicator);
    Panel(item);
    Label(w, "itemText", item, HudText("item"), kLabelSize)->color = kAccent;
    ui.itemIndicator = item;

    GameObject* banner = Node(w, "shortLivedObject", canvas, kTop, kIntroBanner);
    Panel(banner)->raycastTarget = false;
    const Translations task = TaskTexts();
    Label(w, "shortLivedText", banner, task, kBodySize, Text::Center, 16);
    ui.shortLivedObject = banner;

    GameObject* cross = Node(w, "hudElement5", canvas, kCenter, kCrosshair);
    auto* dot = Panel(cross, {1.0f, 1.0f, 1.0f, 0.0f});
    dot->fillMethod = Image::Radial360;
    dot->raycastTarget = false;
    // A hollow ring of dots, so a small thing far down the aim still shows in its middle.
    constexpr int kRingDots = 12;
    for (int i = 0; i < kRingDots; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / kRingDots;
        const Rect at{kCrosshair.width / 2 - 1 + 4.5f * std::cos(a), kCrosshair.height / 2 - 1 + 4.5f * std::sin(a), 2,
                      2};
        Panel(Node(w, "AimRingDot", cross, kTopLeft, at, Vec2{kCrosshair.width, kCrosshair.height}),
              {1.0f, 1.0f, 1.0f, 0.85f})
            ->raycastTarget = false;
    }
    ui.hudElement5 = cross;

    GameObject* throwBar = Node(w, "throwPowerSlider", canvas, kCenter, kThrowPowerBar);
    ui.throwPowerSlider = throwBar->AddComponent<Slider>();
    ui.throwPowerSlider->interactable = false;
    ui.throwPowerSlider->showHandle = false;
    ui.throwPowerSlider->fillColor = kAccent;
    throwBar->SetActive(false);  // shown by the player while a throw charges
}

void BuildMenuButtons(World& w, GameObject* canvas, UIControls& ui, HudMenuButtons& buttons) {
    GameObject* menus = Group(w, "hudElement4", canvas);
    buttons.tasks = MakeButton(w, "TasksButton", menus, kTopRight, kTasksButton, HudText("tasks"));
    buttons.help = MakeButton(w, "HelpButton", menus, kTopRight, kHelpButton, HudText("help"));
    buttons.options = MakeButton(w, "OptionsButton", menus, kTopRight, kOptionsButton, HudText("options"));
    ui.hudElement4 = menus;
}

Joystick* MoveStick(GameObject* o) {
    auto* stick = o->AddComponent<Joystick>();
    stick->horizontalAxisName = input::kHorizontal;
    stick->verticalAxisName = input::kVertical;
    return stick;
}

void LookPad(GameObject* o, InputProvider provider) {
    auto* pad = o->AddComponent<TouchPad>();
    pad->horizontalAxisName = input::kLookHorizontal;
    pad->verticalAxisName = input::kLookVertical;
    pad->provider = provider;
}

// The two control sets: swipe moves with a stick that appears under the thumb anywhere on
// the left and looks through the touch-control input; joystick moves with a fixed stick and
// looks through the cross-platform input. Built before the buttons, which lie above them.
void BuildMovement(World& w, GameObject* canvas, UIControls& ui, ControlTypeScript& selector) {
    GameObject* swipe = Group(w, "swipeControls", canvas);
    GameObject* swipeLook = Node(w, "LookArea", swipe, kBottomRight, kLookArea);
    LookPad(swipeLook, InputProvider::TouchControls);
    GameObject* swipeHolder = Group(w, "hudElement3", swipe);
    GameObject* area = Node(w, "SwipeArea", swipeHolder, kBottomLeft, kSwipeArea);
    auto* floating = MoveStick(area);
    floating->floating = true;
    floating->baseColor = {1.0f, 1.0f, 1.0f, 0.0f};
    GameObject* hint = Node(w, "SwipeHint", swipeHolder, kBottomLeft, kSwipeHint);
    Panel(hint, kHintPanel)->raycastTarget = false;  // the touches go to the area beneath
    Label(w, "SwipeHintText", hint, HudText("swipeHint"), kBodySize)->color = {1.0f, 1.0f, 1.0f, 0.6f};
    auto* fade = hint->AddComponent<SwipeHint>();
    fade->area = floating;
    fade->hint = hint;
    ui.hudElement3 = swipeHolder;

    GameObject* joystick = Group(w, "joystickControls", canvas);
    GameObject* stickLook = Node(w, "LookArea", joystick, kBottomRight, kLookArea);
    LookPad(stickLook, InputProvider::CrossPlatform);
    GameObject* stickHolder = Group(w, "joystickElement", joystick);
    GameObject* stick = Node(w, "Joystick", stickHolder, kBottomLeft, kJoystick);
    MoveStick(stick)->range = kJoystickRange;
    ui.joystickElement = stickHolder;

    selector.swipeControls = swipe;
    selector.joystickControls = joystick;
    // The level opens with the stored type's set, which the selector then applies again.
    const SettingsStore* store = SettingsStore::current();
    const auto type = store ? StoredControlType(*store) : ControlType::Swipe;
    swipe->SetActive(type == ControlType::Swipe);
    joystick->SetActive(type == ControlType::Joystick);
}

void BuildActionButtons(World& w, GameObject* canvas, UIControls& ui, HudPlayerButtons& buttons) {
    GameObject* jumpHolder = Group(w, "hudElement1", canvas);
    GameObject* jump = Node(w, "JumpButton", jumpHolder, kBottomRight, kJumpButton);
    Panel(jump, kButtonFace);
    jump->AddComponent<TouchButton>()->buttonName = input::kJump;
    Label(w, "JumpButtonLabel", jump, HudText("jump"), kLabelSize);
    ui.hudElement1 = jumpHolder;

    GameObject* runHolder = Group(w, "hudElement2", canvas);
    buttons.run = MakeButton(w, "RunButton", runHolder, kBottomRight, kRunButton, HudText("run"));
    ui.hudElement2 = runHolder;

    ui.dropButton = buttons.drop = MakeButton(w, "dropButton", canvas, kBottomRight, kDropButton, HudText("drop"));
    ui.pickUpButton = buttons.pickUp =
        MakeButton(w, "pickUpButton", canvas, kBottomRight, kPickUpButton, HudText("pickUp"));
    buttons.eat = MakeButton(w, "eatButton", canvas, kBottomRight, kEatButton, HudText("eat"));
    ui.eatButton = &buttons.eat->gameObject();

    buttons.door = MakeButton(w, "doorButtonHolder", canvas, kBottomRight, kDoorButton, HudText("door"));
    ui.doorButtonHolder = &buttons.door->gameObject();
    buttons.lock = MakeButton(w, "lockButtonHolder", canvas, kBottomRight, kLockButton, HudText("unlock"));
    ui.lockButtonHolder = &buttons.lock->gameObject();
    buttons.hide = MakeButton(w, "hideButton", canvas, kBottomRight, kHideButton, HudText("hide"));
    ui.hideButton = &buttons.hide->gameObject();
    buttons.leaveHiding =
        MakeButton(w, "leaveHidingButton", canvas, kBottomRight, kLeaveHidingButton, HudText("leaveHiding"));
    ui.leaveHidingButton = &buttons.leaveHiding->gameObject();
    buttons.activate = MakeButton(w, "activateButton", canvas, kBottomRight, kActivateButton, HudText("activate"));
    ui.activateButton = &buttons.activate->gameObject();
    buttons.deactivate =
        MakeButton(w, "deactivateButton", canvas, kBottomRight, kDeactivateButton, HudText("deactivate"));
    ui.deactivateButton = &buttons.deactivate->gameObject();
}

constexpr Vec2 kOptionsSize{640, 560}, kTextWindowSize{720, 460}, kEndWindowSize{560, 260};

void BuildOptionsWindow(World& w, GameObject* canvas, UIControls& ui, ControlTypeScript& selector,
                        HudMenuButtons& buttons) {
    GameObject* panel = nullptr;
    ui.optionsWindow = Window(w, "optionsWindow", canvas, kOptionsSize, HudText("optionsTitle"), &panel);
    ui.sensitivitySlider = OptionRow(w, "sensitivitySlider", panel, 88, HudText("sensitivity"), 40.0f);
    ui.soundVolumeSlider = OptionRow(w, "soundVolumeSlider", panel, 156, HudText("sound"), 1.0f);
    ui.musicVolumeSlider = OptionRow(w, "musicVolumeSlider", panel, 224, HudText("music"), 1.0f);

    GameObject* row = Node(w, "controlTypeRow", panel, kTopLeft, {32, 296, 576, 72});
    GameObject* cap = Node(w, "controlTypeCaption", row, kLeft, {0, 8, 200, 56}, {576, 72});
    Label(w, "controlTypeText", cap, HudText("controls"), kLabelSize, Text::Left, 0);
    GameObject* swipeMark = nullptr;
    GameObject* stickMark = nullptr;
    GameObject* choices = Node(w, "controlTypeChoices", row, kRight, {216, 0, 360, 72}, {576, 72});
    selector.swipeButton =
        MakeButton(w, "swipeButton", choices, kLeft, {0, 0, 172, 72}, HudText("swipe"), {360, 72}, &swipeMark);
    selector.joystickButton =
        MakeButton(w, "joystickButton", choices, kRight, {188, 0, 172, 72}, HudText("joystick"), {360, 72}, &stickMark);
    // The chosen type cannot be pressed again; it reads as chosen (lit, with its mark), not greyed out.
    for (Button* b : {selector.swipeButton, selector.joystickButton}) b->disabledColor = {1.0f, 0.85f, 0.5f, 1.0f};

    buttons.optionsMenu =
        MakeButton(w, "OptionsMenuButton", panel, kBottomLeft, {32, 456, 180, 72}, HudText("menu"), kOptionsSize);
    buttons.rate = MakeButton(w, "RateButton", panel, kBottomLeft, {230, 456, 180, 72}, HudText("rate"), kOptionsSize);
    buttons.closeOptions =
        MakeButton(w, "CloseOptionsButton", panel, kBottomRight, {428, 456, 180, 72}, HudText("close"), kOptionsSize);
}

GameObject* TextWindow(World& w, const char* name, GameObject* canvas, const Translations& title,
                       const Translations& body, const char* closeName, const Translations& closeLabel,
                       Button*& close) {
    GameObject* panel = nullptr;
    GameObject* window = Window(w, name, canvas, kTextWindowSize, title, &panel);
    GameObject* bodyBox = Node(w, (std::string(name) + "Body").c_str(), panel, kTopLeft, {32, 84, 656, 260});
    Label(w, (std::string(name) + "Text").c_str(), bodyBox, body, kBodySize, Text::Left, 0);
    close = MakeButton(w, closeName, panel, kBottomRight, {508, 364, 180, 72}, closeLabel, kTextWindowSize);
    return window;
}

// What happened, in a line or two between the end window's title and its buttons.
void EndWindowBody(World& w, const char* name, GameObject* panel, const Translations& text) {
    GameObject* box = Node(w, (std::string(name) + "Box").c_str(), panel, kTopLeft, {32, 76, 496, 72}, kEndWindowSize);
    Label(w, name, box, text, kBodySize, Text::Center, 0);
}

void BuildWindows(World& w, GameObject* canvas, UIControls& ui, ControlTypeScript& selector, HudMenuButtons& buttons) {
    BuildOptionsWindow(w, canvas, ui, selector, buttons);
    ui.helpWindow = TextWindow(w, "helpWindow", canvas, HudText("helpTitle"), HudText("helpBody"), "CloseHelpButton",
                               HudText("close"), buttons.closeHelp);
    const Translations task = TaskTexts();
    ui.tasksWindow = TextWindow(w, "tasksWindow", canvas, HudText("tasksTitle"), task, "CloseTasksButton",
                                HudText("close"), buttons.closeTasks);

    GameObject* panel = nullptr;
    ui.winWindow = Window(w, "winWindow", canvas, kEndWindowSize, HudText("winTitle"), &panel);
    EndWindowBody(w, "winText", panel, HudText("winBody"));
    buttons.winMenu =
        MakeButton(w, "WinMenuButton", panel, kBottomLeft, {32, 156, 230, 72}, HudText("menu"), kEndWindowSize);
    buttons.continueGame =
        MakeButton(w, "ContinueButton", panel, kBottomRight, {298, 156, 230, 72}, HudText("continue"), kEndWindowSize);
    ui.gameOverWindow = Window(w, "gameOverWindow", canvas, kEndWindowSize, HudText("gameOverTitle"), &panel);
    EndWindowBody(w, "gameOverText", panel, HudText("gameOverBody"));
    buttons.gameOverMenu =
        MakeButton(w, "GameOverMenuButton", panel, kBottomLeft, {32, 156, 230, 72}, HudText("menu"), kEndWindowSize);
    buttons.restart =
        MakeButton(w, "RestartButton", panel, kBottomRight, {298, 156, 230, 72}, HudText("restart"), kEndWindowSize);
}

}  // namespace

GameObject* BuildHud(World& world) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* ui = canvas->AddComponent<UIControls>();
    auto* selector = canvas->AddComponent<ControlTypeScript>();
    canvas->AddComponent<LevelAdPause>();
    canvas->AddComponent<LevelBackKey>()->ui = ui;
    canvas->AddComponent<HudKeys>();

    // Creation order is drawing order: touch areas at the bottom, windows on top.
    HudPlayerButtons playerButtons;
    HudMenuButtons menuButtons;
    BuildMovement(world, canvas, *ui, *selector);
    BuildStatus(world, canvas, *ui);
    BuildMenuButtons(world, canvas, *ui, menuButtons);
    BuildActionButtons(world, canvas, *ui, playerButtons);
    BuildMinimapHud(world, canvas);
    BuildWindows(world, canvas, *ui, *selector, menuButtons);
    WirePlayerButtons(playerButtons, *ui);
    WireMenuButtons(menuButtons, *ui);
    return canvas;
}

}  // namespace qh
