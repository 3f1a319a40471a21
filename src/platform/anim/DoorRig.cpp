#include "platform/anim/DoorRig.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/PhysicsWorld.h"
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

// An upright body a leaf must not sweep into: a character body (with its skin) or an agent.
struct Person {
    Vec3 feet;
    Vec3 centre;
    float radius;
    float halfHeight;
};

Person Of(const CharacterBody& body) {
    const Transform& t = body.transform();
    return {t.position(), t.TransformPoint(body.center), body.radius + body.skinWidth, body.height / 2};
}

Person Of(const NavAgent& agent) {
    const Vec3 feet = agent.transform().position();
    return {feet, feet + Vec3(0.0f, agent.height / 2, 0.0f), agent.radius, agent.height / 2};
}

// Of an object with a character body or a navmesh agent; false for any other.
bool PersonOf(const GameObject& o, Person& out) {
    if (const auto* body = o.GetComponent<CharacterBody>(); body && body->enabled()) {
        out = Of(*body);
        return true;
    }
    if (const auto* agent = o.GetComponent<NavAgent>(); agent && agent->enabled()) {
        out = Of(*agent);
        return true;
    }
    return false;
}

// Whoever opens a door stands within the player's reach of it; nobody farther can meet the leaf.
constexpr float kNearDoorway = 3.0f;

// How far an upright capsule reaches into an upright box, across the horizontal plane.
float Reach(const BoxCollider& box, const Person& p) {
    const Transform& t = box.transform();
    const Vec3 half = box.size * t.lossyScale() * 0.5f;
    const Vec3 local = glm::inverse(t.rotation()) * (p.centre - t.TransformPoint(box.center));
    if (std::fabs(local.y) >= half.y + p.halfHeight) return 0.0f;
    const float dx = std::max(std::fabs(local.x) - half.x, 0.0f), dz = std::max(std::fabs(local.z) - half.z, 0.0f);
    return std::max(p.radius - std::sqrt(dx * dx + dz * dz), 0.0f);
}

}  // namespace

void DoorRig::Attach(Animator& animator) {
    hinge_ = &animator.transform();
    shut_ = hinge_->localRotation();
    leaf_ = animator.gameObject().GetComponentInChildren<BoxCollider>();
    animator.DeclareBool("OpenDoor");
    // The swing moves the leaf by code, so its collider must follow the transform.
    MakeKinematic(animator.gameObject());
}

void DoorRig::Advance(Animator& animator, float dt) {
    const float target = animator.GetBool("OpenDoor") ? 1.0f : 0.0f;
    if (amount_ == target) swinging_ = false;
    if (amount_ == target || dt <= 0.0f) return;
    if (!swinging_) LookAround(amount_ == 0.0f);
    swinging_ = true;
    const float from = amount_, reachBefore = DeepestReach();
    amount_ = swingSeconds > 0.0f ? MoveTowards(amount_, target, dt / swingSeconds) : target;
    Pose();
    // Held where it was while the step would press it further into someone.
    if (DeepestReach() > reachBefore + 1e-5f) {
        amount_ = from;
        Pose();
    }
}

void DoorRig::LookAround(bool fromShut) {
    const std::vector<Transform*>& leaves = hinge_->children();
    const Vec3 doorway = leaves.empty() ? hinge_->position() : leaves.front()->position();
    nearCount_ = 0;
    PhysicsWorld* physics = PhysicsWorld::Of(&hinge_->gameObject().world());
    if (!physics) return;
    // People are found by their colliders near the doorway, each object once.
    struct Near final : PhysicsWorld::ColliderVisitor {
        Near(DoorRig& r, Vec3 d) : rig(r), doorway(d) {}
        void Visit(Collider& c) override {
            GameObject& o = c.gameObject();
            Person p;
            if (!PersonOf(o, p)) return;
            const float d = glm::distance(p.feet, doorway);
            if (d >= kNearDoorway) return;
            for (int i = 0; i < rig.nearCount_; ++i)
                if (rig.near_[static_cast<size_t>(i)].get() == &o) return;
            if (rig.nearCount_ < static_cast<int>(rig.near_.size()))
                rig.near_[static_cast<size_t>(rig.nearCount_++)] = &o;
            if (d < best) {
                best = d;
                nearest = p.feet;
            }
        }
        DoorRig& rig;
        Vec3 doorway;
        Vec3 nearest{0.0f};
        float best = kNearDoorway;
    } near(*this, doorway);
    const Vec3 reach(kNearDoorway);
    physics->CollidersInBox(doorway - reach, doorway + reach, near);
    // The positive swing carries the leaf to the hinge's -z side.
    if (fromShut && near.best < kNearDoorway)
        side_ = glm::dot(near.nearest - doorway, hinge_->TransformDirection(kForward)) >= 0.0f ? 1.0f : -1.0f;
}

float DoorRig::DeepestReach() const {
    if (!leaf_) return 0.0f;
    float deepest = 0.0f;
    Person p;
    for (int i = 0; i < nearCount_; ++i) {
        const GameObject* o = near_[static_cast<size_t>(i)].get();
        if (o && o->activeInHierarchy() && PersonOf(*o, p)) deepest = std::max(deepest, Reach(*leaf_, p));
    }
    return deepest;
}

void DoorRig::Pose() {
    const float eased = amount_ * amount_ * (3.0f - 2.0f * amount_);
    hinge_->SetLocalRotation(shut_ * AngleAxis(side_ * openAngle * eased, kUp));
}

}  // namespace qh
