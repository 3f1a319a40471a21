/*
 * Moves an object by a fixed amount per physics step, with no delta time; its rotation is read
 * each step, so turning the object also turns its path.
 */
#include "world/Random_movement.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace qh {

void Random_movement::Awake() {
    const float degrees = Random::Range(0.0f, 360.0f);
    const float a = degrees * 3.14159265358979f / 180.0f;
    direction = Vec3(std::sin(a), 0.0f, std::cos(a));  // (0, 0, 1) turned about the vertical
}

void Random_movement::FixedUpdate() {
    Transform& t = transform();
    t.SetPosition(t.position() + t.rotation() * (direction / 20.0f));
}

}  // namespace qh
