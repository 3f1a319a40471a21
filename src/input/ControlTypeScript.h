#pragma once
#include "input/ControlType.h"
#include "platform/scene/Component.h"

namespace qh {

class Button;
class GameObject;

// Switches the movement controls between swipe and joystick during a
// level: stores the choice, marks the chosen button, shows the matching control set after
// a short blank, and publishes the applied type for the look.
class ControlTypeScript : public Component {
public:
    Button* joystickButton = nullptr;        // chooses joystick; its first child is its mark
    Button* swipeButton = nullptr;           // chooses swipe; its first child is its mark
    GameObject* swipeControls = nullptr;     // the on-screen controls of swipe movement
    GameObject* joystickControls = nullptr;  // the on-screen controls of joystick movement

    // The type last applied; lasts for the process.
    static ControlType activeControlType;

    void Start() override;

    void ChooseSwContr();
    void ChooseJoystContr();
    // Applies the stored type to the buttons and starts a new switch of the control sets.
    void ChangeContr();
    // Shows the mark of the stored type's button only.
    void SetActiveContrTypeSign();

private:
    void Choose(ControlType type);
    Routine SwitchControlsRoutine();
};

}  // namespace qh
