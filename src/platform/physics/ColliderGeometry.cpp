/*
 * Turns colliders into world-space shapes and does the exact geometry on them: distance, rays,
 * overlaps, sphere and capsule sweeps, and triangles. WorldShapeOf bakes scale into the sizes
 * first, so the other functions deal only with a centre, a rotation and plain lengths. Overlaps
 * and sweeps shrink one shape to a point and grow the other by its size, which turns them into
 * Distance and IntersectRay calls. Where that trick does not hold exactly, as for meshes or tilted
 * capsules, they answer Unknown or NotHandled instead of approximating. Nothing here keeps state
 * between calls.
 */
#include "platform/physics/ColliderGeometry.h"

#include <cmath>
#include <limits>

#include "platform/physics/CharacterBody.h"
#include "platform/scene/GameObject.h"

namespace qh::detail {
namespace {

// Mirroring scales are made positive here, so that extents and radii built from them cannot turn
// negative.
Vec3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Rings from the top pole to the bottom one; the equator appears twice, once per cap, so a
// capsule gets its cylinder as the band between the two copies.
void AppendRound(const WorldShape& s, std::vector<Vec3>& out) {
    // Makes 8 rings numbered 0 to 7. Rings 3 and 4 both get step 3, so phi is 90 degrees for each,
    // but ring 3 is shifted up by halfSegment and ring 4 down.
    constexpr int kSlices = 10, kHalfStacks = 3, kRings = 2 * (kHalfStacks + 1);
    auto point = [&](int ring, int slice) {
        const bool upper = ring <= kHalfStacks;
        const int step = upper ? ring : ring - 1;
        const float phi = glm::pi<float>() * static_cast<float>(step) / (2 * kHalfStacks);  // 0 at the top
        const float theta = glm::two_pi<float>() * static_cast<float>(slice) / kSlices;
        Vec3 local{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        local *= s.radius;
        local.y += upper ? s.halfSegment : -s.halfSegment;
        return s.center + s.rotation * local;
    };
    const Vec3 axis = s.rotation * kUp;
    // Winds each triangle so that its normal points away from the nearest point of the capsule's
    // axis segment, which is outwards. That lets the ring loop pass corners without caring about
    // their order. The length of n is twice the triangle's area, so the cut below is an absolute
    // area, not one relative to the radius.
    auto tri = [&](Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-14f) return;  // pole slivers, the sphere's doubled equator
        const Vec3 mid = (a + b + c) / 3.0f;
        const Vec3 onAxis = s.center + axis * glm::clamp(glm::dot(mid - s.center, axis), -s.halfSegment, s.halfSegment);
        if (glm::dot(n, mid - onAxis) < 0.0f) std::swap(b, c);
        out.insert(out.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < kRings; ++r)
        for (int sl = 0; sl < kSlices; ++sl) {
            const Vec3 a = point(r, sl), b = point(r, sl + 1), c = point(r + 1, sl), d = point(r + 1, sl + 1);
            tri(a, b, c);
            tri(b, d, c);
        }
}

// Bits 0, 1 and 2 of a corner's number choose the positive side on x, y and z, so corner 5 is (+x,
// -y, +z).
void AppendBox(const WorldShape& s, std::vector<Vec3>& out) {
    auto corner = [&](int i) {
        Vec3 l{(i & 1) ? s.halfExtents.x : -s.halfExtents.x, (i & 2) ? s.halfExtents.y : -s.halfExtents.y,
               (i & 4) ? s.halfExtents.z : -s.halfExtents.z};
        return s.center + s.rotation * l;
    };
    // Each row walks around one face, with neighbours differing in a single bit. This keeps a and
    // c diagonal, which both the face centre (a + c) / 2 and the split into two triangles rely on.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        Vec3 a = corner(f[0]), b = corner(f[1]), c = corner(f[2]), d = corner(f[3]);
        // Swapping b and d reverses the loop around the face but keeps the diagonal a-c, so both
        // triangles flip together and face outwards.
        if (glm::dot(glm::cross(b - a, c - a), (a + c) * 0.5f - s.center) < 0.0f) std::swap(b, d);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace

// Sizes are made positive and scaled here. For a mesh only the kind, centre and rotation are
// filled in, as its triangles come from AppendTriangles.
WorldShape WorldShapeOf(const Collider& c) {
    const ColliderShape shape = c.shape();
    const Transform& t = c.transform();
    const Vec3 scale = AbsScale(t);
    WorldShape s;
    s.kind = shape.kind;
    s.center = t.TransformPoint(shape.center);
    // A character's capsule stays upright however its object is turned; only its centre follows
    // the full transform.
    s.rotation = ComponentAs<CharacterBody>(&c) ? Quat(1, 0, 0, 0) : t.rotation();
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            s.halfExtents = glm::abs(shape.size) * scale * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 3, 2) becomes 1.5.
            s.radius = std::fabs(shape.radius) * std::max({scale.x, scale.y, scale.z});
            break;
        case ColliderShape::Kind::Capsule: {
            s.radius = std::fabs(shape.radius) * std::max(scale.x, scale.z);
            // The height includes the caps and can't drop below two radii, which keeps halfSegment
            // from going negative. Radius 0.5 and height 2 at scale (1, 1, 2) give radius 1 and
            // height 2, so halfSegment is 0 and the capsule acts as a sphere.
            const float h = std::max(std::fabs(shape.height) * scale.y, 2.0f * s.radius);
            s.halfSegment = h * 0.5f - s.radius;
            break;
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return s;
}

// A point exactly on the surface counts as inside.
bool Contains(const WorldShape& s, Vec3 p) {
    if (s.kind == ColliderShape::Kind::Mesh) return false;
    return Distance(s, p) <= 0.0f;
}

float Distance(const WorldShape& s, Vec3 p) {
    // The inverse rotation brings the point into the shape's own frame, where a box is
    // axis-aligned and a capsule runs along y. Lengths stay the same, as the scale is already in
    // the sizes.
    const Vec3 local = glm::inverse(s.rotation) * (p - s.center);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Only the axes on which the point sticks out count. With half extents of 1, the point
            // (4, 5, 0) gives (3, 4, 0) and a distance of 5.
            const Vec3 outside = glm::max(glm::abs(local) - s.halfExtents, Vec3(0.0f));
            return glm::length(outside);
        }
        case ColliderShape::Kind::Sphere:
            return std::max(0.0f, glm::length(local) - s.radius);
        case ColliderShape::Kind::Capsule: {
            const Vec3 axisPoint{0.0f, glm::clamp(local.y, -s.halfSegment, s.halfSegment), 0.0f};
            return std::max(0.0f, glm::length(local - axisPoint) - s.radius);
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return std::numeric_limits<float>::infinity();
}

namespace {

// Entry of a ray into a sphere; false from inside or when it misses.
bool EnterSphere(Vec3 o, Vec3 d, Vec3 centre, float r, float& t) {
    const Vec3 m = o - centre;
    const float b = glm::dot(m, d);
    const float c = glm::dot(m, m) - r * r;
    if (c <= 0.0f || b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

// Finds where a ray first enters a solid. dir must be of unit length, both for EnterSphere and for
// distance to be a length. A ray starting inside or on the surface reports no hit, and distance
// and normal are written only when the result is true.
bool IntersectRay(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float& distance, Vec3& normal) {
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 o = inv * (origin - s.center);
    const Vec3 d = inv * dir;
    float t = 0.0f;
    Vec3 n{0.0f};
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Clips the ray against the three pairs of faces. The last slab entered gives the hit
            // face, and the box is missed once a slab is left before another is entered. With half
            // extents of 1, a ray from (-3, 0.5, 0) along +x enters x at 2 and leaves at 4, so t
            // is 2 and the normal is -x.
            float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
            int axis = -1;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const float h = s.halfExtents[i];
                if (std::fabs(o[i]) > h) inside = false;
                // A ray parallel to these faces never crosses them, so it either misses outright
                // or this axis sets no limit. It also avoids dividing by zero.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (std::fabs(o[i]) > h) return false;
                    continue;
                }
                float t0 = (-h - o[i]) / d[i], t1 = (h - o[i]) / d[i];
                if (t0 > t1) std::swap(t0, t1);
                if (t0 > enter) {
                    enter = t0;
                    axis = i;
                }
                exit = std::min(exit, t1);
                if (enter > exit) return false;
            }
            // With the start outside, a negative enter means that the box lies behind the ray.
            if (inside || axis < 0 || enter < 0.0f) return false;
            t = enter;
            n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
            break;
        }
        case ColliderShape::Kind::Sphere:
            if (!EnterSphere(o, d, Vec3(0.0f), s.radius, t)) return false;
            n = glm::normalize(o + d * t);
            break;
        case ColliderShape::Kind::Capsule: {
            const float r = s.radius, h = s.halfSegment;
            // Inside starts must go first: a start between the caps may be outside both cap
            // spheres, so EnterSphere alone would not reject it.
            if (Distance(WorldShape{s.kind, Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(0.0f), r, h}, o) <= 0.0f) return false;
            float best = std::numeric_limits<float>::infinity();
            // The side of the cylinder.
            const float a = d.x * d.x + d.z * d.z;
            // Only the x and z parts matter for the endless cylinder around y, so a is not 1 in
            // general. A ray along the axis has no side entry and is left to the caps.
            if (a > 1e-12f) {
                const float b = o.x * d.x + o.z * d.z;
                const float c = o.x * o.x + o.z * o.z - r * r;
                const float disc = b * b - a * c;
                if (disc >= 0.0f) {
                    const float tc = (-b - std::sqrt(disc)) / a;
                    const float y = o.y + d.y * tc;
                    // The entry counts only between the two cap centres. A start above a cap but
                    // within the cylinder's radius has a negative tc here, and the cap test
                    // decides.
                    if (tc >= 0.0f && y >= -h && y <= h) {
                        best = tc;
                        n = Vec3(o.x + d.x * tc, 0.0f, o.z + d.z * tc) / r;
                    }
                }
            }
            // Whole spheres are tested, not half ones. The part of a sphere within the cylinder
            // does no harm, because the ray meets the cylinder's side no later than that and the
            // smaller distance wins.
            for (float cap : {h, -h}) {
                float tc = 0.0f;
                if (EnterSphere(o, d, Vec3(0.0f, cap, 0.0f), r, tc) && tc < best) {
                    best = tc;
                    n = glm::normalize(o + d * tc - Vec3(0.0f, cap, 0.0f));
                }
            }
            if (!std::isfinite(best)) return false;
            t = best;
            break;
        }
        case ColliderShape::Kind::Mesh:
            return false;
    }
    // The shape tests above ignore the range, so it is checked once here for all kinds. Rotation
    // keeps lengths, so the local t is also the world distance.
    if (t > maxDistance) return false;
    distance = t;
    normal = s.rotation * n;
    return true;
}

namespace {

// Compared with the cosine between two unit axes: they count as parallel up to about a quarter of
// a degree.
constexpr float kAligned = 1.0f - 1e-5f;

// A ray against the capsule around the segment a-b of a box's edge (along one local axis).
bool EnterEdge(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float maxDistance, float& t) {
    int axis = 0;
    // The ends of a box edge differ along one axis only, so the largest difference finds it.
    for (int i = 1; i < 3; ++i)
        if (std::fabs(b[i] - a[i]) > std::fabs(b[axis] - a[axis])) axis = i;
    Quat toAxis{1.0f, 0.0f, 0.0f, 0.0f};  // turns the capsule's own vertical onto the edge
    if (axis == 0) toAxis = glm::angleAxis(-glm::half_pi<float>(), Vec3(0.0f, 0.0f, 1.0f));
    if (axis == 2) toAxis = glm::angleAxis(glm::half_pi<float>(), Vec3(1.0f, 0.0f, 0.0f));
    const WorldShape edge{ColliderShape::Kind::Capsule, (a + b) * 0.5f, toAxis, Vec3(0.0f), r,
                          std::fabs(b[axis] - a[axis]) * 0.5f};
    // The normal is dropped, since SweepSphere works it out from the closest point of the box.
    Vec3 n;
    return IntersectRay(edge, o, d, maxDistance, t, n);
}

// The box grown by r with rounded edges: its slab box first, then the edge or corner region
// the entry lands in decides (after Ericson, Real-Time Collision Detection, 5.5.7).
bool EnterRoundedBox(Vec3 o, Vec3 d, Vec3 h, float r, float maxDistance, float& t) {
    // Starting at 0 and maxDistance limits the hit to the sweep's range, so a box behind the start
    // or out of reach fails here.
    float enter = 0.0f, exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float e = h[i] + r;
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e) return false;
            continue;
        }
        float t0 = (-e - o[i]) / d[i], t1 = (e - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // The grown box has square corners that stick out past the rounded solid. With h = 1 and r =
    // 0.5, an entry at (1.5, 1.4, 0) is still 0.64 from the edge at (1, 1), so that edge's capsule
    // must decide.
    const Vec3 p = o + d * enter;
    int below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -h[i]) below |= 1 << i;
        if (p[i] > h[i]) above |= 1 << i;
    }
    const int region = below | above;
    auto corner = [&h](int bits) {
        return Vec3((bits & 1) ? h.x : -h.x, (bits & 2) ? h.y : -h.y, (bits & 4) ? h.z : -h.z);
    };
    const int outside = ((region >> 0) & 1) + ((region >> 1) & 1) + ((region >> 2) & 1);
    // Beyond one face at most, the flat side of the grown box is the true surface and the slab
    // entry stands.
    if (outside <= 1) {
        t = enter;
        return true;
    }
    // These two corners are the ends of the edge: they agree on the two outside axes and differ on
    // the free one. Above on x and below on y gives above = 1 and below = 2, so the corners are 5
    // and 1, both at +x and -y, with z at either end.
    if (outside == 2) return EnterEdge(o, d, corner(below ^ 7), corner(above), r, maxDistance, t);
    // Outside on all three axes, the ray may still round the corner and meet any of the three
    // edges that join there. Flipping one bit of above gives the far end of each, and the nearest
    // entry wins.
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        float ti = 0.0f;
        if (EnterEdge(o, d, corner(above), corner(above ^ (1 << i)), r, maxDistance, ti)) best = std::min(best, ti);
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

}  // namespace

namespace {

bool Round(const WorldShape& s) {
    return s.kind == ColliderShape::Kind::Sphere || s.kind == ColliderShape::Kind::Capsule;
}
// A zero segment lets spheres go through the capsule formulas unchanged.
float HalfSegmentOf(const WorldShape& s) { return s.kind == ColliderShape::Kind::Capsule ? s.halfSegment : 0.0f; }

// Separating axes of two boxes (the 15 of Gottschalk's test), with a little slack for the
// nearly parallel edge pairs.
bool BoxesTouch(const WorldShape& a, const WorldShape& b) {
    const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[j][i] = glm::dot(ra[i], rb[j]);  // b's axis j in a's frame, row i
            // The slack widens the reach of both boxes a little. For parallel edges the cross
            // product is nearly zero, and rounding could otherwise make that axis look like a
            // separating one.
            absR[j][i] = std::fabs(r[j][i]) + 1e-6f;
        }
    const Vec3 d = b.center - a.center;
    const Vec3 t{glm::dot(d, ra[0]), glm::dot(d, ra[1]), glm::dot(d, ra[2])};
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    // Boxes are apart as soon as one axis shows a gap between their projections: first a's face
    // normals, then b's, then the nine cross products of their edges. Unrotated boxes with half
    // extents of 1 and centres 2.5 apart on x stop here, as 2.5 exceeds 1 + 1.
    for (int i = 0; i < 3; ++i) {
        const float rb_ = eb.x * absR[0][i] + eb.y * absR[1][i] + eb.z * absR[2][i];
        if (std::fabs(t[i]) > ea[i] + rb_) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra_ = ea.x * absR[j][0] + ea.y * absR[j][1] + ea.z * absR[j][2];
        const float tj = t.x * r[j][0] + t.y * r[j][1] + t.z * r[j][2];
        if (std::fabs(tj) > ra_ + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra_ = ea[i1] * absR[j][i2] + ea[i2] * absR[j][i1];
            const float rb_ = eb[j1] * absR[j2][i] + eb[j2] * absR[j1][i];
            const float tl = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            if (std::fabs(tl) > ra_ + rb_) return false;
        }
    }
    return true;
}

}  // namespace

