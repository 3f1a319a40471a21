#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace qh {

class NavService;

// A route on the navmesh (Detour's path corners) and where along it the bot is. Corners
// that wrap round a wall's edge are moved off it by the body's width, so the capsule does
// not rub along the edge it turns about.
class RouteFollower {
public:
    RouteFollower();
    // False when the goal cannot be reached; the route then holds the part that can be walked.
    bool Plan(const NavService& nav, Vec3 from, Vec3 to);
    void Clear();
    // Leads the route straight through a doorway it crosses: to a point in front of it,
    // through its middle, and out the other side, clear of the open leaf by the jamb.
    void ThreadDoor(Vec3 base, Vec3 across);
    // Whether the stretch a..b passes through that doorway.
    static bool Crosses(Vec3 base, Vec3 across, Vec3 a, Vec3 b);
    bool empty() const { return corners_.empty(); }
    // The point to head for now, advancing past corners already reached.
    Vec3 Next(Vec3 position);
    Vec3 goal() const { return goal_; }
    bool complete() const { return complete_; }
    // Walking length left from position.
    float Remaining(Vec3 position) const;
    const std::vector<Vec3>& corners() const { return corners_; }
    // For reshaping a fresh route (its capacity is kept: inserting within it allocates nothing).
    std::vector<Vec3>& mutableCorners() { return corners_; }
    size_t index() const { return index_; }

private:
    void EaseCorners();
    std::vector<Vec3> raw_, corners_;
    size_t index_ = 0;
    Vec3 goal_{0.0f};
    bool complete_ = false;
};

}  // namespace qh
