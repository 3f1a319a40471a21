#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Service.h"

namespace qh {

namespace detail {
struct BodySlot;
}
class Collider;
class Rigidbody;
class CharacterBody;
class World;
struct ControllerColliderHit;

// The simulation of one World on Bullet. Each physics step of the frame it places the
// bodies that code moved, advances the simulation by exactly the fixed step, writes the
// bodies' poses back to their transforms and sends trigger enter and exit events.
class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* Of(const World* world);

    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    void OnPhysicsStep(float fixedDt) override;
    // The old scene's colliders leave without trigger exits: nothing is left to hear them.
    void OnSceneUnloading() override;
    void OnSceneLoaded() override;
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask);
    // One ray for several reaches (up to four), walking the world once: found[i] and hits[i]
    // as Raycast with reaches[i] would give them.
    void RaycastEach(Vec3 origin, Vec3 direction, std::span<const RayReach> reaches, std::span<RaycastHit> hits,
                     std::span<bool> found);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask);
    // Visits each collider (solids and triggers) whose bounds meet the world box; a body of
    // several colliders is visited as its first one.
    class ColliderVisitor {
    public:
        virtual void Visit(Collider& collider) = 0;

    protected:
        ~ColliderVisitor() = default;
    };
    void CollidersInBox(Vec3 lo, Vec3 hi, ColliderVisitor& visitor);
    // Ray casts asked of this world so far, for benchmarks that count a component's rays.
    std::uint64_t raycastCount() const { return raycastCount_; }

    // Pending attachments and moved transforms applied now (queries and steps do it too).
    void Sync();
    // The body with its fields applied, built first if it waits; null if it cannot be.
    detail::BodySlot* PrepareBody(Rigidbody& b);
    // Activates a loose body, bringing it back first if it was parked asleep.
    void WakeBody(Rigidbody& b);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterBody;
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool sendExits);
    void RefreshCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    std::unique_ptr<Impl> impl_;
    std::uint64_t raycastCount_ = 0;
};

}  // namespace qh
