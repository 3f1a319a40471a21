#pragma once

namespace qh {

class Button;
class UIControls;

// The HUD's buttons that act for the player, as the HUD builder (or a test's own HUD)
// made them.
struct HudPlayerButtons {
    Button* run = nullptr;
    Button* pickUp = nullptr;
    Button* drop = nullptr;
    Button* eat = nullptr;
    Button* door = nullptr;  // the button of doorButtonHolder
    Button* lock = nullptr;  // the button of lockButtonHolder
    Button* hide = nullptr;
    Button* leaveHiding = nullptr;
    Button* activate = nullptr;
    Button* deactivate = nullptr;
};

// The HUD's buttons that open, close and leave the in-game menus' windows.
struct HudMenuButtons {
    Button* tasks = nullptr;
    Button* help = nullptr;
    Button* options = nullptr;
    Button* optionsMenu = nullptr;
    Button* rate = nullptr;
    Button* closeOptions = nullptr;
    Button* closeHelp = nullptr;
    Button* closeTasks = nullptr;
    Button* winMenu = nullptr;
    Button* continueGame = nullptr;
    Button* gameOverMenu = nullptr;
    Button* restart = nullptr;
};

// The one place that connects a HUD button to what it does. The player's buttons send
// their PlayerAction to the player that `ui` found at start-up; the menus' buttons call
// the handlers of `ui`. A missing button is a NullReferenceError naming it.
void WirePlayerButtons(const HudPlayerButtons& buttons, UIControls& ui);
void WireMenuButtons(const HudMenuButtons& buttons, UIControls& ui);

}  // namespace qh
