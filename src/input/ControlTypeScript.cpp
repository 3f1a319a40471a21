/*
 * Turns a press on one of the two type buttons into a stored setting, then applies that setting to
 * the scene. Both choices go through Choose, which stores first, because ChangeContr takes no
 * argument and reads the type back from the settings. Buttons, marks and activeControlType change
 * at once, while the control sets follow later in a routine.
 */
#include "input/ControlTypeScript.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"

namespace qh {

ControlType ControlTypeScript::activeControlType = ControlType::Swipe;

namespace {
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { ControlTypeScript::activeControlType = ControlType::Swipe; });

// Waited twice in the routine: the old set stays for 1.1 s, then neither shows for 1.1 s, so the
// new set appears about 2.2 s after the choice.
constexpr float kBlankSeconds = 1.1f;

GameObject& MarkOf(Button* button, const char* what) {
    Transform* mark = Require(button, what).transform().GetChild(0);
    return Require(mark, "a control type button needs its mark as first child").gameObject();
}

}  // namespace

void ControlTypeScript::Start() {
    Require(joystickButton, "ControlTypeScript.joystickButton").onClick.AddListener([this] { ChooseJoystContr(); });
    Require(swipeButton, "ControlTypeScript.swipeButton").onClick.AddListener([this] { ChooseSwContr(); });
    SetActiveContrTypeSign();
    ChangeContr();
}

void ControlTypeScript::ChooseSwContr() { Choose(ControlType::Swipe); }
void ControlTypeScript::ChooseJoystContr() { Choose(ControlType::Joystick); }

void ControlTypeScript::Choose(ControlType type) {
    StoreControlType(Settings(), type);
    ChangeContr();
}

void ControlTypeScript::ChangeContr() {
    const ControlType type = StoredControlType(Settings());
    // The button of the type in force can't be pressed, so choosing it again doesn't start another
    // switch.
    Require(swipeButton, "ControlTypeScript.swipeButton").interactable = type != ControlType::Swipe;
    Require(joystickButton, "ControlTypeScript.joystickButton").interactable = type != ControlType::Joystick;
    SetActiveContrTypeSign();
    activeControlType = type;
    StartRoutine(SwitchControlsRoutine());
}

void ControlTypeScript::SetActiveContrTypeSign() {
    GameObject& swipeMark = MarkOf(swipeButton, "ControlTypeScript.swipeButton");
    GameObject& joystickMark = MarkOf(joystickButton, "ControlTypeScript.joystickButton");
    swipeMark.SetActive(false);
    joystickMark.SetActive(false);
    const auto type = StoredControlType(Settings());
    if (type == ControlType::Swipe) swipeMark.SetActive(true);
    if (type == ControlType::Joystick) joystickMark.SetActive(true);
}

// Each call runs to its end: the last one to finish reads the type stored last. Its last
// step also hides the other set, which an earlier routine may have shown meanwhile.
Routine ControlTypeScript::SwitchControlsRoutine() {
    co_await WaitSeconds{kBlankSeconds};
    GameObject& swipe = Require(swipeControls, "ControlTypeScript.swipeControls");
    GameObject& joystick = Require(joystickControls, "ControlTypeScript.joystickControls");
    swipe.SetActive(false);
    joystick.SetActive(false);
    co_await WaitSeconds{kBlankSeconds};
    // Read after the waits, not before. With choices at 0 s and 1 s, the first routine gets here
    // at about 2.2 s and already finds the second choice.
    const ControlType type = StoredControlType(Settings());
    swipe.SetActive(type == ControlType::Swipe);
    joystick.SetActive(type == ControlType::Joystick);
}

}  // namespace qh
