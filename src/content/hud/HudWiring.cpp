/*
 * Connects HUD buttons to UIControls from two constant tables, one row per button event. Each
 * wiring function walks its table, picks the button out of the caller's struct through a member
 * pointer, has Require check it, and adds a persistent listener bound to `ui`. The structs must
 * therefore be filled before wiring starts.
 */
#include "content/hud/HudWiring.h"

#include "flow/UIControls.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "player/PlayerCommands.h"

namespace qh {
namespace {

// Ties one event of one button to one action, so a button that acts on both press and release,
// such as run or drop, takes two rows.
struct PlayerBinding {
    Button* HudPlayerButtons::*button;
    // Serves only to name the button if Require finds it null; the lookup goes through the member
    // pointer.
    const char* name;
    UiEvent<> Button::*event;
    PlayerAction action;
};

// Jump has no row here because the builder makes it a TouchButton with an input name, not a
// Button.
constexpr PlayerBinding kPlayerBindings[] = {
    {&HudPlayerButtons::run, "RunButton", &Button::onDown, PlayerAction::RunButtonDown},
    {&HudPlayerButtons::run, "RunButton", &Button::onUp, PlayerAction::RunButtonUp},
    {&HudPlayerButtons::pickUp, "pickUpButton", &Button::onClick, PlayerAction::PickUpItem},
    {&HudPlayerButtons::drop, "dropButton", &Button::onDown, PlayerAction::DropButtonDown},
    {&HudPlayerButtons::drop, "dropButton", &Button::onUp, PlayerAction::DropButtonUp},
    {&HudPlayerButtons::eat, "eatButton", &Button::onClick, PlayerAction::EatFood},
    {&HudPlayerButtons::door, "doorButtonHolder", &Button::onClick, PlayerAction::ControlDoor},
    {&HudPlayerButtons::lock, "lockButtonHolder", &Button::onClick, PlayerAction::OpenLock},
    {&HudPlayerButtons::hide, "hideButton", &Button::onClick, PlayerAction::Hide},
    {&HudPlayerButtons::leaveHiding, "leaveHidingButton", &Button::onClick, PlayerAction::UnHide},
    {&HudPlayerButtons::activate, "activateButton", &Button::onClick, PlayerAction::ActivateObject},
    {&HudPlayerButtons::deactivate, "deactivateButton", &Button::onClick, PlayerAction::DisActivateObject},
};

struct MenuBinding {
    Button* HudMenuButtons::*button;
    const char* name;
    // Takes no arguments, so several buttons can share one handler, as the three exit buttons
    // share ExitToMenu.
    void (UIControls::*handler)();
};

constexpr MenuBinding kMenuBindings[] = {
    {&HudMenuButtons::tasks, "TasksButton", &UIControls::OpenCurrentTasksWindow},
    {&HudMenuButtons::help, "HelpButton", &UIControls::OpenHelpWindow},
    {&HudMenuButtons::options, "OptionsButton", &UIControls::OpenOptionsWindow},
    {&HudMenuButtons::optionsMenu, "OptionsMenuButton", &UIControls::ExitToMenu},
    {&HudMenuButtons::rate, "RateButton", &UIControls::RateAppLink},
    {&HudMenuButtons::closeOptions, "CloseOptionsButton", &UIControls::CloseOptionsWindow},
    {&HudMenuButtons::closeHelp, "CloseHelpButton", &UIControls::CloseHelpWindow},
    {&HudMenuButtons::closeTasks, "CloseTasksButton", &UIControls::CloseTasks},
    {&HudMenuButtons::winMenu, "WinMenuButton", &UIControls::ExitToMenu},
    {&HudMenuButtons::continueGame, "ContinueButton", &UIControls::ContinueGame},
    {&HudMenuButtons::gameOverMenu, "GameOverMenuButton", &UIControls::ExitToMenu},
    {&HudMenuButtons::restart, "RestartButton", &UIControls::RestartGame},
};

}  // namespace

void WirePlayerButtons(const HudPlayerButtons& buttons, UIControls& ui) {
    for (const PlayerBinding& b : kPlayerBindings) {
        // Member access binds tighter than `.*`, so this reads buttons.*(b.button): the first row
        // yields buttons.run, whose onDown then sends RunButtonDown.
        Button& button = Require(buttons.*b.button, b.name);
        (button.*b.event).AddPersistent(Registry::Bind(ui, &UIControls::SendToPlayer, b.action));
    }
}

void WireMenuButtons(const HudMenuButtons& buttons, UIControls& ui) {
    // Menu rows carry no event field, as they all listen to onClick.
    for (const MenuBinding& b : kMenuBindings)
        Require(buttons.*b.button, b.name).onClick.AddPersistent(Registry::Bind(ui, b.handler));
}

}  // namespace qh
