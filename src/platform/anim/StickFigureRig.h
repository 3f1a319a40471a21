#pragma once
#include <array>

#include "platform/anim/AnimRig.h"
#include "platform/core/Math.h"

namespace qh {

class GameObject;
class Transform;

// A stick figure made of plain child objects "Head", "Torso", "ArmL", "ArmR", "LegL",
// "LegR", each placed at the centre of the primitive that draws it. Float "WalkSpeed"
// sets the pace of the walk cycle, bool "Dizzy" makes it reel with its arms out, and the
// triggers "Wave", "Pickup" and "Catch" play a short gesture.
class StickFigureRig : public AnimRig {
public:
    enum Part { kHead, kTorso, kArmL, kArmR, kLegL, kLegR, kPartCount };
    static constexpr std::array<const char*, kPartCount> kPartNames{"Head", "Torso", "ArmL", "ArmR", "LegL", "LegR"};

    // The figure's build against the 1.8 m standard one.
    struct Proportions {
        float height = 1.0f;     // every height and length
        float girth = 1.0f;      // thickness of the parts and the width of the shoulders and hips
        float armLength = 1.0f;  // the arms, on top of the height
        float headTilt = 0.0f;   // degrees the head leans to its right, always
    };

    // Where a part's primitive sits in the root's space at rest, its size, and the joint it
    // turns about (neck, hips, shoulders); head and arms ride on the torso.
    struct PartRest {
        Vec3 center;
        Vec3 size;
        Vec3 joint;
        bool onTorso;
    };

    StickFigureRig();
    explicit StickFigureRig(Proportions proportions);

    // Creates the parts under root (feet at root's origin, facing +z) in their rest pose.
    static void Build(GameObject& root);
    static void Build(GameObject& root, Proportions proportions);

    float strideLength = 1.4f;  // metres walked per full cycle of both legs; grows with the height

    float walkPhase() const { return phase_; }          // radians, grows with the distance walked
    float dizzyAmount() const { return dizzy_; }        // 0..1, eased in and out
    float gestureTime() const { return gestureTime_; }  // seconds left of the current gesture

    void Attach(Animator& animator) override;
    void Advance(Animator& animator, float dt) override;

private:
    enum class Gesture { None, Wave, Pickup, Catch };
    void Pose(float walkSpeed);

    static std::array<PartRest, kPartCount> RestPose(Proportions proportions);

    Proportions proportions_;
    std::array<PartRest, kPartCount> rest_;
    std::array<Transform*, kPartCount> parts_{};
    float phase_ = 0.0f;
    float dizzy_ = 0.0f;
    float swayClock_ = 0.0f;
    Gesture gesture_ = Gesture::None;
    float gestureTime_ = 0.0f;
};

}  // namespace qh
