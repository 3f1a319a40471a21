/*
 * Lets the player pick up, carry, throw and eat things. AimAtPickable stores the aimed object in
 * state.targetItem, PickUpItem attaches it near the hold point, and FollowHoldPoint pulls it back
 * when it drifts. A throw spans two events: DropButtonDown starts a power meter that swings up and
 * down, and DropButtonUp stops it, reads the slider and calls DropItem. targetItem links all these
 * steps and can be null, so each method that uses the item checks it first.
 */
#include <string>

#include "flow/UIControls.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/FirstPersonController.h"
#include "player/LevelRules.h"

namespace qh {
namespace {
constexpr const char* kActivationItemName = "ItemForActivate";
}  // namespace

void FirstPersonController::AimAtPickable() {
    GameObject& pickUp = ui->pickUpButton->gameObject();
    if (!aimFound_[kAimPick]) {
        pickUp.SetActive(false);
        return;
    }
    results.aimHit = aimHits_[kAimPick];
    // While an item is held, targetItem must not change, or DropItem would release a different
    // object from the one being carried.
    if (!results.aimHit.gameObject || !results.aimHit.gameObject->CompareTag("Pick") || state.isHoldingItem) return;
    state.targetItem = results.aimHit.gameObject;
    pickUp.SetActive(true);
    state.pickListenerAdded = true;
}

void FirstPersonController::PickUpItem() {
    GameObject* item = state.targetItem.get();
    if (!item) return;
    // Gravity off and strong drag keep the body from falling or swinging while it is carried.
    // DropItem sets all four values again on release.
    if (auto* rb = item->GetComponent<Rigidbody>()) {
        rb->angularDrag = 10.0f;
        rb->drag = 10.0f;
        rb->SetUseGravity(false);
        rb->mass = 0.0f;
    }
    state.isHoldingItem = true;

    Transform& t = item->transform();
    t.SetPosition(tuning.holdPoint->position());
    t.SetLocalRotation(tuning.holdPoint->rotation());
    // The item becomes a sibling of the hold point, not its child.
    t.SetParent(tuning.holdPoint->parent());

    state.pickListenerAdded = false;
    ui->pickUpButton->gameObject().SetActive(false);
    ui->dropButton->gameObject().SetActive(true);
    ui->throwPowerSlider->gameObject().SetActive(false);

    // In levels 10 and 11 the activation item counts only while it is carried; DropItem takes the
    // flag away again.
    if (item->name == kActivationItemName && LevelHas(LevelRule::HeldActivationItem, state.levelNumber)) {
        ui->itemIndicator->SetActive(true);
        state.hasActivationItem = true;
    }
}

void FirstPersonController::FollowHoldPoint() {
    Transform* hand = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // The child count gates the whole follow, so adding or removing a child under the player's
    // first child changes when it runs.
    if (!hand || hand->childCount() != 2) return;
    GameObject* item = state.targetItem.get();
    if (!item || !tuning.holdPoint) return;

    Transform& t = item->transform();
    const Vec3 target = tuning.holdPoint->position();
    const Quat targetRot = tuning.holdPoint->rotation();
    const Vec3 d = t.position() - target;
    // Nothing is written once the item is within 0.00001 units and practically aligned. The
    // absolute value is needed because a quaternion and its negative are the same rotation.
    if (glm::dot(d, d) < 1e-10f && std::fabs(glm::dot(t.rotation(), targetRot)) > 0.999999f) return;

    // The item closes in at 3 units per second, at most 0.06 units in a frame of 0.02 seconds. If
    // it is still 3 units or more away after this step, the last line puts it straight on the hold
    // point.
    t.SetPosition(MoveTowards(t.position(), target, Time::deltaTime() * 3.0f));
    const float fraction = Clamp01(static_cast<float>(Time::time()) * 1.5f);
    t.SetRotation(glm::slerp(t.rotation(), targetRot, fraction));
    if (glm::length(t.position() - target) >= 3.0f) t.SetPositionAndRotation(target, targetRot);
}

void FirstPersonController::DropButtonDown() {
    // Keeps a second press from starting another meter on the same slider.
    if (state.isChargingThrow) return;
    state.throwPowerRoutine = StartRoutine(ThrowPowerMeter());
    ui->throwPowerSlider->gameObject().SetActive(true);
}

Routine FirstPersonController::ThrowPowerMeter() {
    state.isChargingThrow = true;
    Slider& bar = *ui->throwPowerSlider;
    bar.SetValue(0.0f);
    bool goup = true;
    // goup ends the loop even when the slider stops exactly at the top, where the value test alone
    // would still hold. The falling loop relies on it in the same way at 0.
    while (bar.value() <= kThrowPowerTop && goup) {
        co_await WaitSeconds{Time::deltaTime() * 0.01f};
        bar.SetValue(bar.value() + kThrowPowerStep);
        if (bar.value() >= kThrowPowerTop) goup = false;
    }
    while (bar.value() >= 0.0f && !goup) {
        co_await WaitSeconds{Time::deltaTime() * 0.01f};
        bar.SetValue(bar.value() - kThrowPowerStep);
        if (bar.value() <= 0.0f) goup = true;
    }
    state.isChargingThrow = false;
    // Each full swing starts the next one as a new routine, so the stored handle must be replaced
    // for DropButtonUp to stop the one that is running.
    state.throwPowerRoutine = StartRoutine(ThrowPowerMeter());
}

void FirstPersonController::DropButtonUp() {
    // The meter is stopped before the slider is read, and throwPower is set before DropItem uses
    // it. The flag is cleared here because a stopped routine does not reach its own reset.
    StopRoutine(state.throwPowerRoutine);
    state.throwPowerRoutine = 0;
    state.isChargingThrow = false;
    state.throwPower = ui->throwPowerSlider->value();
    ui->throwPowerSlider->gameObject().SetActive(false);
    DropItem();
}

void FirstPersonController::DropItem() {
    GameObject* item = state.targetItem.get();
    if (!item) return;
    Rigidbody* rb = item->GetComponent<Rigidbody>();
    if (rb) {
        rb->SetUseGravity(true);
        // The mass must be back at 1 before the impulse below, since the change of speed is
        // impulse divided by mass.
        rb->mass = 1.0f;
        rb->drag = 0.05f;
        rb->angularDrag = 0.0f;
    }
    state.isHoldingItem = false;
    m_PlayerAudio->PlayOneShot(tuning.dropSound);
    item->transform().SetParent(nullptr);

    const Vec3 f = m_ViewCamera->transform().forward();
    const float p = state.throwPower;
    // The added 5 gives a lift even when looking level. With forward (0, 0, 1) and power 1 the
    // impulse is (0, 5, 10); with power 0 the item simply falls.
    if (rb) rb->AddForce(Vec3(10.0f * f.x * p, (f.y + 5.0f) * p, 10.0f * f.z * p), ForceMode::Impulse);
    state.pickListenerAdded = false;

    if (item->name == kActivationItemName && LevelHas(LevelRule::HeldActivationItem, state.levelNumber)) {
        ui->itemIndicator->SetActive(false);
        state.hasActivationItem = false;
    }
    ui->dropButton->gameObject().SetActive(false);
}

void FirstPersonController::EatFood() {
    if (state.foodCount >= 1) {
        state.foodCount -= 1;
        state.stamina += 25.0f;
        m_PlayerAudio->PlayOneShot(tuning.eatSound);
    }
    ui->foodCountText->text = std::to_string(state.foodCount);
    // Eating the last portion writes "0" first, then hides the button and clears the text.
    if (state.foodCount <= 0) {
        ui->eatButton->SetActive(false);
        ui->foodCountText->text.clear();
    }
}

}  // namespace qh
