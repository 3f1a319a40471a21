/*
 * Answers ray casts, sphere casts and box queries from the broadphase and the colliders' cached
 * world shapes. A ray walks Bullet's two bounding trees nearest first, tests simple shapes
 * directly and hands meshes and rigid bodies to Bullet's ray test; a single ray is the case of one
 * reach. A sphere cast uses Bullet's sweep, but its callback settles most simple shapes before
 * Bullet does any narrow work. Queries call Sync before they search, so colliders still pending
 * are found, and casts turn their nearest result into a RaycastHit through FillHit.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <span>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

// Ray and sphere casts and the box query of PhysicsWorld.
namespace qh {
using namespace detail;

namespace {

constexpr float kFarDistance = 1.0e4f;  // stands in for an unbounded query length

bool LayerInMask(const Collider& c, int mask) {
    const int layer = c.gameObject().layer;
    // The range is checked first because a shift by 32 or more is undefined. The unsigned shift
    // keeps layer 31 usable; with the default mask ~(1 << 2), layer 2 yields 0 and layer 3 yields
    // 1.
    return layer >= 0 && layer < Layers::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

// Bullet reports the child of a compound shape in m_triangleIndex. Without shape info, -1 makes
// ColliderOf fall back to the first child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
    RayQuery(const btVector3& from, const btVector3& to, Vec3 o, int m)
        : ClosestRayResultCallback(from, to), origin(o), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the current fraction rejects the hit without shortening the ray, so a collider
        // behind an ignored one can still be found.
        if (!c || !LayerInMask(*c, mask) || c->ContainsPoint(origin)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Vec3 origin;
    int mask;
    Collider* collider = nullptr;
};

// Collects the nearest hit of a swept sphere. Fractions count along the whole sweep, so every hit,
// found here or by Bullet, is compared on the same scale.
struct SphereQuery : btCollisionWorld::ClosestConvexResultCallback {
    SphereQuery(Vec3 o, Vec3 d, float len, float r, int m)
        : ClosestConvexResultCallback(ToBt(o), ToBt(o + d * len)), origin(o), dir(d), length(len), radius(r), mask(m) {}
    // Does more than filter: for simple shapes it computes the hit itself, stores it and returns
    // false, so Bullet does not sweep them again. True leaves the object to Bullet and
    // addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        // What the sphere already overlaps is skipped before Bullet works out how deep; other
        // boxes, spheres and capsules placed on their own are swept against directly.
        if (o->getUserIndex() == kColliderObject) {
            const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
            if (s->world.kind == ColliderShape::Kind::Mesh) return true;
            // The tolerance lets a sphere that merely rests on a surface still hit it. With radius
            // 0.5 the limit is 0.4999: a start 0.49995 away is swept, one 0.4998 away counts as
            // overlapping and is ignored.
            if (Distance(s->world, origin) < radius - 1e-4f || !LayerInMask(*s->collider, mask)) return false;
            float t = 0.0f;
            Vec3 n, p;
            const SweepResult r = SweepSphere(s->world, origin, dir, length, radius, 0.0f, t, n, p);
            // A miss is final and needs no work from Bullet; only NotHandled passes the object on.
            if (r != SweepResult::Hit) return r == SweepResult::NotHandled;
            // Bullet declares this callback const, yet the hit must be recorded. The cast is valid
            // because SphereCast creates the query as a non-const object.
            auto& self = *const_cast<SphereQuery*>(this);
            if (t / length < m_closestHitFraction) {
                // Also shortens Bullet's remaining sweep: a contact at 2.5 on a length of 10
                // leaves 0.25, and only nearer hits count afterwards.
                self.m_closestHitFraction = t / length;
                self.m_hitCollisionObject = o;
                self.m_hitNormalWorld = ToBt(n);
                self.m_hitPointWorld = ToBt(p);
                self.collider = s->collider;
            }
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || !LayerInMask(*c, mask)) return m_closestHitFraction;
        // Repeats the overlap test for what Bullet swept, since meshes and rigid bodies pass
        // needsCollision without it.
        if (c->DistanceTo(origin) < radius - 1e-4f) return m_closestHitFraction;  // overlapping at the start
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Vec3 origin, dir;
    float length;
    float radius;
    int mask;
    Collider* collider = nullptr;
};

// Walks the broadphase along the ray for up to kMaxReaches reaches (a length and layers
// each), so that rays from one point along one direction share the walk. Boxes, spheres and
// capsules placed on their own are hit-tested directly; rigid bodies and meshes go through Bullet.
struct RayWalk : btBroadphaseRayCallback {
    static constexpr int kMaxReaches = 4;
    // Expects at most kMaxReaches reaches, since the arrays are fixed; RaycastEach cuts the list
    // to that. Each best starts as the reach's own length and later becomes the distance of its
    // nearest hit, so one comparison covers both range and nearness.
    RayWalk(Vec3 o, Vec3 d, std::span<const RayReach> r) : origin(o), dir(d), count(static_cast<int>(r.size())) {
        for (int i = 0; i < count; ++i) {
            best[i] = r[static_cast<size_t>(i)].maxDistance;
            mask[i] = r[static_cast<size_t>(i)].layerMask;
            limit = std::max(limit, best[i]);
        }
        m_rayFrom = ToBt(o);
        m_rayTo = ToBt(o + d * limit);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = limit;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return true;
        if (o->getUserIndex() == kColliderObject) {
            const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
            if (s->world.kind != ColliderShape::Kind::Mesh) {
                // Stays 0 when no reach takes the layer, which skips the intersection test.
                float reach = 0.0f;  // the farthest reach that takes this collider's layer
                for (int i = 0; i < count; ++i)
                    if (LayerInMask(*s->collider, mask[i])) reach = std::max(reach, best[i]);
                float t = 0.0f;
                Vec3 n{0.0f};
                // One test at the longest matching reach serves them all. With reaches of 5 and
                // 20, an entry at 12 is taken only by the second.
                if (reach > 0.0f && IntersectRay(s->world, origin, dir, reach, t, n))
                    for (int i = 0; i < count; ++i)
                        if (t <= best[i] && LayerInMask(*s->collider, mask[i])) Take(i, t, n, s->collider);
                return true;
            }
        }
        // The length fixed at construction, not the shrinking limit, because Bullet's fractions
        // refer to the full segment. With length 20 and a best of 12, the query starts at fraction
        // 0.6, and a result of 0.25 converts back to 5.
        const float length = glm::length(FromBt(m_rayTo - m_rayFrom));
        for (int i = 0; i < count; ++i) {
            // Each reach needs its own query here, since Bullet keeps only one nearest hit and the
            // masks may let different children of a body through.
            RayQuery q(m_rayFrom, m_rayTo, origin, mask[i]);
            q.m_closestHitFraction = best[i] / length;
            const btTransform from(btQuaternion::getIdentity(), m_rayFrom), to(btQuaternion::getIdentity(), m_rayTo);
            btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                            o->getWorldTransform(), q);
            if (q.collider && q.m_closestHitFraction * length < best[i])
                Take(i, q.m_closestHitFraction * length, FromBt(q.m_hitNormalWorld), q.collider);
        }
        return true;
    }
    void Take(int i, float t, Vec3 n, Collider* c) {
        best[i] = t;
        normal[i] = n;
        collider[i] = c;
        // The limit is the largest remaining best, so a near hit for one reach cannot cut off
        // another. From 5 and 20, a hit at 12 for the second lowers it to 12; a hit at 3 for the
        // first alone leaves it at 20.
        limit = 0.0f;
        for (int k = 0; k < count; ++k) limit = std::max(limit, best[k]);
    }
    btVector3 m_rayFrom, m_rayTo;
    Vec3 origin, dir;
    int count;
    float best[kMaxReaches] = {};
    int mask[kMaxReaches] = {};
    Vec3 normal[kMaxReaches] = {};
    Collider* collider[kMaxReaches] = {};
    float limit = 0.0f;  // no branch beyond it can matter to any reach
};

// Where a ray enters a box, or a negative value when it misses it within limit. Branch-free
// (min/max per axis): the walk calls it for every node it looks at.
float EnterAabb(const btDbvtVolume& v, const Vec3& o, const Vec3& inv, float limit) {
    const btScalar* lo = v.Mins().m_floats;
    const btScalar* hi = v.Maxs().m_floats;
    const float ax = (lo[0] - o.x) * inv.x, bx = (hi[0] - o.x) * inv.x;
    const float ay = (lo[1] - o.y) * inv.y, by = (hi[1] - o.y) * inv.y;
    const float az = (lo[2] - o.z) * inv.z, bz = (hi[2] - o.z) * inv.z;
    // The ray is inside the box between the last entry and the first exit over the three axes. The
    // 0 makes a start inside the box enter at 0, and limit caps the exit. If x spans 2 to 4 ahead
    // of the origin and the other axes do not restrict it, the result is 2; with limit 1 it is -1.
    const float tmin = std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), 0.0f));
    const float tmax = std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), limit));
    return tmin <= tmax ? tmin : -1.0f;
}

// Visits every leaf below the node without order or pruning. The result stays right because
// process compares each hit with the best so far; only the speed is lost.
void VisitAll(const btDbvtNode* node, RayWalk& walk) {
    if (node->isleaf()) {
        walk.process(static_cast<const btBroadphaseProxy*>(node->data));
        return;
    }
    VisitAll(node->childs[0], walk);
    VisitAll(node->childs[1], walk);
}

// Nearest first through the tree, skipping every branch beyond the best hit so far; Bullet's
// own walk visits the whole length of the ray.
void WalkTree(const btDbvt& tree, RayWalk& walk) {
    if (!tree.m_root) return;
    Vec3 inv;
    // A large finite number replaces infinity for a zero component, because 0 times infinity would
    // give NaN when the origin lies exactly on a box face.
    for (int i = 0; i < 3; ++i) inv[i] = walk.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / walk.dir[i];
    struct Entry {
        const btDbvtNode* node;
        float t;
    };
    Entry stack[128];
    int top = 0;
    const float t0 = EnterAabb(tree.m_root->volume, walk.origin, inv, walk.limit);
    if (t0 < 0.0f) return;
    stack[top++] = {tree.m_root, t0};
    while (top > 0) {
        const Entry e = stack[--top];
        // The limit may have shrunk since this entry was pushed: a node entered at 15 is dropped
        // once the longest remaining reach is 12.
        if (e.t > walk.limit) continue;
        if (e.node->isleaf()) {
            walk.process(static_cast<const btBroadphaseProxy*>(e.node->data));
            continue;
        }
        const btDbvtNode* a = e.node->childs[0];
        const btDbvtNode* b = e.node->childs[1];
        float ta = EnterAabb(a->volume, walk.origin, inv, walk.limit);
        float tb = EnterAabb(b->volume, walk.origin, inv, walk.limit);
        // Makes a the nearer child. A missed child has -1 and so ends up as a, unless both are
        // missed, and the sign tests below leave it out.
        if (ta > tb) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        // Checked before pushing, as up to two entries follow. An inner node takes one entry off
        // and puts at most two on, so the stack grows by no more than one per level.
        if (top + 2 > static_cast<int>(std::size(stack))) {  // a degenerate tree: finish it Bullet's way
            VisitAll(e.node, walk);
            continue;
        }
        // The farther child goes on first, so the nearer one is popped next and its hits can rule
        // the farther one out.
        if (tb >= 0.0f) stack[top++] = {b, tb};
        if (ta >= 0.0f) stack[top++] = {a, ta};
    }
}

void FillHit(RaycastHit& hit, Collider* c, Vec3 point, Vec3 normal, float distance) {
    hit.point = point;
    // A zero normal is kept as it is, since normalizing it would divide by zero.
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // For a collider attached to a rigidbody, the object reported is the body's, which may differ
    // from the object holding the collider; hit.collider still names the collider itself.
    hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &c->gameObject();
    hit.transform = &hit.gameObject->transform();
}

}  // namespace

// On a miss, hit keeps whatever the caller had in it.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    const RayReach reach{maxDistance, layerMask};
    RaycastEach(origin, direction, std::span(&reach, 1), std::span(&hit, 1), std::span(&found, 1));
    return found;
}

void PhysicsWorld::RaycastEach(Vec3 origin, Vec3 direction, std::span<const RayReach> reaches,
                               std::span<RaycastHit> hits, std::span<bool> found) {
    // Counts reaches rather than walks, and counts them even when the direction turns out to be
    // unusable.
    raycastCount_ += reaches.size();
    // Clears every flag before any early return, so reaches beyond the fourth also read as not
    // found.
    for (bool& f : found) f = false;
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is turned away along with zero.
    if (!(len > 0.0f)) return;
    Sync();
    const Vec3 dir = direction / len;
    RayReach clipped[RayWalk::kMaxReaches];
    size_t n = 0;
    // An infinite reach becomes kFarDistance, because infinity times a zero direction component
    // would make the ray's end NaN. Zero, negative and NaN reaches become 0, which keeps their
    // place in the list but can report no hit.
    for (; n < reaches.size() && n < std::size(clipped); ++n)
        clipped[n] = {reaches[n].maxDistance > 0.0f ? std::min(reaches[n].maxDistance, kFarDistance) : 0.0f,
                      reaches[n].layerMask};
    RayWalk walk(origin, dir, std::span<const RayReach>(clipped, n));
    // Without a positive reach there is nothing to search, and process would divide by a zero ray
    // length.
    if (!(walk.limit > 0.0f)) return;
    WalkTree(impl_->broadphase.m_sets[1], walk);  // the static set first: it usually holds the nearest wall
    // Starts with the limit the first walk left, so the hits already found prune this tree too.
    WalkTree(impl_->broadphase.m_sets[0], walk);
    for (size_t i = 0; i < n && i < hits.size() && i < found.size(); ++i) {
        Collider* c = walk.collider[i];
        if (!c || !(clipped[i].maxDistance > 0.0f)) continue;
        FillHit(hits[i], c, origin + dir * walk.best[i], walk.normal[i], walk.best[i]);
        found[i] = true;
    }
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              int layerMask) {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Sync();
    const Vec3 dir = direction / len;
    // Bounded as for rays, so that the end point stays finite.
    const float dist = std::min(maxDistance, kFarDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    btSphereShape sphere(radius);
    SphereQuery q(origin, dir, dist, radius, layerMask);
    impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), q, 0.0f);
    if (!q.hasHit() || !q.collider) return false;
    // The distance is how far the sphere's centre travels, not how far the touched point is: a
    // sphere of radius 0.5 heading straight at a wall 10 away reports 9.5. The fraction converts
    // with dist, the same length the query was given.
    FillHit(hit, q.collider, FromBt(q.m_hitPointWorld), FromBt(q.m_hitNormalWorld), q.m_closestHitFraction * dist);
    return true;
}

namespace {
struct BoxQuery : btBroadphaseAabbCallback {
    explicit BoxQuery(PhysicsWorld::ColliderVisitor& v) : visitor(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // Triggers are not filtered out here. An object that no collider stands for, such as a
        // body without children, is passed over.
        if (Collider* c =
                PhysicsWorld::Impl::ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), -1))
            visitor.Visit(*c);
        return true;
    }
    PhysicsWorld::ColliderVisitor& visitor;
};
}  // namespace

// Compares bounds only, so a visited collider's solid may still lie outside the box. The visitor
// runs while Bullet is walking its trees and must not add objects to the broadphase or remove
// them.
void PhysicsWorld::CollidersInBox(Vec3 lo, Vec3 hi, ColliderVisitor& visitor) {
    Sync();
    BoxQuery query(visitor);
    impl_->broadphase.aabbTest(ToBt(lo), ToBt(hi), query);
}

}  // namespace qh
