#pragma once
#include <cstdint>
#include <vector>

#include "content/level/LevelData.h"

namespace qh {

// RGBA8 pixels, rows from the top.
struct LevelMap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// A top-down plan of every floor side by side, floor 1 on the left, north up: walls, doors
// (padlocked ones red), windows (breakable glass bright), stairs with an arrow that climbs,
// furniture footprints, the things as lettered marks and the waypoints numbered in patrol
// order and joined by lines, with a legend underneath.
LevelMap DrawLevelMap(const LevelData& level);

}  // namespace qh
