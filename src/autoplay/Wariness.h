#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Math.h"

namespace qh {

class RouteFollower;

// The caution of a careful player towards a calm enemy: it sees on the minimap where the
// enemy is and which way it goes, and when that is near the next stretch of its way, or
// coming along it, it backs off along the way it came to a spot out of the enemy's sight.
// The way back is the trail the body walked, so it leads round no wall.
class Wariness {
public:
    void Clear();
    // Remembers where the body is, a point a metre or so apart.
    void Trail(Vec3 position);
    // Where the enemy is now, to tell which way it is going (a few times a second).
    void Watch(Vec3 enemy, double now);
    // Whether the enemy is near the next stretch of the route, or coming along it.
    bool Threatened(const RouteFollower& route, Vec3 me) const;
    // Chooses how far back along the trail to go: to the first point out of the enemy's
    // sight and a little past it, or as far as it goes when none is.
    void ChooseCover(Vec3 me);
    // The trail point to walk to now, or null once at the chosen cover.
    const Vec3* Back(Vec3 me);
    // Stops backing off: the trail goes on from where the body is.
    void Settle() { backLeft_ = 0; }

private:
    static constexpr size_t kTrail = 32;
    const Vec3& FromNewest(size_t k) const { return trail_[(head_ + kTrail - 1 - k) % kTrail]; }
    bool OutOfSight(Vec3 p) const;

    std::array<Vec3, kTrail> trail_{};
    size_t head_ = 0, count_ = 0;
    size_t backLeft_ = 0;  // trail points still to walk back over
    Vec3 enemy_{0.0f}, velocity_{0.0f}, seenAt_{0.0f};
    double seenTime_ = -100.0;
};

}  // namespace qh
