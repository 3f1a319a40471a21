#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace qh {

class AudioSource;
class Button;
class GameObject;
class Slider;
class Toggle;

// The main menu's controller: first-run settings, the menu music with its slider and mute
// toggle, the level selection unlocked by the stored progress, the language and control
// type choices, the options window, the store pages, quitting, and the menu's ad requests.
class MenuScript : public Component {
public:
    static int selectedLevel;  // the level the loading screen opens next; lives for the process

    Slider* musicVolumeSlider = nullptr;
    Toggle* muteToggle = nullptr;
    GameObject* optionsWindow = nullptr;
    GameObject* generalMenu = nullptr;     // the front panel; hiding it reveals the level selection
    std::vector<Button*> levelButtons;     // index i opens level i + 1; first child: unlock mark
    std::vector<Button*> languageButtons;  // index i selects language i; first child: selection mark
    AudioSource* musicSource = nullptr;    // found on the menu's own object at start-up
    Button* joystickButton = nullptr;      // first child: selection mark
    Button* swipeButton = nullptr;         // first child: selection mark

    void Start() override;
    void Update() override;

    void LoadLevel(int level);
    void SetLanguage(int index);
    void ChooseSwContr();
    void ChooseJoystContr();
    void OpenOptionsWindow();
    void CloseOptionsWindow();
    void OpenGeneralMenu();
    void OpenStartGameWindow();
    void VoteApp();
    void OtherApps();
    void QuitGame();

    void CheckStartSettings();
    void UpdateLanguage();
    void ChangeContr();
    void SetActiveContrTypeSign();

private:
    void UnlockLevelButtons();
};

// The first child of a menu button: its unlock or selection mark.
GameObject& MarkOf(const Button& button);

}  // namespace qh
