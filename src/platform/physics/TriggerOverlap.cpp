#include "platform/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/Rigidbody.h"

namespace qh::detail {
namespace {

bool ConvexOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
    const auto* ca = static_cast<const btConvexShape*>(a);
    const auto* cb = static_cast<const btConvexShape*>(b);
    btGjkEpaSolver2::sResults r;
    // Distance works on the shapes without their margins; they overlap within the margins' sum.
    if (!btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), r))
        return r.status == btGjkEpaSolver2::sResults::Penetrating;
    return r.distance < ca->getMargin() + cb->getMargin();
}

// Whether a, moving in a straight line from `from` to ta during the step, met b.
bool SweptOverlap(const btCollisionShape* a, const btTransform& from, const btTransform& ta, const btCollisionShape* b,
                  const btTransform& tb) {
    if ((ta.getOrigin() - from.getOrigin()).length2() < 1e-8f) return false;
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast cast(static_cast<const btConvexShape*>(a), static_cast<const btConvexShape*>(b), &simplex);
    btConvexCast::CastResult r;
    return cast.calcTimeOfImpact(btTransform(ta.getBasis(), from.getOrigin()), ta, tb, tb, r);
}

// Any shape against a convex one; a triangle mesh goes through Bullet's contact test. A part
// that moved this step (from is set) also counts when its path crossed the other.
bool Overlap(PhysicsWorld::Impl& w, const btCollisionObject* oa, const btCollisionShape* a, const btTransform& ta,
             const btTransform* fromA, const btCollisionObject* ob, const btCollisionShape* b, const btTransform& tb,
             const btTransform* fromB) {
    if (a->isConvex() && b->isConvex())
        return ConvexOverlap(a, ta, b, tb) || (fromA && SweptOverlap(a, *fromA, ta, b, tb)) ||
               (fromB && SweptOverlap(b, *fromB, tb, a, ta));
    if (!a->isConcave() && !b->isConcave()) return false;
    struct Any : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() <= 0.0f) hit = true;
            return 0;
        }
        bool hit = false;
    } any;
    w.world.contactPairTest(const_cast<btCollisionObject*>(oa), const_cast<btCollisionObject*>(ob), any);
    return any.hit;
}

// Calls f(collider, shape, world transform, pose before the step or null) for each solid
// part of a collision object; only a loose body's parts have a pose before.
template <class F>
void ForEachPart(const btCollisionObject* o, F&& f) {
    const btCollisionShape* shape = o->getCollisionShape();
    const BodySlot* body =
        o->getUserIndex() == kBodyObject ? static_cast<const BodySlot*>(o->getUserPointer()) : nullptr;
    const bool moved = body && !body->rigidbody->isKinematic;
    if (body && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes() && i < static_cast<int>(body->children.size()); ++i) {
            const btTransform before = body->before * compound->getChildTransform(i);
            f(body->children[static_cast<size_t>(i)]->collider, compound->getChildShape(i),
              o->getWorldTransform() * compound->getChildTransform(i), moved ? &before : nullptr);
        }
        return;
    }
    if (Collider* c = PhysicsWorld::Impl::ColliderOf(o, 0))
        f(c, shape, o->getWorldTransform(), moved ? &body->before : nullptr);
}

}  // namespace

bool MovedIn(const btCollisionObject* o, unsigned step) {
    if (o->getUserIndex() == kColliderObject)
        return static_cast<const ColliderSlot*>(o->getUserPointer())->movedStep == step;
    if (o->getUserIndex() == kBodyObject) return static_cast<const BodySlot*>(o->getUserPointer())->movedStep == step;
    return false;
}

void ReportOverlaps(PhysicsWorld::Impl& w, const btCollisionObject* a, const btCollisionObject* b) {
    // Neither side moved: the tracker keeps its last result. A body marks every part with its
    // step, so the parts need no check of their own.
    if (!MovedIn(a, w.step) && !MovedIn(b, w.step)) return;
    ForEachPart(a, [&](Collider* ca, const btCollisionShape* sha, const btTransform& ta, const btTransform* fa) {
        ForEachPart(b, [&](Collider* cb, const btCollisionShape* shb, const btTransform& tb, const btTransform* fb) {
            const ColliderSlot* sa = ca->physicsSlot();
            const ColliderSlot* sb = cb->physicsSlot();
            if (!sa || !sb) return;
            if (!(ca->isTrigger || cb->isTrigger) || !(sa->moving || sb->moving)) return;
            // Two colliders placed on their own are boxes, spheres or capsules: most are told apart
            // without Bullet's distance solver.
            const Touching direct = sa->object && sb->object ? SolidsTouch(sa->world, sb->world) : Touching::Unknown;
            const bool touch = direct == Touching::Unknown ? Overlap(w, a, sha, ta, fa, b, shb, tb, fb)
                                                           : direct == Touching::Yes;
            if (touch) w.triggers.Found(ca, sa->id, cb, sb->id);
        });
    });
}

}  // namespace qh::detail
