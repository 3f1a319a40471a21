/*
 * Polls until the area is held, then hides the hint and disables itself, ending the polling.
 */
#include "input/SwipeHint.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Joystick.h"

namespace qh {

void SwipeHint::Update() {
    if (!Require(area, "SwipeHint.area").held()) return;
    Require(hint, "SwipeHint.hint").SetActive(false);
    SetEnabled(false);
}

}  // namespace qh