// Touching surfaces count as Yes. Unknown means that no exact test exists here for the pair, so a
// caller must not read it as No.
Touching SolidsTouch(const WorldShape& a, const WorldShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Mesh || b.kind == Kind::Mesh) return Touching::Unknown;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesTouch(a, b) ? Touching::Yes : Touching::No;
    if (a.kind == Kind::Box || b.kind == Kind::Box) {
        // The round one's segment grows the box along the axis it lies on; then its centre
        // must be within its radius of that box.
        const WorldShape& box = a.kind == Kind::Box ? a : b;
        const WorldShape& round = a.kind == Kind::Box ? b : a;
        WorldShape grown = box;
        if (const float half = HalfSegmentOf(round); half > 0.0f) {
            const Vec3 axis = glm::abs(glm::inverse(box.rotation) * (round.rotation * kUp));
            const int k = axis.x >= axis.y && axis.x >= axis.z ? 0 : (axis.y >= axis.z ? 1 : 2);
            // A slanted segment would grow the box into something that is no longer a box.
            if (axis[k] < kAligned) return Touching::Unknown;
            grown.halfExtents[k] += half;
        }
        return Distance(grown, round.center) <= round.radius ? Touching::Yes : Touching::No;
    }
    if (!Round(a) || !Round(b)) return Touching::Unknown;
    const float ha = HalfSegmentOf(a), hb = HalfSegmentOf(b);
    const Vec3 ua = a.rotation * kUp, ub = b.rotation * kUp;
    // Two segments at an angle do not add up to a capsule. Opposite directions are fine, hence the
    // absolute value.
    if (ha > 0.0f && hb > 0.0f && std::fabs(glm::dot(ua, ub)) < kAligned) return Touching::Unknown;
    // Parallel segments (or a point): the distance of b's centre from a's segment grown by b's.
    const WorldShape sum{Kind::Capsule, a.center, ha > 0.0f ? a.rotation : b.rotation, Vec3(0.0f), a.radius + b.radius,
                         ha + hb};
    return Distance(sum, b.center) <= 0.0f ? Touching::Yes : Touching::No;
}

