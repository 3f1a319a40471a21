/*
 * Poses a figure of six separate parts from a walking speed, a dizzy flag and three gesture
 * triggers. RestPose scales the standard figure, Build creates the parts from it, and Attach
 * declares the parameters and looks the parts up. Each Advance moves the clocks and picks the
 * gesture, then Pose works out every angle afresh from that state, so errors do not build up in
 * the transforms. The parts are siblings under the root, so Pose itself has to carry head and arms
 * along with the torso.
 */
#include "platform/anim/StickFigureRig.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// Rest pose of the standard 1.8 m figure.
constexpr StickFigureRig::PartRest kStandard[StickFigureRig::kPartCount] = {
    {{0.0f, 1.66f, 0.0f}, {0.26f, 0.26f, 0.26f}, {0.0f, 1.52f, 0.0f}, true},   // Head
    {{0.0f, 1.21f, 0.0f}, {0.12f, 0.62f, 0.12f}, {0.0f, 0.9f, 0.0f}, false},   // Torso
    {{-0.2f, 1.2f, 0.0f}, {0.07f, 0.6f, 0.07f}, {-0.2f, 1.5f, 0.0f}, true},    // ArmL
    {{0.2f, 1.2f, 0.0f}, {0.07f, 0.6f, 0.07f}, {0.2f, 1.5f, 0.0f}, true},      // ArmR
    {{-0.1f, 0.45f, 0.0f}, {0.08f, 0.9f, 0.08f}, {-0.1f, 0.9f, 0.0f}, false},  // LegL
    {{0.1f, 0.45f, 0.0f}, {0.08f, 0.9f, 0.08f}, {0.1f, 0.9f, 0.0f}, false},    // LegR
};

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kFullSwingSpeed = 3.0f;  // m/s at which the legs swing their widest
constexpr float kLegSwing = 35.0f;       // degrees
constexpr float kArmSwing = 28.0f;
constexpr float kDizzyEase = 0.3f;  // seconds to reel in or out fully
// Degrees each arm is rolled outwards at full dizziness.
constexpr float kArmsOut = 70.0f;
// Largest torso roll and head turn in degrees at full dizziness; the torso pitch gets half.
constexpr float kSway = 10.0f;
constexpr float kGestureSeconds = 1.2f;

Quat Pitch(float deg) { return AngleAxis(deg, kRight); }   // positive: the top leans forward
Quat Roll(float deg) { return AngleAxis(deg, kForward); }  // positive: a hanging limb swings to +x

}  // namespace

std::array<StickFigureRig::PartRest, StickFigureRig::kPartCount> StickFigureRig::RestPose(Proportions p) {
    std::array<PartRest, kPartCount> rest{};
    for (int i = 0; i < kPartCount; ++i) {
        const PartRest& s = kStandard[i];
        const Vec3 scale(p.girth, p.height, p.girth);
        PartRest& r = rest[i];
        r.onTorso = s.onTorso;
        r.joint = Vec3(s.joint.x * p.girth, s.joint.y * p.height, s.joint.z);
        // Scaled as an offset from the joint, so that each part stays attached there when the
        // height changes.
        r.center = r.joint + (s.center - s.joint) * Vec3(1.0f, p.height, 1.0f);
        r.size = s.size * scale;
        if (i == kArmL || i == kArmR) {
            // Lengthened from the shoulder down. At standard height an armLength of 1.5 moves the
            // centre from 0.3 to 0.45 below the joint and the length from 0.6 to 0.9, so the top
            // stays at 1.5.
            r.center = r.joint + (r.center - r.joint) * p.armLength;
            r.size.y *= p.armLength;
        }
    }
    return rest;
}

StickFigureRig::StickFigureRig() : StickFigureRig(Proportions{}) {}

StickFigureRig::StickFigureRig(Proportions proportions) : proportions_(proportions), rest_(RestPose(proportions)) {
    // A figure twice as tall covers twice the ground per cycle and so steps half as often at the
    // same speed.
    strideLength *= proportions.height;
}

void StickFigureRig::Build(GameObject& root) { Build(root, Proportions{}); }

void StickFigureRig::Build(GameObject& root, Proportions proportions) {
    const auto rest = RestPose(proportions);
    for (int i = 0; i < kPartCount; ++i) {
        // A child that already has the part's name is kept with its own position and scale, so
        // building twice adds nothing.
        if (root.transform().Find(kPartNames[i])) continue;
        GameObject* part = root.world().CreateObject(kPartNames[i], &root);
        part->transform().SetLocalPosition(rest[i].center);
        part->transform().SetLocalScale(rest[i].size);
    }
}

void StickFigureRig::Attach(Animator& animator) {
    animator.DeclareFloat("WalkSpeed");
    animator.DeclareBool("Dizzy");
    for (const char* trigger : {"Wave", "Pickup", "Catch"}) animator.DeclareTrigger(trigger);
    GameObject& root = animator.gameObject();
    Build(root, proportions_);
    // Only after Build, which has created whatever parts were absent.
    for (int i = 0; i < kPartCount; ++i) parts_[i] = root.transform().Find(kPartNames[i]);
}

