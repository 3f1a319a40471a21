/*
 * Turns what the player looks at, touches or presses into changes of the shared state and of the
 * on-screen buttons. The aim methods read the ray results in aimFound_ and aimHits_ and remember
 * the door or lock in view; ControlDoor and OpenLock later act on that remembered target. Trigger
 * contacts go by object name: they grant the key, items, loot and food, and show the buttons for
 * hiding, activating and deactivating. Whether an act wins depends mostly on LevelHas, and WinGame
 * or a timed routine then ends the level.
 */
#include <string>

#include "flow/SettingsKeys.h"
#include "flow/UIControls.h"
#include "input/ControlType.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "player/FirstPersonController.h"
#include "player/LevelRules.h"
#include "world/DoorContrScript.h"
#include "world/HidingCam.h"
#include "world/LockControl.h"

namespace qh {
namespace {
constexpr float kKeyLinger = 0.3f;
constexpr float kItemLinger = 0.4f;

void Show(GameObject* o, bool active) { o->SetActive(active); }
}  // namespace

void FirstPersonController::AimAtDoor() {
    // hit is a reference, so the assignment below copies this ray's result into the shared
    // results.aimHit. On a miss nothing is copied and aimHit keeps what an earlier ray left, which
    // is why aimFound_ is tested again before hit is used.
    RaycastHit& hit = results.aimHit;
    if (aimFound_[kAimDoor]) hit = aimHits_[kAimDoor];
    if (aimFound_[kAimDoor] && hit.gameObject && hit.gameObject->CompareTag("Door")) {
        state.doorInView = hit.gameObject->GetComponentInParent<DoorContrScript>();
        // A locked door is still remembered in doorInView, but this line does not offer its
        // button.
        if (state.doorInView && state.doorInView->isUnlocked) Show(ui->doorButtonHolder, true);
        state.doorListenerAdded = true;
        return;
    }
    state.doorInView = nullptr;
    Show(ui->doorButtonHolder, false);
    state.doorListenerAdded = false;
}

void FirstPersonController::ControlDoor() {
    if (DoorContrScript* door = state.doorInView) {
        if (door->isOpen)
            door->CloseDoor();
        else
            door->OpenDoor();
    }
    m_PlayerAudio->PlayOneShot(tuning.doorSound);
}

void FirstPersonController::AimAtLock() {
    RaycastHit& hit = results.aimHit;
    if (aimFound_[kAimLock]) hit = aimHits_[kAimLock];
    if (aimFound_[kAimLock] && hit.gameObject && hit.gameObject->CompareTag("Lock")) {
        // Without the key the method leaves before it touches lockInView or the button.
        if (!state.hasKey) return;
        state.lockInView = hit.gameObject->GetComponent<LockControl>();
        Show(ui->lockButtonHolder, true);
        state.lockListenerAdded = true;
        return;
    }
    state.lockInView = nullptr;
    Show(ui->lockButtonHolder, false);
    state.lockListenerAdded = false;
}

void FirstPersonController::OpenLock() {
    if (LockControl* lock = state.lockInView) {
        lock->OpenLock();
        m_PlayerAudio->PlayOneShot(tuning.unlockSound);
        // Opening a padlock wins levels 1, 5 and 12; in other levels the lock just opens.
        if (LevelHas(LevelRule::PadlockWins, state.levelNumber)) WinGame();
    }
}

void FirstPersonController::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    World& world = o.world();
    if (o.name == "Bed") {
        Show(ui->hideButton, true);
        state.hidingPlace = o.GetComponent<HidingCam>();
    }
    if (o.name == "Key") {
        world.Destroy(&o, kKeyLinger);
        Show(ui->keyIndicator, true);
        state.hasKey = true;
    }
    if (o.name == "ItemForDisactivate") {
        // In level 4 this one item sets both flags, so it serves the activation point as well as
        // the deactivation point.
        if (LevelHas(LevelRule::DeactivationItemActivates, state.levelNumber)) state.hasActivationItem = true;
        state.hasDeactivationItem = true;
        world.Destroy(&o, kItemLinger);
        Show(ui->itemIndicator, true);
    }
    if (o.name == "Loot") {
        world.Destroy(&o, kItemLinger);
        state.hasLoot = true;
        Show(ui->itemIndicator, true);
    }
    // The button needs both the item flag and an object not yet used, so coming back after the use
    // does not show it again.
    if (o.name == "ActivateObj" && !state.objectActivated && state.hasActivationItem) Show(ui->activateButton, true);
    if (o.name == "DisActivateObj" && !state.objectDeactivated && state.hasDeactivationItem)
        Show(ui->deactivateButton, true);
    if (o.name == "Home") {
        // Loot alone is enough in levels 6, 7, 8, 9 and 14. The rule after it is bound to no
        // level: it asks for both objects used and the loot.
        if (LevelHas(LevelRule::LootHomeWins, state.levelNumber) && state.hasLoot) WinGame();
        if (state.objectActivated && state.objectDeactivated && state.hasLoot) WinGame();
    }
    if (o.name == "Food") {
        state.foodCount += 1;
        world.Destroy(&o);
        Show(ui->eatButton, true);
        ui->foodCountText->text = std::to_string(state.foodCount);
    }
}

