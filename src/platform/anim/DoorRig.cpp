#include "platform/anim/DoorRig.h"

#include <limits>

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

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

// Where the nearest of these people stands, unless one nearer was already found.
template <class Person>
void Nearest(const World& world, Vec3 from, Vec3& nearest, float& best) {
    world.ForEachComponent<Person>([&](const Person& p) {
        if (!p.enabled()) return;
        const Vec3 at = p.transform().position();
        const float d = glm::distance(at, from);
        if (d < best) {
            best = d;
            nearest = at;
        }
    });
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
    if (amount_ == 0.0f) ChooseSide();
    amount_ = swingSeconds > 0.0f ? MoveTowards(amount_, target, dt / swingSeconds) : target;
    Pose();
}

void DoorRig::ChooseSide() {
    const std::vector<Transform*>& leaves = hinge_->children();
    const Vec3 doorway = leaves.empty() ? hinge_->position() : leaves.front()->position();
    Vec3 person{0.0f};
    float best = std::numeric_limits<float>::infinity();
    const World& world = hinge_->gameObject().world();
    Nearest<CharacterBody>(world, doorway, person, best);
    Nearest<NavAgent>(world, doorway, person, best);
    if (best == std::numeric_limits<float>::infinity()) return;
    // The positive swing carries the leaf to the hinge's -z side.
    side_ = glm::dot(person - doorway, hinge_->TransformDirection(kForward)) >= 0.0f ? 1.0f : -1.0f;
}

void DoorRig::Pose() {
    const float eased = amount_ * amount_ * (3.0f - 2.0f * amount_);
    hinge_->SetLocalRotation(shut_ * AngleAxis(side_ * openAngle * eased, kUp));
}

}  // namespace qh
