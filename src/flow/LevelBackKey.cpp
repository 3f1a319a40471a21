/*
 * Turns one press of the back key into at most one window action, tried in a fixed order on the
 * windows' active flags.
 */
#include "flow/LevelBackKey.h"

#include "flow/UIControls.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace qh {
namespace {
bool Shown(const GameObject* window) { return window && window->activeSelf(); }
}  // namespace

void LevelBackKey::Update() {
    if (!Input::GetKeyDown("escape")) return;
    UIControls& controls = Require(ui, "LevelBackKey.ui");
    // Tested first, so back cannot open the options window over a finished level and later restart
    // its time by closing it.
    if (Shown(controls.winWindow) || Shown(controls.gameOverWindow)) return;
    if (Shown(controls.optionsWindow))
        controls.CloseOptionsWindow();
    else if (Shown(controls.helpWindow))
        controls.CloseHelpWindow();
    else if (Shown(controls.tasksWindow))
        controls.CloseTasks();
    else
        controls.OpenOptionsWindow();
}

}  // namespace qh
