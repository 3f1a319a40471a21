/*
 * Builds the main menu as three layers on one canvas: the level selection at the bottom, the front
 * panel over it and the options window on top. Later children are drawn over earlier ones, so the
 * order of the build calls is the order of the layers. Clicks are bound to methods of one
 * MenuScript, which in turn receives pointers to the panels, buttons and controls it has to
 * change. ShowWhileHidden ties the level selection to the front panel that covers it.
 */
#include <string>

#include "ads/AdManagerObject.h"
#include "content/menu/MenuKit.h"
#include "content/scenes/FlowScenes.h"
#include "flow/MenuScript.h"
#include "flow/SceneExit.h"
#include "flow/SceneNames.h"
#include "flow/ShowWhileHidden.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qh {
namespace {

using namespace menu;

const Translations& T(const char* key) { return GameText("menu", key); }

// Each language's button names it in its own words, in index order.
constexpr const char* kLanguageNames[kLanguageCount] = {"English",  "Русский",         "Español",  "Português",
                                                        "Français", "Deutsch",         "Italiano", "Türkçe",
                                                        "Polski",   "Bahasa Indonesia"};

void BuildFrontPanel(World& w, GameObject* canvas, MenuScript& menu) {
    GameObject* panel = Cover(w, "generalMenu", canvas);
    Fill(panel, kBackground);  // opaque: it hides the level selection beneath it
    menu.generalMenu = panel;
    PlainWords(w, "TitleText", Box(w, "Title", panel, {0, -215}, {1000, 100}), "Quiet Halls", 80, kAccent);
    Words(w, "SubtitleText", Box(w, "Subtitle", panel, {0, -148}, {1000, 44}), T("subtitle"), 28, kSoftText);
    struct Entry {
        const char* name;
        const char* text;
        void (MenuScript::*handler)();
    };
    // The order here is the order on screen, from top to bottom. The second column is a key of the
    // menu texts.
    const Entry entries[] = {{"PlayButton", "play", &MenuScript::OpenStartGameWindow},
                             {"OptionsButton", "options", &MenuScript::OpenOptionsWindow},
                             {"RateButton", "rate", &MenuScript::VoteApp},
                             {"MoreGamesButton", "moreGames", &MenuScript::OtherApps},
                             {"QuitButton", "quit", &MenuScript::QuitGame}};
    // Positive y points down. Five buttons of height 70 at steps of 84 get the centres -68, 16,
    // 100, 184 and 268, with gaps of 14.
    float y = -68;
    for (const Entry& e : entries) {
        Button* b = MakeButton(w, e.name, panel, {0, y}, {420, 70}, Registry::Bind(menu, e.handler));
        Words(w, std::string(e.name) + "Label", &b->gameObject(), T(e.text), 32);
        y += 84;
    }
}

// Builds the grid of levels and returns the component that reveals it. The caller must still set
// its cover, because the front panel does not exist yet at this point.
ShowWhileHidden* BuildLevelSelection(World& w, GameObject* canvas, MenuScript& menu) {
    GameObject* holder = Cover(w, "levelSelection", canvas);
    // Holder and content are two objects on purpose: the revealing component sits on the holder,
    // which stays active, while the content below it is switched on and off.
    GameObject* content = Cover(w, "levelSelectionContent", holder);
    Words(w, "LevelsTitleText", Box(w, "LevelsTitle", content, {0, -245}, {1000, 70}), T("chooseLevel"), 48, kAccent);
    constexpr int kColumns = 5;
    for (int i = 0; i < scenes::LEVEL_COUNT; ++i) {
        // Fills rows of five from left to right. For i = 7 the column is 2 and the row 1, so
        // LevelButton8 lands at x = 0, y = -5.
        const float x = -360.0f + 180.0f * static_cast<float>(i % kColumns);
        const float y = -130.0f + 125.0f * static_cast<float>(i / kColumns);
        const std::string name = "LevelButton" + std::to_string(i + 1);
        // Levels count from 1, like the scene names "1", "2" and so on, so i + 1 is bound and not
        // the index.
        Button* b = MakeButton(w, name, content, {x, y}, {150, 110},
                               Registry::Bind(menu, &MenuScript::LoadLevel, i + 1), Mark::Unlock);
        PlainWords(w, name + "Label", &b->gameObject(), std::to_string(i + 1), 44);
        // Index i of levelButtons belongs to level i + 1, so the buttons must be pushed in level
        // order.
        menu.levelButtons.push_back(b);
    }
    Button* back = MakeButton(w, "LevelsBackButton", content, {-400, 245}, {300, 70},
                              Registry::Bind(menu, &MenuScript::OpenGeneralMenu));
    Words(w, "LevelsBackButtonLabel", &back->gameObject(), T("back"), 30);
    Button* options = MakeButton(w, "LevelsOptionsButton", content, {400, 245}, {300, 70},
                                 Registry::Bind(menu, &MenuScript::OpenOptionsWindow));
    Words(w, "LevelsOptionsButtonLabel", &options->gameObject(), T("options"), 30);
    auto* reveal = holder->AddComponent<ShowWhileHidden>();
    reveal->content = content;
    // Starts hidden, since the front panel covers it when the menu opens.
    content->SetActive(false);
    return reveal;
}

void BuildOptionsWindow(World& w, GameObject* canvas, MenuScript& menu) {
    GameObject* window = Cover(w, "optionsWindow", canvas);
    Fill(window, kDim);  // takes every touch meant for what lies beneath
    menu.optionsWindow = window;
    // Positions below are from the centre of this panel. With a height of 660 its edges are at
    // -330 and 330, so the title at -285 and the close button at 250 both fit inside.
    GameObject* panel = Box(w, "optionsWindowPanel", window, {0, 0}, {960, 660});
    Fill(panel, kPanel);
    Words(w, "OptionsTitleText", Box(w, "OptionsTitle", panel, {0, -285}, {900, 60}), T("optionsTitle"), 40, kAccent);

    Words(w, "MusicCaptionText", Box(w, "MusicCaption", panel, {-340, -205}, {200, 56}), T("music"), 28, kWhite,
          Text::Left);
    auto* slider = Box(w, "musicVolumeSlider", panel, {-40, -205}, {380, 32})->AddComponent<Slider>();
    slider->fillColor = kAccent;
    // The script gets the slider and the toggle themselves; no handler is bound to either here.
    menu.musicVolumeSlider = slider;
    menu.muteToggle = Box(w, "muteToggle", panel, {200, -205}, {48, 48})->AddComponent<Toggle>();
    Words(w, "MuteCaptionText", Box(w, "MuteCaption", panel, {330, -205}, {190, 56}), T("mute"), 28, kWhite,
          Text::Left);

    Words(w, "LanguageCaptionText", Box(w, "LanguageCaption", panel, {0, -140}, {900, 44}), T("language"), 28,
          kSoftText);
    for (int i = 0; i < kLanguageCount; ++i) {
        // The same grid of five columns with lower rows. For i = 9 the column is 4 and the row 1,
        // which gives x = 360, y = -4.
        const float x = -360.0f + 180.0f * static_cast<float>(i % 5);
        const float y = -80.0f + 76.0f * static_cast<float>(i / 5);
        const std::string name = "LanguageButton" + std::to_string(i);
        // Unlike the levels, languages are bound by their index from 0, which must agree with the
        // order of kLanguageNames.
        Button* b = MakeButton(w, name, panel, {x, y}, {168, 64}, Registry::Bind(menu, &MenuScript::SetLanguage, i),
                               Mark::Selection);
        // The last name, Bahasa Indonesia, is the longest and gets a smaller size to fit the 168
        // units of the button.
        PlainWords(w, name + "Label", &b->gameObject(), kLanguageNames[i], i == 9 ? 20 : 24);
        menu.languageButtons.push_back(b);
    }

    Words(w, "ControlsCaptionText", Box(w, "ControlsCaption", panel, {0, 60}, {900, 44}), T("controls"), 28, kSoftText);
    // The two control choices carry the selection mark and are kept in the script, so that it can
    // show which one is chosen.
    menu.swipeButton = MakeButton(w, "swipeButton", panel, {-130, 122}, {240, 64},
                                  Registry::Bind(menu, &MenuScript::ChooseSwContr), Mark::Selection);
    Words(w, "swipeButtonLabel", &menu.swipeButton->gameObject(), T("swipe"), 28);
    menu.joystickButton = MakeButton(w, "joystickButton", panel, {130, 122}, {240, 64},
                                     Registry::Bind(menu, &MenuScript::ChooseJoystContr), Mark::Selection);
    Words(w, "joystickButtonLabel", &menu.joystickButton->gameObject(), T("joystick"), 28);

    Button* close = MakeButton(w, "CloseOptionsButton", panel, {0, 250}, {280, 70},
                               Registry::Bind(menu, &MenuScript::CloseOptionsWindow));
    Words(w, "CloseOptionsButtonLabel", &close->gameObject(), T("close"), 30);
}

}  // namespace

void BuildMainMenuScene(World& world) {
    BuildAdManagerObject(world);
    GameObject* root = world.CreateObject("MainMenu");
    auto* music = root->AddComponent<AudioSource>();
    music->SetClip("musicCalm");
    music->loop = true;
    music->playOnAwake = true;
    auto* script = root->AddComponent<MenuScript>();
    root->AddComponent<SceneExit>();
    GameObject* canvas = Screen(world);
    // Must come before the front panel, or the level grid would be drawn over it.
    ShowWhileHidden* levels = BuildLevelSelection(world, canvas, *script);
    BuildFrontPanel(world, canvas, *script);  // drawn over the level selection
    // Possible only now: BuildFrontPanel is what sets generalMenu.
    levels->cover = script->generalMenu;
    // Comes last so that its dimmed backdrop lies over both other layers.
    BuildOptionsWindow(world, canvas, *script);
}

}  // namespace qh