void FirstPersonController::OnTriggerExit(Collider& other) {
    const GameObject& o = other.gameObject();
    if (o.name == "ActivateObj") Show(ui->activateButton, false);
    if (o.name == "DisActivateObj") Show(ui->deactivateButton, false);
    // While the player is hidden, hidingPlace must outlive the exit from the trigger: UnHide
    // returns early when it is null, and the hide camera would stay on.
    if (o.name == "Bed" && !state.isHidden) {
        Show(ui->hideButton, false);
        state.hidingPlace = nullptr;
    }
}

void FirstPersonController::Hide() {
    if (!state.hidingPlace) return;
    Time::SetTimeScale(1.0f);
    state.hidingPlace->ActivateHideCamera();
    state.isHidden = true;
    for (GameObject* o : {ui->hudElement1, ui->hudElement3, ui->hudElement2, ui->hudElement4, ui->joystickElement,
                          ui->hudElement6, ui->hudElement5})
        Show(o, false);
    Show(ui->leaveHidingButton, true);
    Show(ui->hideButton, false);
}

void FirstPersonController::UnHide() {
    if (!state.hidingPlace) return;
    Time::SetTimeScale(1.0f);
    state.hidingPlace->DisActivateHideCamera();
    state.isHidden = false;
    Show(ui->leaveHidingButton, false);
    for (GameObject* o : {ui->hudElement1, ui->hudElement3, ui->hudElement2, ui->hudElement4, ui->hudElement6})
        Show(o, true);
    // Hide switches the joystick off under any control type, so it comes back only when the stored
    // choice is Joystick.
    if (StoredControlType(Settings()) == ControlType::Joystick) Show(ui->joystickElement, true);
    Show(ui->hudElement5, true);
}

void FirstPersonController::ActivateObject() {
    state.objectActivated = true;
    Show(ui->activateButton, false);
    // Level 4 wins at once. Elsewhere ActivationSequence waits 10 seconds before it calls WinGame.
    if (LevelHas(LevelRule::ActivationWinsAtOnce, state.levelNumber))
        WinGame();
    else
        StartRoutine(ActivationSequence());
}

void FirstPersonController::DisActivateObject() {
    state.objectDeactivated = true;
    if (tuning.deactivationTarget) tuning.deactivationTarget->SetActive(false);
    Show(ui->deactivateButton, false);
    // Levels 2, 3, 7 and 13 just win here. Level 15 stands in both rows, so the win is recorded
    // now and the closing sequence starts beside it.
    if (LevelHas(LevelRule::DeactivationWins, state.levelNumber)) WinGame();
    if (LevelHas(LevelRule::FinalSequence, state.levelNumber)) StartRoutine(FinalSequence());
}

}  // namespace qh
