#pragma once
#include <map>
#include <tuple>

#include "content/level/DoorBuilder.h"
#include "content/level/LevelGeometry.h"

namespace qh {

class GameObject;
class World;

// What placed things attach to: the built doors and the breakable panes, by cell.
struct ThingContext {
    using CellKey = std::tuple<int, int, int>;  // floor, column, row
    std::map<CellKey, DoorParts> doors;
    std::map<CellKey, PaneSlot> panes;
    GameObject* waypoints = nullptr;  // parent of Waypoint1, Waypoint2, ...
    int waypointCount = 0;
    int foodCount = 0;  // food takes turns of look
    // What the player's level sequences show and hide; null where the level has none.
    GameObject* activationObject = nullptr;
    GameObject* deactivationTarget = nullptr;
    GameObject* finalSequenceObject = nullptr;
};

// Creates one placed thing (all kinds but the player) with the name, tag, layer and
// volumes the game recognises it by.
void BuildThing(World& world, const LevelData& level, const LevelThing& thing, ThingContext& context);

}  // namespace qh
