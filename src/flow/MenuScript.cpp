/*
 * Keeps the main menu's widgets in step with the settings store. Start loads the stored values
 * into the widgets, Update writes the music volume back each frame, and the language and control
 * choices are stored first and then redrawn from the store. A chosen option is marked and cannot
 * be pressed, while its alternatives are unmarked and can be. The picked level reaches the loading
 * screen through the static selectedLevel, which outlives this scene. Update relies on the
 * musicSource that Start finds.
 */
#include "flow/MenuScript.h"

#include "ads/ADManager.h"
#include "flow/FirstRun.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "input/ControlType.h"
#include "platform/audio/AudioListenerVolume.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qh {

int MenuScript::selectedLevel = 0;

namespace {
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { MenuScript::selectedLevel = 0; });

ADManager& Ads() { return Require(ADManager::instance, "MenuScript: ADManager.instance"); }

void SetButton(Button* button, bool interactable, bool marked) {
    Require(button, "MenuScript: a menu button").interactable = interactable;
    MarkOf(*button).SetActive(marked);
}

}  // namespace

// The mark is found by position, so a child placed before it in the button would be switched on
// and off in its stead.
GameObject& MarkOf(const Button& button) {
    Transform* mark = button.transform().GetChild(0);
    return Require(mark, "a menu button needs its mark as first child").gameObject();
}

void MenuScript::Start() {
    // Time scale and listener volume are shared by all scenes, so whatever the previous scene left
    // is reset here.
    Time::SetTimeScale(1.0f);
    AudioListenerVolume::SetVolume(1.0f);
    musicSource = GetComponent<AudioSource>();
    // Needs musicSource from the line above, and writes the first-run defaults before the later
    // steps read the store.
    CheckStartSettings();
    UpdateLanguage();
    ChangeContr();
    // Starts at 1 because the first level needs no unlocking: its button stays as the scene built
    // it.
    for (std::size_t i = 1; i < levelButtons.size(); ++i) SetButton(levelButtons[i], false, false);
    for (Button* b : languageButtons) SetButton(b, false, false);
    UnlockLevelButtons();
    SetActiveContrTypeSign();
}

void MenuScript::CheckStartSettings() {
    SettingsStore& store = Settings();
    AudioSource& music = Require(musicSource, "MenuScript.musicSource");
    if (store.GetInt(keys::kFirstTimeInGame) == 0) {
        // Must come before the volume is read below; an absent key reads 0, so the first launch
        // would otherwise be silent.
        RunFirstTimeInit(store);
        music.volume = 1.0f;
    }
    // Mute starts off on each visit; left on, it would make Update store a volume of 0.
    Require(muteToggle, "MenuScript.muteToggle").SetIsOn(false);
    const float stored = store.GetFloat(keys::kMusicVolume);
    music.volume = stored;
    Require(musicVolumeSlider, "MenuScript.musicVolumeSlider").SetValue(stored);
    Require(optionsWindow, "MenuScript.optionsWindow").SetActive(false);
    Require(generalMenu, "MenuScript.generalMenu").SetActive(true);
}

// After winning level C the levels 1 … C + 1 are open; the buttons of indexes 0 … 14 are
// the only ones ever touched. C is read again at each test of the loop.
void MenuScript::UnlockLevelButtons() {
    SettingsStore& store = Settings();
    auto completed = [&store] { return store.GetInt(keys::kCompletedLevels); };
    auto open = [this](int i) {
        if (i >= static_cast<int>(levelButtons.size()))
            throw NullReferenceError("MenuScript.levelButtons has no button " + std::to_string(i));
        SetButton(levelButtons[static_cast<std::size_t>(i)], true, true);
    };
    // Index i belongs to level i + 1, so with 3 levels completed the loop opens indexes 1 to 3,
    // which are levels 2 to 4.
    if (completed() <= scenes::LEVEL_COUNT - 1) {
        for (int i = 1; i < completed() + 1; ++i) open(i);
    } else if (completed() == scenes::LEVEL_COUNT) {
        // With all 15 levels won there is no level 16 to open, so the loop stops at index 14.
        for (int i = 1; i < scenes::LEVEL_COUNT; ++i) open(i);
    }
}

