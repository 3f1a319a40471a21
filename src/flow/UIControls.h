#pragma once
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace qh {

class Button;
class GameObject;
class PlayerCommands;
enum class PlayerAction : std::uint8_t;
class Slider;
class Text;
class Transform;

// The in-game interface of every level, on the object named "Canvas": the options, help
// and tasks windows, the level exits, and the references to the on-screen controls,
// bars and windows that the player shows, hides and wires. Every reference is set by the
// HUD builder; the player is found at start-up on the object tagged "Player", and the
// HUD's wiring sends it the actions of the player's buttons.
class UIControls : public Component {
public:
    Slider* sensitivitySlider = nullptr;     // options window; taken over by the player
    Slider* soundVolumeSlider = nullptr;     // options window; taken over by the player
    Slider* musicVolumeSlider = nullptr;     // options window; taken over by the player
    Slider* staminaSlider = nullptr;         // the player's stamina
    GameObject* staminaBar = nullptr;        // shown by the player while stamina is not full
    Slider* throwPowerSlider = nullptr;      // throw power while the drop button is held
    Prefab spawnTemplate;                    // copied once at creation (may be empty)
    Transform* spawnPoint = nullptr;         // where the copy goes
    GameObject* optionsWindow = nullptr;     // hidden at start-up
    GameObject* tasksWindow = nullptr;       // hidden at start-up
    GameObject* helpWindow = nullptr;        // hidden at start-up
    GameObject* shortLivedObject = nullptr;  // destroyed 6 s after start-up
    GameObject* hudElement1 = nullptr;       // on-screen controls the player hides while hiding
    GameObject* hudElement2 = nullptr;
    GameObject* hudElement3 = nullptr;
    GameObject* gameOverWindow = nullptr;     // hidden at start-up
    GameObject* winWindow = nullptr;          // hidden at start-up
    GameObject* itemIndicator = nullptr;      // hidden at start-up
    GameObject* eatButton = nullptr;          // hidden at start-up
    GameObject* keyIndicator = nullptr;       // hidden at start-up
    GameObject* lockButtonHolder = nullptr;   // hidden at start-up; carries a Button
    GameObject* hideButton = nullptr;         // hidden at start-up
    GameObject* leaveHidingButton = nullptr;  // hidden at start-up
    GameObject* doorButtonHolder = nullptr;   // hidden at start-up; carries a Button
    Button* pickUpButton = nullptr;           // its object hidden at start-up
    Button* dropButton = nullptr;             // the player hides it at its own start-up
    GameObject* activateButton = nullptr;     // hidden at start-up
    GameObject* deactivateButton = nullptr;   // hidden at start-up
    GameObject* hudElement4 = nullptr;
    GameObject* joystickElement = nullptr;  // the movement stick; back only under joystick control
    GameObject* hudElement5 = nullptr;
    GameObject* hudElement6 = nullptr;
    Text* foodCountText = nullptr;     // the player's food count
    PlayerCommands* player = nullptr;  // the player's controller, found at start-up (tag "Player")

    void Awake() override;
    void Start() override;

    // Bound to the level's buttons; all callable by automation ("UIControls.OpenOptionsWindow").
    void OpenOptionsWindow();
    void CloseOptionsWindow();
    void OpenHelpWindow();
    void CloseHelpWindow();
    void OpenCurrentTasksWindow();
    void CloseTasks();
    void ContinueGame();
    void RestartGame();
    void ExitToMenu();
    void RateAppLink();
    void ShowCommercial();
    // Where the player's own HUD buttons go: on to the player found at start-up.
    void SendToPlayer(PlayerAction action);
};

}  // namespace qh
