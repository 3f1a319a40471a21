#pragma once
#include "platform/core/Math.h"

namespace qh {

// A half-line: where it starts and which way it points (unit length).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace qh
