#pragma once
#include <cmath>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace qh {

// Queries against the running world's physics. They return the nearest hit, never hit
// trigger volumes, and ignore a collider that contains the ray's origin (or that the
// sphere already overlaps where it starts), so a ray from inside the player's capsule
// does not stop at the player.
class Physics {
public:
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = kDefaultRaycastLayers);
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                           int layerMask = kDefaultRaycastLayers);
    static Vec3 gravity();
};

}  // namespace qh
