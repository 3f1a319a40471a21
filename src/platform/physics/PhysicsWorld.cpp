#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/scene/World.h"

namespace qh {
using namespace detail;

namespace {

constexpr float kMinMass = 1e-3f;       // a mass of 0 still moves, as a very light body
constexpr float kFarDistance = 1.0e4f;  // stands in for an unbounded query length

bool LayerInMask(const Collider& c, int mask) {
    const int layer = c.gameObject().layer;
    return layer >= 0 && layer < Layers::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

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
        if (!c || !LayerInMask(*c, mask) || c->ContainsPoint(origin)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Vec3 origin;
    int mask;
    Collider* collider = nullptr;
};

struct SphereQuery : btCollisionWorld::ClosestConvexResultCallback {
    SphereQuery(const btVector3& from, const btVector3& to, Vec3 o, float r, int m)
        : ClosestConvexResultCallback(from, to), origin(o), radius(r), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        // What the sphere already overlaps is skipped before Bullet works out how deep.
        if (o->getUserIndex() == kColliderObject) {
            const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
            if (s->world.kind != ColliderShape::Kind::Mesh && Distance(s->world, origin) < radius - 1e-4f) return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || !LayerInMask(*c, mask)) return m_closestHitFraction;
        if (c->DistanceTo(origin) < radius - 1e-4f) return m_closestHitFraction;  // overlapping at the start
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Vec3 origin;
    float radius;
    int mask;
    Collider* collider = nullptr;
};

// Walks the broadphase along the ray. Boxes, spheres and capsules placed on their own are
// hit-tested directly; rigid bodies and meshes go through Bullet.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(Vec3 o, Vec3 d, float length, int m) : origin(o), dir(d), best(length), maxDistance(length), mask(m) {
        m_rayFrom = ToBt(o);
        m_rayTo = ToBt(o + d * length);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return true;
        if (o->getUserIndex() == kColliderObject) {
            const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
            if (s->world.kind != ColliderShape::Kind::Mesh) {
                float t = 0.0f;
                Vec3 n{0.0f};
                if (LayerInMask(*s->collider, mask) && IntersectRay(s->world, origin, dir, best, t, n)) {
                    best = t;
                    normal = n;
                    collider = s->collider;
                }
                return true;
            }
        }
        RayQuery q(m_rayFrom, m_rayTo, origin, mask);
        q.m_closestHitFraction = best / maxDistance;
        const btTransform from(btQuaternion::getIdentity(), m_rayFrom), to(btQuaternion::getIdentity(), m_rayTo);
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                        o->getWorldTransform(), q);
        if (q.collider && q.m_closestHitFraction * maxDistance < best) {
            best = q.m_closestHitFraction * maxDistance;
            normal = FromBt(q.m_hitNormalWorld);
            collider = q.collider;
        }
        return true;
    }
    btVector3 m_rayFrom, m_rayTo;
    Vec3 origin, dir;
    float best, maxDistance;
    int mask;
    Vec3 normal{0.0f};
    Collider* collider = nullptr;
};

// Where a ray enters a box, or a negative value when it misses it within limit.
float EnterAabb(const btDbvtVolume& v, const Vec3& o, const Vec3& inv, float limit) {
    float tmin = 0.0f, tmax = limit;
    for (int i = 0; i < 3; ++i) {
        float t0 = (v.Mins()[i] - o[i]) * inv[i], t1 = (v.Maxs()[i] - o[i]) * inv[i];
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return -1.0f;
    }
    return tmin;
}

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
    for (int i = 0; i < 3; ++i) inv[i] = walk.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / walk.dir[i];
    struct Entry {
        const btDbvtNode* node;
        float t;
    };
    Entry stack[128];
    int top = 0;
    const float t0 = EnterAabb(tree.m_root->volume, walk.origin, inv, walk.best);
    if (t0 < 0.0f) return;
    stack[top++] = {tree.m_root, t0};
    while (top > 0) {
        const Entry e = stack[--top];
        if (e.t > walk.best) continue;
        if (e.node->isleaf()) {
            walk.process(static_cast<const btBroadphaseProxy*>(e.node->data));
            continue;
        }
        const btDbvtNode* a = e.node->childs[0];
        const btDbvtNode* b = e.node->childs[1];
        float ta = EnterAabb(a->volume, walk.origin, inv, walk.best);
        float tb = EnterAabb(b->volume, walk.origin, inv, walk.best);
        if (ta > tb) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        if (top + 2 > static_cast<int>(std::size(stack))) {  // a degenerate tree: finish it Bullet's way
            VisitAll(e.node, walk);
            continue;
        }
        if (tb >= 0.0f) stack[top++] = {b, tb};
        if (ta >= 0.0f) stack[top++] = {a, ta};
    }
}

