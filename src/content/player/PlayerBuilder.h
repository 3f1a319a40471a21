#pragma once
#include "platform/core/Math.h"

namespace qh {

class GameObject;
class World;

// The player as every level has it: a capsule body with the controller and its audio
// source; the first child is the camera ("MainCamera", with the listener), whose only
// child is the hold point; the second child plays the music. Feet at `position`, facing
// `yawDegrees`.
GameObject* BuildFirstPersonPlayer(World& world, Vec3 position, float yawDegrees);

}  // namespace qh
