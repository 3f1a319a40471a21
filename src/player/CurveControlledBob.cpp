/*
 * Turns walking speed into a camera offset around the rest position that Setup records, keeping a
 * separate phase for each axis.
 */
#include "player/CurveControlledBob.h"

#include <numbers>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace qh {

void CurveControlledBob::Setup(const Transform& camera, float bobBaseInterval) {
    rest_ = camera.localPosition();
    // The interval is a divisor, so zero or less becomes 1.
    interval_ = bobBaseInterval > 0.0f ? bobBaseInterval : 1.0f;
    cycleX_ = cycleY_ = 0.0f;
}

// One full wave per cycle unit, from -1 through 1 and back.
float CurveControlledBob::Curve(float cycle) { return std::sin(2.0f * std::numbers::pi_v<float> * cycle); }

Vec3 CurveControlledBob::DoHeadBob(float speed) {
    const Vec3 pos{rest_.x + Curve(cycleX_) * horizontalBobRange, rest_.y + Curve(cycleY_) * verticalBobRange, rest_.z};
    const float advance = speed * Time::deltaTime() / interval_;
    cycleX_ = std::fmod(cycleX_ + advance, 1.0f);
    // At speed 5, interval 5 and a 0.02 s step, x advances 0.02 of a cycle and y 0.04.
    cycleY_ = std::fmod(cycleY_ + advance * verticalToHorizontalRatio, 1.0f);
    return pos;
}

}  // namespace qh
