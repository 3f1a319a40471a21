/*
 * Turns angle errors into a look drag and a world direction into two move axes, one frame at a
 * time. Face and Head measure yaw and pitch errors from the senses and hand them to Turn, which
 * sends the drag through BotInput. No progress is kept between calls, so a caller repeats the
 * request each frame until it returns true. Face and Head read the camera, so BotSenses::ready()
 * has to be true first.
 */
#include "autoplay/BotDriver.h"

#include <algorithm>
#include <cmath>

#include "autoplay/BotInput.h"
#include "autoplay/BotSenses.h"
#include "input/ControlTypeScript.h"
#include "player/FirstPersonController.h"
#include "player/MouseLook.h"

namespace qh {
namespace {
constexpr float kDegrees = 57.29578f;
// The largest turn one frame's drag asks for, so the view swings as a quick thumb would turn it.
constexpr float kMaxTurnPerFrame = 14.0f;
// Share of the remaining error asked for per frame: 10 degrees off asks for 6, and 4 left asks for
// 2.4, so the view eases in. Above about 23 degrees the cap takes over.
constexpr float kTurnGain = 0.6f;

// Picks the shorter way round: 350 becomes -10.
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
// Zero along +z, 90 along +x.
float YawOf(Vec3 v) { return std::atan2(v.x, v.z) * kDegrees; }
}  // namespace

float BotDriver::YawError(Vec3 direction) const {
    // A zero direction has no heading, so it counts as already faced.
    if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
    return Wrap(YawOf(direction) - YawOf(senses_.forward()));
}

bool BotDriver::Turn(float yawError, float pitchError, float tolerance) {
    const MouseLook& look = senses_.player().m_MouseLook;
    // The swipe look area's pixels are divided by 20 before the sensitivity; the joystick side's are not.
    const float divisor = ControlTypeScript::activeControlType == ControlType::Swipe ? MouseLook::kSwipeDivisor : 1.0f;
    const float perPixelX = look.XSensitivity / divisor;
    const float perPixelY = look.YSensitivity / divisor;
    Vec2 drag{0.0f};
    if (std::abs(yawError) > tolerance * 0.25f && perPixelX > 0.0f)
        drag.x = std::clamp(yawError * kTurnGain, -kMaxTurnPerFrame, kMaxTurnPerFrame) / perPixelX;
    // Dragging down looks down.
    if (std::abs(pitchError) > tolerance * 0.25f && perPixelY > 0.0f)
        drag.y = -std::clamp(pitchError * kTurnGain, -kMaxTurnPerFrame, kMaxTurnPerFrame) / perPixelY;
    input_.Look(drag);
    // Judged on the errors passed in, before this frame's drag has had any effect.
    return std::abs(yawError) <= tolerance && std::abs(pitchError) <= tolerance;
}

bool BotDriver::Face(Vec3 point, float tolerance) {
    const Vec3 d = point - senses_.eye();
    const float flat = std::hypot(d.x, d.z);
    const float wantPitch = std::atan2(d.y, flat) * kDegrees;
    // Rounding can push y just past 1, where asin would give NaN.
    const float pitch = std::asin(std::clamp(senses_.viewForward().y, -1.0f, 1.0f)) * kDegrees;
    return Turn(YawError(d), wantPitch - pitch, tolerance);
}

bool BotDriver::Head(Vec3 direction, float tolerance) {
    const float pitch = std::asin(std::clamp(senses_.viewForward().y, -1.0f, 1.0f)) * kDegrees;
    return Turn(YawError(direction), -pitch, tolerance);
}

void BotDriver::Move(Vec3 direction) {
    direction.y = 0.0f;
    const Vec3 forward = senses_.forward();
    const Vec3 right = senses_.player().transform().right();
    // A length 1 direction 30 degrees to the right of the body gives about 0.5 sideways and 0.87
    // forward.
    input_.SetMove(std::clamp(glm::dot(direction, right), -1.0f, 1.0f),
                   std::clamp(glm::dot(direction, forward), -1.0f, 1.0f));
}

void BotDriver::Stand() { input_.SetMove(0.0f, 0.0f); }

}  // namespace qh
