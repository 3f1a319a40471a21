#pragma once
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace qh {

// Distance across the floor, heights left out.
inline float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Distance from p to the nearest point of the segment a..b.
inline float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len = glm::dot(ab, ab);
    const float t = len > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace qh
