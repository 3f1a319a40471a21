#include <string>

#include "flow/UIControls.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "player/FirstPersonController.h"

namespace qh {

// Doors, padlocks, hiding places and the activation points arrive with their level
// objects; until then the aim rays and their buttons do nothing.
void FirstPersonController::AimAtDoor() {}
void FirstPersonController::AimAtLock() {}
void FirstPersonController::ControlDoor() {}
void FirstPersonController::OpenLock() {}
void FirstPersonController::Hide() {}
void FirstPersonController::UnHide() {}
void FirstPersonController::ActivateObject() {}
void FirstPersonController::DisActivateObject() {}

void FirstPersonController::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.name == "Food") {
        state.foodCount += 1;
        o.world().Destroy(&o);
        ui->eatButton->SetActive(true);
        ui->foodCountText->text = std::to_string(state.foodCount);
    }
}

void FirstPersonController::OnTriggerExit(Collider&) {}

}  // namespace qh
