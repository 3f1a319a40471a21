#pragma once
#include "content/level/LevelGeometry.h"

namespace qh {

class GameObject;
class World;

struct DoorParts {
    GameObject* trigger = nullptr;  // opens the door for the enemy
    GameObject* hinge = nullptr;    // swings; carries the door's behaviour
    GameObject* leaf = nullptr;     // what the aim ray hits; a padlock hangs on it
};

// A door in its doorway: trigger volume, hinge and leaf, tagged "Door" on the
// "DoorMainLayer". `locked` tells the door's behaviour that a padlock holds it shut.
DoorParts BuildDoor(World& world, const LevelData& level, const DoorSlot& slot, bool locked);

}  // namespace qh
