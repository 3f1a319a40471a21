#pragma once
#include <array>

#include "platform/anim/AnimRig.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace qh {

class BoxCollider;
class Transform;

// Swings a door leaf about its hinge: the animator's object is the hinge and the leaf
// (with its collider, made kinematic so physics follows the swing) is below it.
// Bool "OpenDoor" opens it and shuts it. A shut leaf swings away from the person nearest
// the doorway (a character body or a navmesh agent) as it starts to open, and a moving leaf
// stops short of anyone in its way and goes on once they have stepped clear, so that it
// never shoves a person aside.
class DoorRig : public AnimRig {
public:
    float openAngle = 95.0f;    // degrees about the hinge's y axis
    float swingSeconds = 0.6f;  // full swing, either way

    // 0 shut, 1 fully open.
    float openAmount() const { return amount_; }

    void Attach(Animator& animator) override;
    void Advance(Animator& animator, float dt) override;

private:
    void Pose();
    // Notes who stands near the doorway as a swing starts (the only ones it may meet), and
    // from a shut leaf, which side to swing to.
    void LookAround(bool fromShut);
    // How far the leaf, as posed now, reaches into the person it reaches deepest into; 0 for none.
    float DeepestReach() const;
    Transform* hinge_ = nullptr;
    const BoxCollider* leaf_ = nullptr;
    Quat shut_{1.0f, 0.0f, 0.0f, 0.0f};
    float amount_ = 0.0f;
    float side_ = 1.0f;  // +1 swings the leaf to the hinge's -z side
    bool swinging_ = false;
    std::array<ObjectRef, 4> near_;
    int nearCount_ = 0;
};

}  // namespace qh
