#include "input/ControlTypeScript.h"

#include "flow/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"

namespace qh {

int ControlTypeScript::activeControlType = 0;

namespace {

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

void ControlTypeScript::ChooseSwContr() {
    Settings().SetInt(keys::kContrType, 0);
    ChangeContr();
    activeControlType = 0;
}

void ControlTypeScript::ChooseJoystContr() {
    Settings().SetInt(keys::kContrType, 1);
    ChangeContr();
    activeControlType = 1;
}

void ControlTypeScript::ChangeContr() {
    const int type = Settings().GetInt(keys::kContrType);
    if (type == 0 || type == 1) {
        Require(swipeButton, "ControlTypeScript.swipeButton").interactable = type != 0;
        Require(joystickButton, "ControlTypeScript.joystickButton").interactable = type != 1;
        SetActiveContrTypeSign();
        activeControlType = type;
    }
    StartRoutine(SwitchControlsRoutine());
}

void ControlTypeScript::SetActiveContrTypeSign() {
    GameObject& swipeMark = MarkOf(swipeButton, "ControlTypeScript.swipeButton");
    GameObject& joystickMark = MarkOf(joystickButton, "ControlTypeScript.joystickButton");
    swipeMark.SetActive(false);
    joystickMark.SetActive(false);
    const int type = Settings().GetInt(keys::kContrType);
    if (type == 0) swipeMark.SetActive(true);
    if (type == 1) joystickMark.SetActive(true);
}

// Each call runs to its end: the last one to finish reads the type stored last.
Routine ControlTypeScript::SwitchControlsRoutine() {
    co_await WaitSeconds{kBlankSeconds};
    GameObject& swipe = Require(swipeControls, "ControlTypeScript.swipeControls");
    GameObject& joystick = Require(joystickControls, "ControlTypeScript.joystickControls");
    swipe.SetActive(false);
    joystick.SetActive(false);
    co_await WaitSeconds{kBlankSeconds};
    const int type = Settings().GetInt(keys::kContrType);
    if (type == 0) swipe.SetActive(true);
    if (type == 1) joystick.SetActive(true);
}

}  // namespace qh
