#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace qh::detail {

// A collider's solid in world space, with the object's scale applied.
struct WorldShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.5f};    // box
    float radius = 0.5f;       // sphere, capsule
    float halfSegment = 0.0f;  // capsule: half the distance between the cap centres
};

WorldShape WorldShapeOf(const Collider& c);
// Both are about the solid; a mesh has none, so it contains nothing and is infinitely far.
bool Contains(const WorldShape& s, Vec3 p);
float Distance(const WorldShape& s, Vec3 p);
// The first point where a ray from outside enters the solid, within maxDistance; a ray
// that starts inside never hits. dir must be unit length. Not for meshes.
bool IntersectRay(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float& distance, Vec3& normal);
// A sphere of `radius` swept from `from` along unit `dir` up to maxDistance, or a capsule:
// that sphere stretched ±halfSegment along the world's vertical. The first contact's distance,
// the normal out of the solid and the touched point on it; NotHandled (for the general sweep
// to decide) when it starts overlapping, for meshes, and for a capsule not parallel to an
// axis of a box or to a capsule.
enum class SweepResult { Miss, Hit, NotHandled };
SweepResult SweepSphere(const WorldShape& s, Vec3 from, Vec3 dir, float maxDistance, float radius, float halfSegment,
                        float& distance, Vec3& normal, Vec3& point);
// Whether two solids touch, worked out directly for boxes, spheres and capsules; Unknown
// for meshes and for a capsule tilted against the box or capsule it meets.
enum class Touching { No, Yes, Unknown };
Touching SolidsTouch(const WorldShape& a, const WorldShape& b);
// Closed surface of the solid (or the mesh's own triangles), wound so that
// cross(b - a, c - a) points out of the solid.
void AppendTriangles(const Collider& c, std::vector<Vec3>& out);

}  // namespace qh::detail
