#pragma once
#include "content/level/LevelData.h"
#include "content/level/PlayerHook.h"

namespace qh {

class World;

// Makes the player at the start: BuildPlayer in the game; tests and tools that look at
// the level alone pass a plain body.
using PlayerBuilder = GameObject* (*)(World& world, Vec3 position, float yawDegrees);

// Creates a parsed level's objects: the building's boxes (static colliders that draw),
// its lights, one floor trigger per floor, the doors, the placed things and the player.
// False, with nothing built, when the level has no player start or holds a size or position
// that is not a finite number.
bool BuildLevel(World& world, const LevelData& level, PlayerBuilder buildPlayer = &BuildPlayer);

}  // namespace qh
