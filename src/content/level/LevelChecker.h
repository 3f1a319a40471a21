#pragma once
#include <string>
#include <vector>

#include "content/level/LevelData.h"

namespace qh {

// One proof about a level: what was checked and, when it failed, what is wrong.
struct LevelVerdict {
    bool ok = true;
    std::string subject;  // "key", "padlock on door [1, 7] of floor 1", "waypoint 3", "floor 2"
    std::string detail;   // what holds, or what is wrong

    std::string Line() const { return std::string(ok ? "ok" : "FAIL") + " " + subject + ": " + detail; }
};

struct LevelCheckReport {
    std::vector<LevelVerdict> verdicts;
    bool ok() const;
};

// Builds the level as the game does (its objects and, from them, the navmesh) and proves on
// that navmesh that the level can be won from the player start: everything its win rules
// need is reachable in the order it is needed (padlocked doors stay shut until the key is
// had), every waypoint lies on the navmesh the enemy reaches, and every floor has its floor
// trigger around its walkable cells. Needs the game's component types registered.
LevelCheckReport CheckLevel(const LevelData& level);

}  // namespace qh
