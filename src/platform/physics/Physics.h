#pragma once
#include <cmath>
#include <span>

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
    // One ray for several reaches (lengths and layers, up to four) at the cost of about one:
    // found[i] and hits[i] as Raycast with reaches[i] would give them.
    static void RaycastEach(Vec3 origin, Vec3 direction, std::span<const RayReach> reaches,
                            std::span<RaycastHit> hits, std::span<bool> found);
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                           int layerMask = kDefaultRaycastLayers);
    static Vec3 gravity();
};

}  // namespace qh
