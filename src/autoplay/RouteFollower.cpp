#include "autoplay/RouteFollower.h"

#include <algorithm>
#include <cmath>

#include "autoplay/BotGeometry.h"
#include "platform/nav/NavService.h"

namespace qh {
namespace {
constexpr float kReached = 0.35f;        // a corner this near (across the floor) counts as passed
constexpr float kSameFloor = 0.6f;       // and no further above or below
constexpr float kEdgeClearance = 0.22f;  // moves a wrapping corner this far off the wall's edge
constexpr size_t kMaxCorners = 256;
constexpr float kDoorHalfWidth = 0.5f;
constexpr float kDoorApproach = 1.4f;  // the points before and after a doorway lie this far out
constexpr float kOnDoorLine = 0.3f;    // this near the line through a doorway's middle is on it
constexpr float kInDoorway = 0.25f;    // nearer the door's wall than this is in its doorway

constexpr float kCarrot = 1.0f;  // how far ahead on the stretch the body heads

// Where p lies along the stretch a..b across the floor: 0 at a, 1 at b.
float Along(Vec3 a, Vec3 b, Vec3 p) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len = dx * dx + dz * dz;
    return len > 1e-6f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len : 1.0f;
}
}  // namespace

RouteFollower::RouteFollower() {
    raw_.reserve(kMaxCorners);
    corners_.reserve(kMaxCorners);
}

void RouteFollower::Clear() {
    corners_.clear();
    index_ = 0;
    complete_ = false;
}

bool RouteFollower::Plan(const NavService& nav, Vec3 from, Vec3 to) {
    Clear();
    goal_ = to;
    complete_ = nav.CalculatePath(from, to, raw_);
    EaseCorners();
    index_ = corners_.size() > 1 ? 1 : 0;
    return complete_;
}

void RouteFollower::EaseCorners() {
    for (size_t i = 0; i < raw_.size(); ++i) {
        Vec3 c = raw_[i];
        if (i > 0 && i + 1 < raw_.size()) {
            Vec3 a = raw_[i - 1] - c, b = raw_[i + 1] - c;
            a.y = b.y = 0.0f;
            if (glm::length(a) > 1e-3f && glm::length(b) > 1e-3f) {
                // The edge the route bends round lies inside the bend.
                Vec3 inside = glm::normalize(a) + glm::normalize(b);
                if (glm::length(inside) > 1e-3f) c -= glm::normalize(inside) * kEdgeClearance;
            }
        }
        corners_.push_back(c);
    }
}

bool RouteFollower::Crosses(Vec3 base, Vec3 across, Vec3 a, Vec3 b) {
    const float da = glm::dot(a - base, across), db = glm::dot(b - base, across);
    if ((da > kInDoorway && db > kInDoorway) || (da < -kInDoorway && db < -kInDoorway)) return false;
    const float t = std::abs(da - db) > 1e-4f ? std::clamp(da / (da - db), 0.0f, 1.0f) : 0.0f;
    return FlatDistance(a + (b - a) * t, base) < kDoorHalfWidth + 0.2f;
}

void RouteFollower::ThreadDoor(Vec3 base, Vec3 across) {
    for (size_t i = 1; i < corners_.size(); ++i) {
        const Vec3 a = corners_[i - 1], b = corners_[i];
        if (!Crosses(base, across, a, b)) continue;
        if (corners_.size() + 2 > kMaxCorners) return;
        const float side = glm::dot(b - a, across) >= 0.0f ? 1.0f : -1.0f;
        const Vec3 in = base - across * (side * kDoorApproach), out = base + across * (side * kDoorApproach);
        // Keep the heights of the route (the doorway is on the floor of its ends).
        const Vec3 before{in.x, a.y, in.z}, after{out.x, b.y, out.z};
        // Already on the doorway's line (in front of it or in it): no need to go round to it.
        auto onLine = [&](Vec3 p) {
            const Vec3 d = p - base;
            const float ahead = glm::dot(d, across);
            return std::abs(ahead) < kDoorApproach && FlatDistance(d - across * ahead, Vec3{0.0f}) < kOnDoorLine;
        };
        const bool startsInside = onLine(a);
        const bool endsInside = onLine(b);
        auto at = corners_.begin() + static_cast<std::ptrdiff_t>(i);
        if (!endsInside) at = corners_.insert(at, after);
        if (!startsInside) corners_.insert(at, before);
        return;
    }
}

Vec3 RouteFollower::Next(Vec3 position) {
    if (corners_.empty()) return goal_;
    // Past a corner once it is near, or once the body is level with it along its stretch.
    while (index_ + 1 < corners_.size()) {
        const Vec3 c = corners_[index_];
        const bool near = FlatDistance(c, position) <= kReached && std::abs(c.y - position.y) <= kSameFloor;
        const bool beyond = index_ > 0 && Along(corners_[index_ - 1], c, position) >= 1.0f;
        if (!near && !beyond) break;
        ++index_;
    }
    if (index_ == 0) return corners_[0];
    // Head for a point a little ahead on the stretch, not its far end, so the body keeps to
    // the route's line (up a stair, not off its side).
    const Vec3 a = corners_[index_ - 1], b = corners_[index_];
    const float length = FlatDistance(a, b);
    if (length < 1e-3f) return b;
    const float t = std::clamp(Along(a, b, position), 0.0f, 1.0f);
    const float ahead = std::min(1.0f, t + kCarrot / length);
    return a + (b - a) * ahead;
}

float RouteFollower::Remaining(Vec3 position) const {
    if (corners_.empty()) return FlatDistance(position, goal_);
    float length = FlatDistance(position, corners_[index_]);
    for (size_t i = index_ + 1; i < corners_.size(); ++i) length += glm::length(corners_[i] - corners_[i - 1]);
    return length;
}

}  // namespace qh
