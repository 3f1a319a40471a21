/*
 * Rotations are built from and taken apart into yaw, pitch and roll in degrees, or built from a
 * view direction, all on the same three axis constants.
 */
#include "platform/core/Math.h"

namespace qh {

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat QuatFromEuler(Vec3 d) { return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward); }

Vec3 EulerFromQuat(Quat q) {
    // Inverse of yaw * pitch * roll with y up and z forward.
    Vec3 f = q * kForward;
    Vec3 u = q * kUp;
    // Rounding can push f.y slightly past 1, where asin would give NaN.
    float pitch = std::asin(Clamp(-f.y, -1.0f, 1.0f));
    float yaw = std::atan2(f.x, f.z);
    Quat noRoll = AngleAxis(glm::degrees(yaw), kUp) * AngleAxis(glm::degrees(pitch), kRight);
    Vec3 u0 = noRoll * kUp;
    Vec3 r0 = noRoll * kRight;
    // Roll is the angle from the up vector of the same view without roll to the actual one.
    float roll = std::atan2(-glm::dot(u, r0), glm::dot(u, u0));
    // Negative angles move up a turn: -30 becomes 330.
    auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // With forward parallel to up the cross product vanishes, so kForward stands in for up.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(kForward, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace qh
