#pragma once
#include "platform/anim/AnimRig.h"
#include "platform/core/Math.h"

namespace qh {

class Transform;

// Swings a door leaf about its hinge: the animator's object is the hinge and the leaf
// (with its collider, made kinematic so physics follows the swing) is below it.
// Bool "OpenDoor" opens it and shuts it. A shut leaf swings away from the person nearest
// the doorway (a character body or a navmesh agent) as it starts to open, so that it never
// sweeps into whoever opened it.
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
    void ChooseSide();
    Transform* hinge_ = nullptr;
    Quat shut_{1.0f, 0.0f, 0.0f, 0.0f};
    float amount_ = 0.0f;
    float side_ = 1.0f;  // +1 swings the leaf to the hinge's -z side
};

}  // namespace qh
