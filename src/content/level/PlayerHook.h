#pragma once
#include "platform/core/Math.h"

namespace qh {

class GameObject;
class World;

// Makes the player at a level's start, standing at `position` (feet) and facing `yaw`
// degrees. The level builder calls it; the player's own code supplies the full body.
GameObject* BuildPlayer(World& world, Vec3 position, float yawDegrees);

}  // namespace qh