void FillHit(RaycastHit& hit, Collider* c, Vec3 point, Vec3 normal, float distance) {
    hit.point = point;
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &c->gameObject();
    hit.transform = &hit.gameObject->transform();
}

void Unplace(PhysicsWorld::Impl& w, ColliderSlot& s) {
    if (s.object) {
        w.world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (BodySlot* b = s.body) {
        std::erase(b->children, &s);
        if (b->inWorld) {
            w.world.removeRigidBody(b->body.get());
            b->inWorld = false;
        }
        b->dirty = true;
        w.dirtyBodies = true;
        s.body = nullptr;
        s.child = -1;
    }
}

void Replace(PhysicsWorld::Impl& w, ColliderSlot& s) {
    Unplace(w, s);
    if (!s.pending) {
        s.pending = true;
        w.pending.push_back(&s);
    }
}

void Place(PhysicsWorld::Impl& w, ColliderSlot& s) {
    s.pending = false;
    Collider& c = *s.collider;
    s.kinematicFlag = c.kinematic;
    auto* character = dynamic_cast<CharacterBody*>(&c);
    Rigidbody* rb = character ? nullptr : c.attachedRigidbody();
    BodySlot* body = rb ? rb->physicsSlot() : nullptr;
    if (body && !c.isTrigger) {
        BuildShape(s, true);
        s.moving = true;
        s.body = body;
        body->children.push_back(&s);
        body->dirty = true;
        w.dirtyBodies = true;
        s.pose.Take(c.transform());
        return;
    }
    BuildShape(s, false);
    s.moving = !c.isStatic();
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setWorldTransform(ColliderWorldPose(c));
    s.world = WorldShapeOf(c);
    o.setUserPointer(&s);
    o.setUserIndex(kColliderObject);
    int flags = s.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Static things sleep, as Bullet's own static bodies do: their bounds are not refreshed
    // every step and the bodies asleep on them are left alone.
    o.setActivationState(s.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!s.moving) w.rebalanceIn = 3;  // once the broadphase has moved it into its static tree
    w.world.addCollisionObject(&o, GroupOf(s.moving, false, c.isTrigger), MaskOf(s.moving, false, c.isTrigger));
    s.pose.Take(c.transform());
}

float EffectiveMass(const Rigidbody& rb) { return rb.mass > kMinMass ? rb.mass : kMinMass; }

btVector3 InertiaOf(const BodySlot& b, float mass) {
    btVector3 inertia(0, 0, 0);
    if (!b.children.empty()) b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    return inertia;
}

void AddToWorld(PhysicsWorld::Impl& w, BodySlot& b) {
    const bool dynamic = !b.rigidbody->isKinematic;
    const int mask = b.children.empty() ? 0 : MaskOf(true, dynamic, false);
    w.world.addRigidBody(b.body.get(), GroupOf(true, dynamic, false), mask);
    b.inWorld = true;
}

// Copies the public fields into Bullet when they changed (or always with force).
void ApplyFields(PhysicsWorld::Impl& w, BodySlot& b, bool force) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const float mass = EffectiveMass(rb);
    const bool kinematicChanged = force || rb.isKinematic != b.appliedKinematic;
    const bool massChanged = force || mass != b.appliedMass;
    const bool gravityChanged = force || rb.useGravity != b.appliedGravity;
    if (!kinematicChanged && !massChanged && !gravityChanged) return;
    const bool readd = b.inWorld && kinematicChanged;
    if (readd) {
        w.world.removeRigidBody(&body);
        b.inWorld = false;
    }
    if (rb.isKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, InertiaOf(b, mass));
        if (kinematicChanged) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(w.world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (gravityChanged) body.activate(true);
    b.appliedKinematic = rb.isKinematic;
    b.appliedMass = mass;
    b.appliedGravity = rb.useGravity;
    if (readd) AddToWorld(w, b);
}

// One collider sitting at the body's origin is used as the body's shape itself: Bullet's
// compound pairs allocate every step, plain shapes do not.
bool SingleShapeAtOrigin(const BodySlot& b, const btTransform& pose) {
    if (b.children.size() != 1) return false;
    const btTransform local = pose.inverse() * ColliderWorldPose(*b.children[0]->collider);
    return local.getOrigin().length2() < 1e-12f && local.getRotation().getAngle() < 1e-5f;
}

void Rebuild(PhysicsWorld::Impl& w, BodySlot& b) {
    Rigidbody& rb = *b.rigidbody;
    if (b.inWorld) {
        w.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    const Transform& t = rb.transform();
    const btTransform pose = ToBt(t.position(), t.rotation());
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (SingleShapeAtOrigin(b, pose)) {
        shape = b.children[0]->shape.get();
        b.children[0]->child = 0;
    } else {
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
        const btTransform inverse = pose.inverse();
        for (size_t i = 0; i < b.children.size(); ++i) {
            ColliderSlot* child = b.children[i];
            compound->addChildShape(inverse * ColliderWorldPose(*child->collider), child->shape.get());
            child->child = static_cast<int>(i);
        }
        shape = compound.get();
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(EffectiveMass(rb), nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyObject);
        b.body->setSleepingThresholds(0.2f, 0.2f);
        b.body->setDamping(0.0f, 0.0f);
    } else {
        b.body->setCollisionShape(shape);
    }
    b.compound = std::move(compound);
    // A thrown item crosses a thin pane within one step: sweep it when it moves that far.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float thinnest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    b.body->setCcdMotionThreshold(thinnest);
    b.body->setCcdSweptSphereRadius(thinnest * 0.9f);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.pose.Take(t);
    ApplyFields(w, b, true);
    AddToWorld(w, b);
    b.dirty = false;
}

// Code moved the body's transform (or one of its parents): the body goes there.
void FollowTransform(PhysicsWorld::Impl& w, BodySlot& b) {
    const Transform& t = b.rigidbody->transform();
    if (!b.pose.Changed(t)) return;
    const btTransform pose = ToBt(t.position(), t.rotation());
    b.body->setWorldTransform(pose);
    if (!b.rigidbody->isKinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    if (b.inWorld) w.world.updateSingleAabb(b.body.get());
    b.pose.Take(t);
}

void ApplyDrag(BodySlot& b, float dt) {
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic || !b.body->isActive()) return;
    if (rb.drag > 0.0f) b.body->setLinearVelocity(b.body->getLinearVelocity() * (1.0f / (1.0f + rb.drag * dt)));
    if (rb.angularDrag > 0.0f)
        b.body->setAngularVelocity(b.body->getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag * dt)));
}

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
    const BodySlot* body = o->getUserIndex() == kBodyObject ? static_cast<const BodySlot*>(o->getUserPointer()) : nullptr;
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
    if (Collider* c = PhysicsWorld::Impl::ColliderOf(o, 0)) f(c, shape, o->getWorldTransform(), moved ? &body->before : nullptr);
}

