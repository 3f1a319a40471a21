/*
 * Forwards to the first-person player's builder, so level code needs only BuildPlayer.
 */
#include "content/level/PlayerHook.h"

#include "content/player/PlayerBuilder.h"

namespace qh {

GameObject* BuildPlayer(World& world, Vec3 position, float yawDegrees) {
    return BuildFirstPersonPlayer(world, position, yawDegrees);
}

}  // namespace qh
