#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace qh {

struct LevelData;
class RouteFollower;

// The level's flights of stairs as its plan shows them, so a route takes each one up its
// middle from the foot to the head instead of cutting across its open side.
class StairMap {
public:
    struct Flight {
        int lower = 0;    // the floor it rises from
        Vec3 foot{0.0f};  // on the lower floor, just before the first step, mid-flight
        Vec3 head{0.0f};  // on the upper floor, just past the last step
    };

    void Read(const LevelData& level);
    void Clear() { flights_.clear(); }
    // Replaces the route's corners between two floors with the foot and head of the
    // flight that joins them best.
    void Thread(RouteFollower& route) const;
    const std::vector<Flight>& flights() const { return flights_; }
    // Where the flight that the route takes next (within its next few corners) comes out,
    // or null when no flight is near ahead.
    const Vec3* ExitAhead(const RouteFollower& route, Vec3 position, float within) const;

private:
    int FloorOf(float y) const;
    std::vector<Flight> flights_;
    float floorHeight_ = 3.0f;
};

}  // namespace qh