void ReportOverlaps(PhysicsWorld::Impl& w, const btCollisionObject* a, const btCollisionObject* b) {
    ForEachPart(a, [&](Collider* ca, const btCollisionShape* sa, const btTransform& ta, const btTransform* fa) {
        ForEachPart(b, [&](Collider* cb, const btCollisionShape* sb, const btTransform& tb, const btTransform* fb) {
            if (!ca->physicsSlot() || !cb->physicsSlot()) return;
            if (!(ca->isTrigger || cb->isTrigger) || !(ca->physicsSlot()->moving || cb->physicsSlot()->moving)) return;
            if (Overlap(w, a, sa, ta, fa, b, sb, tb, fb))
                w.triggers.Found(ca, ca->physicsSlot()->id, cb, cb->physicsSlot()->id);
        });
    });
}

}  // namespace

bool Pose::Changed(const Transform& t) const { return t.version() != version || t.parent() != parent; }
void Pose::Take(const Transform& t) {
    version = t.version();
    parent = t.parent();
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer())->collider;
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) childIndex = 0;
        return b->children[static_cast<size_t>(childIndex)]->collider;
    }
    return nullptr;
}

namespace {
std::unique_ptr<PhysicsWorld::Impl> MakeImpl() {
    InstallBulletAllocator();
    return std::make_unique<PhysicsWorld::Impl>();
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(MakeImpl()) {
    impl_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->colliders.reserve(1024);
    impl_->bodies.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    Impl& w = *impl_;
    w.triggers.Clear();
    for (auto& s : w.colliders) {
        if (s->object) w.world.removeCollisionObject(s->object.get());
        s->collider->slot_ = nullptr;
        s->collider->physics_ = nullptr;
    }
    for (auto& b : w.bodies) {
        if (b->inWorld) w.world.removeRigidBody(b->body.get());
        b->rigidbody->slot_ = nullptr;
        b->rigidbody->physics_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const World* world) { return world ? world->GetService<PhysicsWorld>() : nullptr; }

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->body && b->appliedGravity && !b->appliedKinematic) {
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::AddCollider(Collider& c) {
    Impl& w = *impl_;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->id = w.nextId++;
    slot->index = w.colliders.size();
    c.slot_ = slot.get();
    c.physics_ = this;
    w.pending.push_back(slot.get());
    w.colliders.push_back(std::move(slot));
}

void PhysicsWorld::RemoveCollider(Collider& c, bool sendExits) {
    Impl& w = *impl_;
    ColliderSlot* s = c.slot_;
    if (!s) return;
    Unplace(w, *s);
    std::erase(w.pending, s);
    const size_t i = s->index;
    if (i + 1 != w.colliders.size()) {
        w.colliders[i] = std::move(w.colliders.back());
        w.colliders[i]->index = i;
    }
    w.colliders.pop_back();
    c.slot_ = nullptr;
    c.physics_ = nullptr;
    w.triggers.Remove(&c, sendExits && !w.unloading);
}

void PhysicsWorld::OnSceneUnloading() { impl_->unloading = true; }
void PhysicsWorld::OnSceneLoaded() { impl_->unloading = false; }

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (c.slot_) Replace(*impl_, *c.slot_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& w = *impl_;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rb;
    slot->index = w.bodies.size();
    rb.slot_ = slot.get();
    rb.physics_ = this;
    w.bodies.push_back(std::move(slot));
    w.dirtyBodies = true;
    // Colliders below it that were placed on their own now belong to it.
    for (auto& s : w.colliders)
        if (!s->pending && s->collider->transform().IsChildOf(rb.transform())) Replace(w, *s);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& w = *impl_;
    BodySlot* b = rb.slot_;
    if (!b) return;
    for (ColliderSlot* child : std::vector<ColliderSlot*>(b->children)) Replace(w, *child);
    if (b->inWorld) w.world.removeRigidBody(b->body.get());
    const size_t i = b->index;
    if (i + 1 != w.bodies.size()) {
        w.bodies[i] = std::move(w.bodies.back());
        w.bodies[i]->index = i;
    }
    w.bodies.pop_back();
    rb.slot_ = nullptr;
    rb.physics_ = nullptr;
    for (auto& s : w.colliders)
        if (s->object && s->moving && s->collider->transform().IsChildOf(rb.transform())) Replace(w, *s);
}

detail::BodySlot* PhysicsWorld::PrepareBody(Rigidbody& rb) {
    Sync();
    BodySlot* b = rb.slot_;
    if (!b || !b->body) return nullptr;
    ApplyFields(*impl_, *b, false);
    return b;
}

void PhysicsWorld::Sync() {
    Impl& w = *impl_;
    if (!w.pending.empty()) {
        // Placing may queue nothing new, but iterate by index all the same.
        for (size_t i = 0; i < w.pending.size(); ++i) Place(w, *w.pending[i]);
        w.pending.clear();
    }
    if (w.dirtyBodies) {
        w.dirtyBodies = false;
        for (auto& b : w.bodies)
            if (b->dirty) Rebuild(w, *b);
    }
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    Impl& w = *impl_;
    Sync();
    for (auto& s : w.colliders) {
        if (!s->object) continue;
        Collider& c = *s->collider;
        if (c.kinematic != s->kinematicFlag) {
            Replace(w, *s);
            continue;
        }
        const Transform& t = c.transform();
        if (!s->pose.Changed(t)) continue;
        if (t.lossyScale() != s->scale) {
            Replace(w, *s);
            continue;
        }
        s->object->setWorldTransform(ColliderWorldPose(c));
        s->world = WorldShapeOf(c);
        w.world.updateSingleAabb(s->object.get());
        s->pose.Take(t);
    }
    Sync();
    for (auto& b : w.bodies) {
        if (!b->inWorld) continue;
        ApplyFields(w, *b, false);
        FollowTransform(w, *b);
        ApplyDrag(*b, dt);
    }
    w.unloading = false;
    for (auto& b : w.bodies)
        if (b->inWorld) b->before = b->body->getWorldTransform();
    w.world.stepSimulation(dt, 0, dt);
    if (w.rebalanceIn > 0 && --w.rebalanceIn == 0) w.broadphase.optimize();
    for (auto& b : w.bodies) {
        if (!b->inWorld || b->rigidbody->isKinematic || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->rigidbody->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b->pose.Take(t);
    }
    w.triggers.BeginStep();
    btBroadphasePairArray& pairs = w.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        ReportOverlaps(w, a, b);
    }
    w.triggers.EndStep();
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    Sync();
    const Vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kFarDistance);
    RayWalk walk(origin, dir, dist, layerMask);
    WalkTree(impl_->broadphase.m_sets[1], walk);  // the static set first: it usually holds the nearest wall
    WalkTree(impl_->broadphase.m_sets[0], walk);
    if (!walk.collider) return false;
    FillHit(hit, walk.collider, origin + dir * walk.best, walk.normal, walk.best);
    return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              int layerMask) {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Sync();
    const Vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kFarDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    btSphereShape sphere(radius);
    SphereQuery q(from, to, origin, radius, layerMask);
    impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), q, 0.0f);
    if (!q.hasHit() || !q.collider) return false;
    FillHit(hit, q.collider, FromBt(q.m_hitPointWorld), FromBt(q.m_hitNormalWorld), q.m_closestHitFraction * dist);
    return true;
}

}  // namespace qh
