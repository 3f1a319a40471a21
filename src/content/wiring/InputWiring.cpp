/*
 * Connects the desktop's input devices and the on-screen controls to the game's virtual input
 * names, and registers the control components. Both sides meet only through those names: the
 * devices get theirs from the constants in InputNames.h, the touch controls from their own string
 * fields.
 */
#include "content/wiring/Wiring.h"
#include "input/ControlTypeScript.h"
#include "input/HudKeys.h"
#include "input/SwipeHint.h"
#include "input/InputNames.h"
#include "platform/input/HardwareInput.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"

namespace qh {

void RegisterInputNames() {
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new binding cannot be put just anywhere in this list.
    HardwareInput::SetBindings({.moveX = input::kHorizontal,
                                .moveY = input::kVertical,
                                .lookX = input::kLookHorizontal,
                                .lookY = input::kLookVertical,
                                .jump = input::kJump});
}

void RegisterInputTypes() {
    // Done here so that RegisterAllTypes sets the bindings too, without a call of its own.
    RegisterInputNames();
    // The axis names are data on each Joystick and TouchPad. A control drives the same axis as the
    // keys only if its string equals the bound constant.
    Registry::Register<Joystick>("Joystick")
        .Field("range", &Joystick::range)
        .Field("useX", &Joystick::useX)
        .Field("useY", &Joystick::useY)
        .Field("floating", &Joystick::floating)
        .Field("horizontalAxisName", &Joystick::horizontalAxisName)
        .Field("verticalAxisName", &Joystick::verticalAxisName);
    Registry::Register<TouchPad>("TouchPad")
        .Field("horizontalAxisName", &TouchPad::horizontalAxisName)
        .Field("verticalAxisName", &TouchPad::verticalAxisName)
        .Field("inertia", &TouchPad::inertia);
    // buttonName plays the same part for a button as the axis names do for a stick.
    Registry::Register<TouchButton>("TouchButton").Field("buttonName", &TouchButton::buttonName);
    Registry::Register<HudKeys>("HudKeys");
    Registry::Register<SwipeHint>("SwipeHint");
    Registry::Register<ControlTypeScript>("ControlTypeScript")
        .Handler("ChooseSwContr", &ControlTypeScript::ChooseSwContr)
        .Handler("ChooseJoystContr", &ControlTypeScript::ChooseJoystContr)
        .Handler("ChangeContr", &ControlTypeScript::ChangeContr)
        .Handler("SetActiveContrTypeSign", &ControlTypeScript::SetActiveContrTypeSign);
}

// The virtual input needs no frame hook: its edges are stamped with the frame count.
void InstallInputServices(World&, const RunOptions&) {}

}  // namespace qh