void MenuScript::Update() {
    // Muting works through the slider, so the 0 it sets is also what gets stored and played.
    if (muteToggle->isOn()) musicVolumeSlider->SetValue(0.0f);
    const float volume = musicVolumeSlider->value();
    Settings().SetFloat(keys::kMusicVolume, volume);
    musicSource->volume = volume;
}

void MenuScript::UpdateLanguage() {
    // All buttons are first made selectable and unmarked, so the previous choice is cleared, and
    // an index without a button still leaves every language selectable.
    for (Button* b : languageButtons) SetButton(b, true, false);
    const int index = Settings().GetInt(keys::kLanguage);
    if (index < 0 || index >= static_cast<int>(languageButtons.size())) {
        Debug::LogWarning("MenuScript: stored language " + std::to_string(index) + " has no button");
        return;
    }
    SetButton(languageButtons[static_cast<std::size_t>(index)], false, true);
}

void MenuScript::SetLanguage(int index) {
    Settings().SetInt(keys::kLanguage, index);
    UpdateLanguage();
    GameObject& window = Require(optionsWindow, "MenuScript.optionsWindow");
    // Hiding and showing the window enables its contents again, which makes any TranslateScript in
    // it read the new language.
    window.SetActive(false);
    window.SetActive(true);
}

void MenuScript::ChangeContr() {
    const ControlType type = StoredControlType(Settings());
    // The type in use has its button disabled, so only the other one can be chosen.
    Require(swipeButton, "MenuScript.swipeButton").interactable = type != ControlType::Swipe;
    Require(joystickButton, "MenuScript.joystickButton").interactable = type != ControlType::Joystick;
    SetActiveContrTypeSign();
}

void MenuScript::SetActiveContrTypeSign() {
    GameObject& swipeMark = MarkOf(Require(swipeButton, "MenuScript.swipeButton"));
    GameObject& joystickMark = MarkOf(Require(joystickButton, "MenuScript.joystickButton"));
    swipeMark.SetActive(false);
    joystickMark.SetActive(false);
    const ControlType type = StoredControlType(Settings());
    swipeMark.SetActive(type == ControlType::Swipe);
    joystickMark.SetActive(type == ControlType::Joystick);
}

void MenuScript::ChooseSwContr() {
    StoreControlType(Settings(), ControlType::Swipe);
    ChangeContr();
}

void MenuScript::ChooseJoystContr() {
    StoreControlType(Settings(), ControlType::Joystick);
    ChangeContr();
}

void MenuScript::OpenOptionsWindow() {
    Require(optionsWindow, "MenuScript.optionsWindow").SetActive(true);
    Ads().HideBanner();
    UpdateLanguage();
}

void MenuScript::CloseOptionsWindow() {
    Require(optionsWindow, "MenuScript.optionsWindow").SetActive(false);
    UpdateLanguage();
    // The remote switch holds back only the interstitial; the banner hidden on opening is asked
    // for either way.
    if (!ADManager::remoteAdsOff) Ads().ShowSimpleAd();
    Ads().ShowBanner();
}

void MenuScript::OpenGeneralMenu() {
    Require(generalMenu, "MenuScript.generalMenu").SetActive(true);
    if (!ADManager::remoteAdsOff) Ads().ShowSimpleAd();
    Ads().ShowBanner();
}

void MenuScript::OpenStartGameWindow() { Require(generalMenu, "MenuScript.generalMenu").SetActive(false); }

void MenuScript::LoadLevel(int level) {
    // Takes the level number, not the button index: the third button, index 2, passes 3. It must
    // be set before the loading scene reads it.
    selectedLevel = level;
    SceneManager::LoadScene(scenes::kLoading);
}

void MenuScript::VoteApp() { Application::OpenURL(Config::rateUrl()); }

void MenuScript::OtherApps() { Application::OpenURL(Config::moreGamesUrl()); }

void MenuScript::QuitGame() { Application::Quit(); }

}  // namespace qh