// Moves a sphere, or an upright capsule when halfSegment is above 0, from its centre `from` along
// the unit vector dir. On a hit, distance is the travel, normal points from s towards the mover
// and point lies on the surface of s. The outputs are written only for Hit.
SweepResult SweepSphere(const WorldShape& s, Vec3 from, Vec3 dir, float maxDistance, float radius, float halfSegment,
                        float& distance, Vec3& normal, Vec3& point) {
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            // Round against round: a ray against the capsule of both radii and both segments.
            const bool capsule = s.kind == ColliderShape::Kind::Capsule && s.halfSegment > 0.0f;
            const Vec3 axis = capsule ? s.rotation * kUp : kUp;
            if (capsule && halfSegment > 0.0f && std::fabs(axis.y) < kAligned) return SweepResult::NotHandled;
            const float own = capsule ? s.halfSegment : 0.0f;
            const WorldShape sum{ColliderShape::Kind::Capsule, s.center, capsule ? s.rotation : Quat(1, 0, 0, 0),
                                 Vec3(0.0f), s.radius + radius, own + halfSegment};
            // IntersectRay returns false for a start inside, which would pass for a Miss. A start
            // that overlaps or just touches is therefore handed back as NotHandled first.
            if (Distance(sum, from) <= 1e-5f) return SweepResult::NotHandled;
            float t = 0.0f;
            Vec3 n;
            if (!IntersectRay(sum, from, dir, maxDistance, t, n)) return SweepResult::Miss;
            const Vec3 centre = from + dir * t;
            // Finds the contact's place on the segment of s itself, not on the lengthened one. If
            // both half segments are 0.5 and the mover's centre is 0.8 up the axis, the clamp
            // gives 0.5.
            const float along = glm::clamp(glm::dot(centre - s.center, axis), -own, own);
            distance = t;
            normal = n;
            point = s.center + axis * along + n * s.radius;
            return SweepResult::Hit;
        }
        case ColliderShape::Kind::Box: {
            const Quat inv = glm::inverse(s.rotation);
            const Vec3 o = inv * (from - s.center);
            const Vec3 d = inv * dir;
            Vec3 h = s.halfExtents;
            int stretched = -1;
            if (halfSegment > 0.0f) {
                // The capsule's segment must lie along one of the box's axes: then the box
                // grown by it stays a box.
                const Vec3 a = glm::abs(inv * kUp);
                stretched = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
                if (a[stretched] < kAligned) return SweepResult::NotHandled;
                h[stretched] += halfSegment;
            }
            const Vec3 gap = glm::max(glm::abs(o) - h, Vec3(0.0f));
            // Same rule as for round shapes: a start within the radius of the box, plus a small
            // margin, is not a sweep this function answers.
            if (glm::dot(gap, gap) <= (radius + 1e-5f) * (radius + 1e-5f)) return SweepResult::NotHandled;
            float t = 0.0f;
            if (!EnterRoundedBox(o, d, h, radius, maxDistance, t) || t > maxDistance) return SweepResult::Miss;
            const Vec3 centre = o + d * t;
            // The closest point of the grown box to the mover's centre gives the normal for faces,
            // edges and corners alike. If the two coincide, as with a radius near 0, the reverse
            // of the motion stands in.
            Vec3 q = glm::clamp(centre, -h, h);
            Vec3 n = centre - q;
            n = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : -d;
            // Takes the contact back to the real box. With a half extent of 1 and a half segment
            // of 0.5, a q of 1.4 on that axis becomes 1.
            if (stretched >= 0) q[stretched] = glm::clamp(q[stretched], -s.halfExtents[stretched], s.halfExtents[stretched]);
            distance = t;
            normal = s.rotation * n;
            point = s.center + s.rotation * q;
            return SweepResult::Hit;
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return SweepResult::NotHandled;
}

// Appends to out without clearing it. Boxes come out exact, while spheres and capsules become
// facets with their corners on the true surface.
void AppendTriangles(const Collider& c, std::vector<Vec3>& out) {
    const ColliderShape shape = c.shape();
    if (shape.kind == ColliderShape::Kind::Mesh) {
        if (!shape.vertices || !shape.indices) return;
        const auto& v = *shape.vertices;
        const auto& idx = *shape.indices;
        const Transform& t = c.transform();
        // A leftover of one or two indices at the end is ignored.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const int a = idx[i], b = idx[i + 1], d = idx[i + 2];
            const int n = static_cast<int>(v.size());
            // A triangle with an index outside the vertex list is dropped whole, so out still
            // grows by three points at a time.
            if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
            out.push_back(t.TransformPoint(v[static_cast<size_t>(a)]));
            out.push_back(t.TransformPoint(v[static_cast<size_t>(b)]));
            out.push_back(t.TransformPoint(v[static_cast<size_t>(d)]));
        }
        return;
    }
    const WorldShape s = WorldShapeOf(c);
    if (s.kind == ColliderShape::Kind::Box)
        AppendBox(s, out);
    else
        AppendRound(s, out);
}

}  // namespace qh::detail
