#include "platform/physics/CharacterBody.h"

#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace qh {
using namespace detail;

namespace {

// Left between the swept capsule and what it stops at, along the surface normal, so that the
// next sweep starts clear of it (a sweep that starts touching costs a penetration solve).
// The capsule is swept skinWidth - kGap larger, so the clearance is skinWidth in all.
constexpr float kGap = 0.01f;
constexpr int kSlideIterations = 4;

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    Vec3 point{0.0f}, normal{0.0f};
    Collider* collider = nullptr;
};

// Skips triggers, the character itself and whatever its object carries (a held item).
bool Ignored(const btCollisionObject* o, const GameObject& self) {
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return true;
    const Transform* owner = nullptr;
    if (o->getUserIndex() == kColliderObject)
        owner = &static_cast<const ColliderSlot*>(o->getUserPointer())->collider->transform();
    else if (o->getUserIndex() == kBodyObject)
        owner = &static_cast<const BodySlot*>(o->getUserPointer())->rigidbody->transform();
    return owner && owner->IsChildOf(self.transform());
}

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject& p, const GameObject& s) : probe(p), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &probe || Ignored(o, self)) return false;
        // Loose bodies do not shove the character; it only stands clear of solid things.
        if (o->getUserIndex() == kBodyObject && !static_cast<const BodySlot*>(o->getUserPointer())->appliedKinematic)
            return false;
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= 1e-4f) return 0;
        const bool probeIsA = a->getCollisionObject() == &probe;
        Note(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
        if (depth <= deepest) return 0;
        deepest = depth;
        const Vec3 n = FromBt(cp.m_normalWorldOnB);
        push = probeIsA ? n : -n;
        return 0;
    }
    // What the body is already inside: a sweep out along the push starts there, so only
    // what it has not reached yet (a wall behind it) can stop that sweep.
    bool Inside(const btCollisionObject* o) const {
        for (int i = 0; i < count; ++i)
            if (overlapped[i] == o) return true;
        return false;
    }
    const btCollisionObject& probe;
    const GameObject& self;
    float deepest = 1e-4f;
    Vec3 push{0.0f};

private:
    void Note(const btCollisionObject* o) {
        if (count == kMaxOverlaps || Inside(o)) return;
        overlapped[count++] = o;
    }
    static constexpr int kMaxOverlaps = 8;
    std::array<const btCollisionObject*, kMaxOverlaps> overlapped{};
    int count = 0;
};

// Boxes, spheres and capsules placed on their own are swept against directly (the nearest
// so far is kept here); bodies, meshes and tilted boxes go through Bullet. A sweep out of an
// overlap passes what the body is already inside (`leaving`).
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    CapsuleSweep(Vec3 from, Vec3 d, float len, float r, float half, const GameObject& s, const Overlaps* l)
        : ClosestConvexResultCallback(ToBt(from), ToBt(from + d * len)),
          self(s),
          leaving(l),
          origin(from),
          dir(d),
          length(len),
          radius(r),
          halfSegment(half) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Ignored(o, self) || (leaving && leaving->Inside(o))) return false;
        if (o->getUserIndex() != kColliderObject) return true;
        const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
        float t = 0.0f;
        Vec3 n, p;
        switch (SweepSphere(s->world, origin, dir, length, radius, halfSegment, t, n, p)) {
            case SweepResult::NotHandled:
                return true;
            case SweepResult::Miss:
                return false;
            case SweepResult::Hit:
                const_cast<CapsuleSweep*>(this)->Take(o, s->collider, t / length, n, p);
                return false;
        }
        return true;
    }
    void Take(const btCollisionObject* o, Collider* c, float fraction, Vec3 n, Vec3 p) {
        if (fraction >= m_closestHitFraction || glm::dot(n, dir) >= 0.0f) return;
        m_closestHitFraction = fraction;
        m_hitCollisionObject = o;
        m_hitNormalWorld = ToBt(n);
        m_hitPointWorld = ToBt(p);
        collider = c;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const Vec3 n =
            FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        if (glm::dot(n, dir) >= 0.0f) return m_closestHitFraction;  // moving away from it
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_hitCollisionObject,
                                                     r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const GameObject& self;
    const Overlaps* leaving;
    Vec3 origin, dir;
    float length, radius, halfSegment;
    Collider* collider = nullptr;
};

struct SurfaceProbe : btCollisionWorld::ClosestRayResultCallback {
    SurfaceProbe(const btVector3& from, const btVector3& to, const GameObject& s)
        : ClosestRayResultCallback(from, to), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !Ignored(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
    const GameObject& self;
};


float HorizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Capsule {
    float radius;       // with the skin
    float halfSegment;  // between the cap centres
    float halfHeight() const { return halfSegment + radius; }
};

class Mover {
public:
    Mover(PhysicsWorld::Impl& w, CharacterBody& body, Capsule cap, std::vector<ControllerColliderHit>& hits,
          Vec3 motion)
        : world_(w),
          body_(body),
          cap_(cap),
          shape_(cap.radius, 2.0f * cap.halfSegment),
          hits_(hits),
          motion_(motion),
          cosLimit_(std::cos(glm::radians(Clamp(body.slopeLimit, 0.0f, 90.0f)))) {}

