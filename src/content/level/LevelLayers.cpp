/*
 * Registers four of the level's layer numbers with the physics under names; kIgnoreRaycastLayer is
 * not among them.
 */
#include "content/level/LevelLayers.h"

#include "platform/physics/Layers.h"

namespace qh {

void RegisterLevelLayers() {
    Layers::Register(kDoorMainLayer, "DoorMainLayer");
    Layers::Register(kLockLayer, "LockLayer");
    Layers::Register(kGlassLayer, "GlassLayer");
    Layers::Register(kMinimapLayer, "MinimapLayer");
}

}  // namespace qh
