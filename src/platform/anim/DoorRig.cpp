#include "platform/anim/DoorRig.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace qh {
namespace {

void MakeKinematic(GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>())
        if (!c->kinematic) {
            c->kinematic = true;
            c->Refresh();
        }
    for (Transform* child : object.transform().children()) MakeKinematic(child->gameObject());
}

}  // namespace

void DoorRig::Attach(Animator& animator) {
    hinge_ = &animator.transform();
    shut_ = hinge_->localRotation();
    animator.DeclareBool("OpenDoor");
    // The swing moves the leaf by code, so its collider must follow the transform.
    MakeKinematic(animator.gameObject());
}

void DoorRig::Advance(Animator& animator, float dt) {
    const float target = animator.GetBool("OpenDoor") ? 1.0f : 0.0f;
    if (amount_ == target || dt <= 0.0f) return;
    amount_ = swingSeconds > 0.0f ? MoveTowards(amount_, target, dt / swingSeconds) : target;
    Pose();
}

void DoorRig::Pose() {
    const float eased = amount_ * amount_ * (3.0f - 2.0f * amount_);
    hinge_->SetLocalRotation(shut_ * AngleAxis(openAngle * eased, kUp));
}

}  // namespace qh