    void Recover(Vec3& pos) {
        btCollisionObject probe;
        probe.setCollisionShape(&shape_);
        for (int i = 0; i < 4; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            Overlaps o(probe, body_.gameObject());
            world_.world.contactTest(&probe, o);
            if (o.push == Vec3(0.0f)) return;
            // Swept, not placed: out of what overlaps it (an enemy walking into it), the body
            // stops at a wall on that side instead of being put through it.
            SweepHit h;
            SweepMove(pos, o.push * (o.deepest + kGap), h, &o);
            if (h.hit) return;
        }
    }

    // One attempt at the whole move; false when a step turned out not to be one.
    bool Run(Vec3& pos, float lift, CollisionFlags& flags) {
        const float startBottom = pos.y - cap_.halfHeight();
        const Vec3 horizontal{motion_.x, 0.0f, motion_.z};
        const float rise = std::max(motion_.y, 0.0f);
        const float fall = std::max(-motion_.y, 0.0f);

        float lifted = 0.0f;
        if (rise + lift > 0.0f) {
            SweepHit h;
            const float moved = SweepMove(pos, Vec3(0.0f, rise + lift, 0.0f), h);
            if (h.hit && rise > 0.0f) {
                flags |= Above;
                Record(h);
            }
            lifted = std::max(0.0f, moved - rise);
        }

        Vec3 remaining = horizontal;
        for (int i = 0; i < kSlideIterations && glm::dot(remaining, remaining) > 1e-12f; ++i) {
            SweepHit h;
            SweepMove(pos, remaining, h);
            if (!h.hit) break;
            Record(h);
            flags |= h.normal.y >= cosLimit_ ? Below : (h.normal.y < -0.5f ? Above : Sides);
            Vec3 n = h.normal;
            if (n.y < cosLimit_) {
                // Walls and steep slopes block only sideways: no climbing up them.
                n.y = 0.0f;
                if (glm::dot(n, n) < 1e-8f) break;
                n = glm::normalize(n);
            }
            remaining *= 1.0f - h.fraction;
            remaining -= n * glm::dot(remaining, n);
            if (glm::dot(remaining, horizontal) <= 0.0f) break;  // pushed back into a corner
        }

        Vec3 down{0.0f, -(fall + lifted), 0.0f};
        float descended = 0.0f;
        for (int i = 0; i < kSlideIterations && glm::dot(down, down) > 1e-12f; ++i) {
            SweepHit h;
            descended += SweepMove(pos, down, h) * std::fabs(glm::normalize(down).y);
            if (!h.hit) break;
            const bool walkable = Walkable(h, pos);
            if (lifted > 0.0f && descended < lifted - 1e-4f &&
                (!walkable || h.point.y - startBottom > body_.stepOffset + 1e-3f))
                return false;
            Record(h);
            if (walkable) {
                flags |= Below;
                break;
            }
            flags |= Sides;
            down *= 1.0f - h.fraction;
            down -= h.normal * glm::dot(down, h.normal);  // slide down the steep face
        }
        return true;
    }

private:
    // A contact below is walkable when its normal is gentle enough, or when it is the rim of
    // a gentle surface: a capsule resting on an edge sees a tilted normal there, so the
    // surface just beyond the contact decides.
    bool Walkable(const SweepHit& h, Vec3 center) const {
        if (h.normal.y >= cosLimit_ - 1e-4f) return true;
        Vec3 outward{h.point.x - center.x, 0.0f, h.point.z - center.z};
        if (glm::dot(outward, outward) < 1e-10f) return false;
        outward = glm::normalize(outward) * 0.02f;
        const btVector3 from = ToBt(h.point + outward + Vec3(0.0f, 0.05f, 0.0f));
        const btVector3 to = ToBt(h.point + outward - Vec3(0.0f, 0.05f, 0.0f));
        SurfaceProbe probe(from, to, body_.gameObject());
        world_.world.rayTest(from, to, probe);
        return probe.hasHit() && probe.m_hitNormalWorld.y() >= cosLimit_ - 1e-4f;
    }

