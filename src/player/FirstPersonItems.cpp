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

namespace qh {
namespace {
constexpr const char* kActivationItemName = "ItemForActivate";

bool CarriesActivationItem(int level) { return level == 10 || level == 11; }
}  // namespace

void FirstPersonController::AimAtPickable() {
    GameObject& pickUp = ui->pickUpButton->gameObject();
    if (!Physics::Raycast(aimRay.origin, aimRay.direction, aimHit, kPickRange)) {
        pickUp.SetActive(false);
        return;
    }
    if (!aimHit.gameObject || !aimHit.gameObject->CompareTag("Pick") || isHoldingItem) return;
    targetItem = aimHit.gameObject;
    pickUp.SetActive(true);
    if (!pickListenerAdded) {
        ui->pickUpButton->onClick.AddListener([this] { PickUpItem(); });
        pickListenerAdded = true;
    }
}

void FirstPersonController::PickUpItem() {
    GameObject* item = targetItem.get();
    if (!item) return;
    if (auto* rb = item->GetComponent<Rigidbody>()) {
        rb->angularDrag = 10.0f;
        rb->drag = 10.0f;
        rb->SetUseGravity(false);
        rb->mass = 0.0f;
    }
    isHoldingItem = true;

    Transform& t = item->transform();
    t.SetPosition(holdPoint->position());
    t.SetLocalRotation(holdPoint->rotation());
    t.SetParent(holdPoint->parent());

    pickListenerAdded = false;
    ui->pickUpButton->onClick.RemoveAllListeners();
    ui->pickUpButton->gameObject().SetActive(false);
    ui->dropButton->gameObject().SetActive(true);
    throwPowerSlider->gameObject().SetActive(false);

    if (item->name == kActivationItemName && CarriesActivationItem(levelNumber)) {
        ui->itemIndicator->SetActive(true);
        hasActivationItem = true;
    }
}

void FirstPersonController::FollowHoldPoint() {
    Transform* hand = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    if (!hand || hand->childCount() != 2) return;
    GameObject* item = targetItem.get();
    if (!item || !holdPoint) return;

    Transform& t = item->transform();
    const Vec3 target = holdPoint->position();
    const Quat targetRot = holdPoint->rotation();
    const Vec3 d = t.position() - target;
    if (glm::dot(d, d) < 1e-10f && std::fabs(glm::dot(t.rotation(), targetRot)) > 0.999999f) return;

    t.SetPosition(MoveTowards(t.position(), target, Time::deltaTime() * 3.0f));
    const float fraction = Clamp01(static_cast<float>(Time::time()) * 1.5f);
    t.SetRotation(glm::slerp(t.rotation(), targetRot, fraction));
    if (glm::length(t.position() - target) >= 3.0f) t.SetPositionAndRotation(target, targetRot);
}

void FirstPersonController::DropButtonDown() {
    if (isChargingThrow) return;
    throwPowerRoutine = StartRoutine(ThrowPowerMeter());
    throwPowerSlider->gameObject().SetActive(true);
}

Routine FirstPersonController::ThrowPowerMeter() {
    isChargingThrow = true;
    Slider& bar = *throwPowerSlider;
    bar.SetValue(0.0f);
    bool goup = true;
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
    isChargingThrow = false;
    throwPowerRoutine = StartRoutine(ThrowPowerMeter());
}

void FirstPersonController::DropButtonUp() {
    StopRoutine(throwPowerRoutine);
    throwPowerRoutine = 0;
    isChargingThrow = false;
    throwPower = throwPowerSlider->value();
    throwPowerSlider->gameObject().SetActive(false);
    DropItem();
}

void FirstPersonController::DropItem() {
    GameObject* item = targetItem.get();
    if (!item) return;
    Rigidbody* rb = item->GetComponent<Rigidbody>();
    if (rb) {
        rb->SetUseGravity(true);
        rb->mass = 1.0f;
        rb->drag = 0.05f;
        rb->angularDrag = 0.0f;
    }
    isHoldingItem = false;
    m_PlayerAudio->PlayOneShot(dropSound);
    item->transform().SetParent(nullptr);

    const Vec3 f = m_ViewCamera->transform().forward();
    const float p = throwPower;
    if (rb) rb->AddForce(Vec3(10.0f * f.x * p, (f.y + 5.0f) * p, 10.0f * f.z * p), ForceMode::Impulse);
    pickListenerAdded = false;

    if (item->name == kActivationItemName && CarriesActivationItem(levelNumber)) {
        ui->itemIndicator->SetActive(false);
        hasActivationItem = false;
    }
    ui->dropButton->gameObject().SetActive(false);
}

void FirstPersonController::EatFood() {
    if (foodCount >= 1) {
        foodCount -= 1;
        stamina += 25.0f;
        m_PlayerAudio->PlayOneShot(eatSound);
    }
    ui->foodCountText->text = std::to_string(foodCount);
    if (foodCount <= 0) {
        ui->eatButton->SetActive(false);
        ui->foodCountText->text.clear();
    }
}

}  // namespace qh