void StickFigureRig::Advance(Animator& animator, float dt) {
    if (dt <= 0.0f) return;
    const float walkSpeed = std::max(0.0f, animator.GetFloat("WalkSpeed"));
    // One full cycle per strideLength walked: a quarter of that distance adds a quarter turn and
    // takes the legs from upright to their widest. strideLength must not be zero. Negative speeds
    // were clamped above and count as standing.
    phase_ = std::fmod(phase_ + kTwoPi * walkSpeed * dt / strideLength, kTwoPi);
    dizzy_ = MoveTowards(dizzy_, animator.GetBool("Dizzy") ? 1.0f : 0.0f, dt / kDizzyEase);
    swayClock_ += dt;

    if (gesture_ != Gesture::None) {
        gestureTime_ = std::max(0.0f, gestureTime_ - dt);
        // Ended before the triggers are looked at, so a waiting gesture can start in this same
        // frame.
        if (gestureTime_ == 0.0f) gesture_ = Gesture::None;
    }
    if (gesture_ == Gesture::None) {
        // Consuming clears a trigger, so the chain stops at the first one set. With Wave and Catch
        // both waiting, Wave plays and Catch stays set until it is over.
        if (animator.ConsumeTrigger("Wave"))
            gesture_ = Gesture::Wave;
        else if (animator.ConsumeTrigger("Pickup"))
            gesture_ = Gesture::Pickup;
        else if (animator.ConsumeTrigger("Catch"))
            gesture_ = Gesture::Catch;
        if (gesture_ != Gesture::None) gestureTime_ = kGestureSeconds;
    }
    Pose(walkSpeed);
}

void StickFigureRig::Pose(float walkSpeed) {
    // Speed sets the width as well as the pace: at 1.5 m/s the legs reach 17.5 of their 35
    // degrees, and at 0 they hang straight whatever the phase.
    const float swing = std::sin(phase_) * std::min(1.0f, walkSpeed / kFullSwingSpeed);
    // Half a sine wave over the gesture: 0 at the start, 1 with 0.6 s left and 0 at the end, so
    // the pose enters and leaves it without a jump.
    const float g = gesture_ == Gesture::None
                        ? 0.0f
                        : std::sin(std::numbers::pi_v<float> * (1.0f - gestureTime_ / kGestureSeconds));
    const float reel = dizzy_ * kSway;

    float torsoPitch = reel * 0.5f * std::sin(swayClock_ * 1.7f);
    float torsoRoll = reel * std::sin(swayClock_ * 2.5f);
    // Opposite in sign to the leg on the same side, as in a natural walk.
    float armPitchL = -kArmSwing * swing, armPitchR = kArmSwing * swing;
    float armRollL = -kArmsOut * dizzy_, armRollR = kArmsOut * dizzy_;
    switch (gesture_) {
        case Gesture::Wave:
            // Blends from the present roll towards 150 degrees, so it also works while dizzy: from
            // 70 with g at 0.5 it gives 110, plus a shake of up to 10.
            armRollR += g * (150.0f - armRollR) + 20.0f * g * std::sin(swayClock_ * 12.0f);
            break;
        case Gesture::Pickup:
            // The arms ride on the torso, so when standing still the 50 of lean and the -60 of the
            // arms leave them 10 degrees forward of straight down at the peak.
            torsoPitch += 50.0f * g;
            armPitchL -= 60.0f * g;
            armPitchR -= 60.0f * g;
            break;
        case Gesture::Catch:
            // Blends rather than adds, so at the peak the walking swing is gone and both arms
            // point straight ahead of the torso.
            armPitchL += g * (-90.0f - armPitchL);
            armPitchR += g * (-90.0f - armPitchR);
            break;
        case Gesture::None:
            break;
    }

    const Quat torso = Roll(torsoRoll) * Pitch(torsoPitch);
    const Vec3 hips = rest_[kTorso].joint;
    // In part order, since the loop below indexes it. The torso's entry is a placeholder; its
    // rotation is taken from torso.
    const Quat own[kPartCount] = {
        AngleAxis(reel * std::sin(swayClock_ * 3.1f), kUp) * Roll(-proportions_.headTilt),
        Quat(1.0f, 0.0f, 0.0f, 0.0f),
        Roll(armRollL) * Pitch(armPitchL),
        Roll(armRollR) * Pitch(armPitchR),
        Pitch(kLegSwing * swing),
        Pitch(-kLegSwing * swing),
    };
    for (int i = 0; i < kPartCount; ++i) {
        if (!parts_[i]) continue;
        const PartRest& rest = rest_[i];
        Quat base(1.0f, 0.0f, 0.0f, 0.0f);
        Vec3 joint = rest.joint;
        if (rest.onTorso || i == kTorso) {
            base = torso;
            // Swings the neck or shoulder about the hips with the leaning torso. Legs keep their
            // rest joint and do not lean.
            joint = hips + torso * (rest.joint - hips);
        }
        const Quat r = i == kTorso ? torso : base * own[i];
        // A part's origin is its centre, so turning about the joint must also move it. A leg
        // pitched 35 degrees has its centre 0.45 from the hip: that shifts it 0.26 horizontally
        // and lifts it from 0.45 to 0.53.
        parts_[i]->SetLocalPosition(joint + r * (rest.center - rest.joint));
        parts_[i]->SetLocalRotation(r);
    }
}

}  // namespace qh