    // Moves pos along delta up to the first contact; returns the distance moved.
    float SweepMove(Vec3& pos, Vec3 delta, SweepHit& out, const Overlaps* leaving = nullptr) {
        const float len = glm::length(delta);
        if (len <= 0.0f) return 0.0f;
        const Vec3 dir = delta / len;
        const btVector3 from = ToBt(pos), to = ToBt(pos + delta);
        CapsuleSweep cb(pos, dir, len, cap_.radius, cap_.halfSegment, body_.gameObject(), leaving);
        world_.world.convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), from),
                                     btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
        if (!cb.hasHit() || !cb.collider) {
            pos += delta;
            return len;
        }
        out.hit = true;
        out.fraction = cb.m_closestHitFraction;
        out.point = FromBt(cb.m_hitPointWorld);
        out.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
        out.collider = cb.collider;
        const float moved = out.fraction * len;
        pos += dir * moved + out.normal * kGap;
        return std::max(0.0f, moved - kGap * std::max(0.0f, -glm::dot(out.normal, dir)));
    }

    void Record(const SweepHit& h) {
        for (const auto& e : hits_)
            if (e.collider == h.collider) return;
        ControllerColliderHit hit;
        hit.point = h.point;
        hit.normal = h.normal;
        const float len = glm::length(motion_);
        hit.moveDirection = len > 0.0f ? motion_ / len : Vec3(0.0f);
        hit.moveLength = len;
        hit.collider = h.collider;
        hit.rigidbody = h.collider->attachedRigidbody();
        hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &h.collider->gameObject();
        hit.controller = &body_;
        hits_.push_back(hit);
    }

    PhysicsWorld::Impl& world_;
    CharacterBody& body_;
    Capsule cap_;
    btCapsuleShape shape_;
    std::vector<ControllerColliderHit>& hits_;
    Vec3 motion_;
    float cosLimit_;
};

}  // namespace

CharacterBody::CharacterBody() { hits_.reserve(16); }  // a move's contacts, without allocating

ColliderShape CharacterBody::shape() const { return ColliderShape::Capsule(center, radius, height); }

CollisionFlags CharacterBody::Move(Vec3 motion) {
    const bool wasGrounded = isGrounded();
    flags_ = None;
    hits_.clear();
    Transform& t = transform();
    const float dt = Time::deltaTime();
    if (!physics() || !physicsSlot()) {
        t.SetPosition(t.position() + motion);
        velocity_ = dt > 0.0f ? motion / dt : Vec3(0.0f);
        return flags_;
    }
    physics()->Sync();
    PhysicsWorld::Impl& w = physics()->impl();
    const float r = std::max(radius, 1e-3f);
    const Capsule cap{r + std::max(skinWidth - kGap, 0.0f), std::max(height * 0.5f - r, 0.0f)};
    const Vec3 start = t.TransformPoint(center);
    Vec3 pos = start;

    Mover mover(w, *this, cap, hits_, motion);
    mover.Recover(pos);
    const Vec3 recovered = pos;
    const bool sideways = motion.x * motion.x + motion.z * motion.z > 1e-12f;
    const float lift = wasGrounded && sideways && motion.y <= 0.0f ? std::max(stepOffset, 0.0f) : 0.0f;
    CollisionFlags flags = None;
    bool stepped = mover.Run(pos, lift, flags);
    if (stepped && lift > 0.0f && (flags & (Sides | Above))) {
        // Lifted for a step, the top of the body can meet what hangs just above its head (a
        // door's lintel) and stop a move that fits at floor height: keep whichever goes farther.
        const size_t liftedHits = hits_.size();
        Vec3 low = recovered;
        CollisionFlags lowFlags = None;
        mover.Run(low, 0.0f, lowFlags);
        if (HorizontalDistance(low, recovered) > HorizontalDistance(pos, recovered) + 1e-4f)
            stepped = false;
        else
            hits_.erase(hits_.begin() + static_cast<std::ptrdiff_t>(liftedHits), hits_.end());
    }
    if (!stepped) {
        pos = recovered;
        flags = None;
        hits_.clear();
        mover.Run(pos, 0.0f, flags);
    }
    flags_ = flags;
    const Vec3 displacement = pos - start;
    t.SetPosition(t.position() + displacement);
    velocity_ = dt > 0.0f ? displacement / dt : Vec3(0.0f);
    if (physicsSlot() && physicsSlot()->object) {
        physicsSlot()->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        physicsSlot()->world = WorldShapeOf(*this);
        w.world.updateSingleAabb(physicsSlot()->object.get());
        physicsSlot()->pose.Take(t);
        physicsSlot()->movedStep = w.step;
    }

    // Handlers may move things or even this body; they get a stable copy.
    for (size_t i = 0; i < hits_.size(); ++i) {
        const ControllerColliderHit hit = hits_[i];
        GameObject& self = gameObject();
        for (size_t k = 0; k < self.components().size(); ++k) {
            Component* c = self.components()[k].get();
            if (!c->isActiveAndEnabled()) continue;
            try {
                c->OnControllerColliderHit(hit);
            } catch (const std::exception& e) {
                Debug::LogError(std::string(e.what()) + " (in " + c->typeName() + ".OnControllerColliderHit on " +
                                self.name + ")");
            }
        }
        if (i >= hits_.size()) break;
    }
    return flags_;
}

}  // namespace qh
