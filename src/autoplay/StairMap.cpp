#include "autoplay/StairMap.h"

#include <algorithm>
#include <cmath>

#include "autoplay/BotGeometry.h"
#include "autoplay/RouteFollower.h"
#include "content/level/LevelData.h"

namespace qh {
namespace {
constexpr float kOnFloor = 0.3f;   // a corner this near a floor's level stands on that floor
constexpr float kLeadIn = 0.9f;    // the foot and head lie this far (in cells) from the flight's ends
constexpr float kOnFlight = 1.5f;  // a point this near a flight's middle line is on it

}  // namespace

void StairMap::Read(const LevelData& level) {
    flights_.clear();
    floorHeight_ = level.floorHeight;
    for (int f = 0; f < static_cast<int>(level.floors.size()); ++f)
        for (int r = 0; r < level.depth; ++r)
            for (int c = 0; c < level.width; ++c) {
                const Cell cell = level.At(f, c, r);
                if (!IsStair(cell)) continue;
                int dc = 0, dr = 0;
                StairStep(cell, dc, dr);
                if (level.At(f, c - dc, r - dr) == cell) continue;  // not the first step
                int tc = c, tr = r;
                while (level.At(f, tc + dc, tr + dr) == cell) {
                    tc += dc;
                    tr += dr;
                }
                // World direction of the rise: columns run along +x, rows along -z.
                const Vec3 rise{static_cast<float>(dc), 0.0f, static_cast<float>(-dr)};
                Flight flight;
                flight.lower = f;
                flight.foot = level.CellCenter(f, c, r) - rise * (level.cellSize * kLeadIn);
                flight.head = level.CellCenter(f + 1, tc, tr) + rise * (level.cellSize * kLeadIn);
                flights_.push_back(flight);
            }
}

int StairMap::FloorOf(float y) const {
    const float f = std::round(y / floorHeight_);
    return std::abs(y - f * floorHeight_) <= kOnFloor ? static_cast<int>(f) : -1;
}

const Vec3* StairMap::ExitAhead(const RouteFollower& route, Vec3 position, float within) const {
    const std::vector<Vec3>& corners = route.corners();
    float along = 0.0f;
    Vec3 from = position;
    for (size_t i = route.index(); i + 1 < corners.size() && along < within; ++i) {
        along += glm::length(corners[i] - from);
        from = corners[i];
        for (const Flight& flight : flights_) {
            if (glm::length(corners[i] - flight.foot) < 0.05f && glm::length(corners[i + 1] - flight.head) < 0.05f)
                return &flight.head;
            if (glm::length(corners[i] - flight.head) < 0.05f && glm::length(corners[i + 1] - flight.foot) < 0.05f)
                return &flight.foot;
        }
    }
    return nullptr;
}

void StairMap::Thread(RouteFollower& route) const {
    if (flights_.empty()) return;
    std::vector<Vec3>& corners = route.mutableCorners();
    // Corners on a flight go; each change of floor gets its flight's foot and head.
    size_t kept = 0;
    for (size_t i = 0; i < corners.size(); ++i)
        if (i == 0 || i + 1 == corners.size() || FloorOf(corners[i].y) >= 0) corners[kept++] = corners[i];
    corners.resize(kept);
    // Starting on a flight: on to its head or its foot first, whichever the route heads for.
    if (corners.size() >= 2 && FloorOf(corners[0].y) < 0 && corners.size() + 1 <= corners.capacity()) {
        const Flight* on = nullptr;
        float onDistance = kOnFlight;
        for (const Flight& flight : flights_) {
            const float d = DistanceToSegment(corners[0], flight.foot, flight.head);
            if (d < onDistance) {
                onDistance = d;
                on = &flight;
            }
        }
        if (on) corners.insert(corners.begin() + 1, corners[1].y > corners[0].y ? on->head : on->foot);
    }
    for (size_t i = 1; i < corners.size(); ++i) {
        const int from = FloorOf(corners[i - 1].y), to = FloorOf(corners[i].y);
        if (from < 0 || to < 0 || from == to || corners.size() + 2 > corners.capacity()) continue;
        const bool up = to > from;
        const int lower = up ? from : from - 1;
        const Flight* best = nullptr;
        float bestWay = 1e9f;
        for (const Flight& flight : flights_) {
            if (flight.lower != lower) continue;
            const Vec3 near = up ? flight.foot : flight.head;
            const Vec3 far = up ? flight.head : flight.foot;
            const float way =
                glm::length(near - corners[i - 1]) + (std::abs(to - from) == 1 ? glm::length(corners[i] - far) : 0.0f);
            if (way < bestWay) {
                bestWay = way;
                best = &flight;
            }
        }
        if (!best) continue;
        const Vec3 first = up ? best->foot : best->head, second = up ? best->head : best->foot;
        corners.insert(corners.begin() + static_cast<std::ptrdiff_t>(i), {first, second});
        ++i;  // the next stretch starts at the far end of this flight
    }
}

}  // namespace qh
