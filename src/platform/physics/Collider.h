#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace qh {

class Rigidbody;
class CharacterBody;
class PhysicsWorld;
namespace detail {
struct ColliderSlot;
}

// What a collider's shape is, in the object's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};                              // box
    float radius = 0.5f;                          // sphere, capsule
    float height = 2.0f;                          // capsule, along the local y axis, caps included
    const std::vector<Vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;    // mesh, three per triangle

    static ColliderShape Capsule(Vec3 center, float radius, float height) {
        ColliderShape s;
        s.kind = Kind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        return s;
    }
};

// A solid or trigger volume of an object. It takes part in the physics while it is enabled
// on an active object. A collider is static unless a Rigidbody or CharacterBody sits on its
// object or a parent, or `kinematic` says that some component moves it (a nav agent, a
// door leaf). A trigger reports the non-static colliders that enter and leave it (and other
// triggers, when either of the two moves); the events go to the enabled components of
// active objects only, and a collider that leaves the simulation inside a volume sends its
// exit then.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    bool blocksNavMesh = true;  // doors clear it so the navmesh runs through them
    bool kinematic = false;

    Rigidbody* attachedRigidbody() const;  // own object's or the nearest parent's
    bool isStatic() const;
    // World-space triangles, three vertices each, appended to out.
    virtual void AppendWorldTriangles(std::vector<Vec3>& out) const;
    virtual ColliderShape shape() const = 0;
    // Rebuilds the physics side after fields (size, centre, isTrigger, ...) changed at run time.
    void Refresh();

    // Whether a world point lies inside the solid (never for meshes).
    bool ContainsPoint(Vec3 worldPoint) const;
    // Distance from a world point to the solid, 0 inside (meshes: to the nearest triangle).
    float DistanceTo(Vec3 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    detail::ColliderSlot* physicsSlot() const { return slot_; }  // null while not in the simulation

protected:
    PhysicsWorld* physics() const { return physics_; }

private:
    friend class PhysicsWorld;
    detail::ColliderSlot* slot_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace qh
