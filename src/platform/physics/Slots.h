#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/ColliderGeometry.h"

namespace qh {
class Collider;
class Rigidbody;
class Transform;
}  // namespace qh

namespace qh::detail {

struct BodySlot;

// Tags of btCollisionObject::getUserIndex(): what getUserPointer() holds.
enum SlotTag : int { kColliderObject = 1, kBodyObject = 2 };
// Broadphase groups. Only pairs that matter are made: loose bodies meet everything; moving
// solids that code places (characters, agents, door leaves, kinematic bodies) meet loose
// bodies and triggers; static things never meet each other; a trigger meets what moves.
// A loose body that fell asleep is parked: it meets what moves and triggers, never the static
// solids it rests on nor other parked bodies, so resting piles cost the step nothing.
enum Group : int { kStaticGroup = 1, kDynamicGroup = 2, kKinematicGroup = 4, kTriggerGroup = 8, kParkedGroup = 16 };
constexpr int kParkedMask = kDynamicGroup | kKinematicGroup | kTriggerGroup;
inline int GroupOf(bool moving, bool dynamic, bool trigger) {
    return (dynamic ? kDynamicGroup : moving ? kKinematicGroup : kStaticGroup) | (trigger ? kTriggerGroup : 0);
}
inline int MaskOf(bool moving, bool dynamic, bool trigger) {
    constexpr int kAll = kStaticGroup | kDynamicGroup | kKinematicGroup | kTriggerGroup | kParkedGroup;
    if (dynamic) return kAll;
    if (trigger) return moving ? kAll : (kDynamicGroup | kKinematicGroup | kParkedGroup);
    return moving ? (kDynamicGroup | kTriggerGroup | kParkedGroup) : kDynamicGroup;
}

// Where a transform was when the physics last looked at it.
struct Pose {
    unsigned version = ~0u;
    const Transform* parent = nullptr;
    bool Changed(const Transform& t) const;
    void Take(const Transform& t);
};

// The physics side of one enabled collider: either its own collision object or a child
// shape of a rigid body's compound.
struct ColliderSlot {
    Collider* collider = nullptr;
    unsigned id = 0;  // registration order; orders trigger events deterministically
    bool pending = true;
    bool moving = false;  // not static: triggers report it
    bool kinematicFlag = false;
    bool watched = false;  // a static solid: its transform is watched for moves
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    BodySlot* body = nullptr;
    int child = -1;
    Vec3 scale{1.0f};
    WorldShape world;  // standalone only: where the solid is, for the quick ray test
    Pose pose;
    // The physics step in which it was placed, moved or woken; the trigger pass retests
    // only pairs with such a side and keeps the others' last result.
    unsigned movedStep = 0;
    size_t index = 0;  // in the world's list
};

// Whether a collision object was placed, moved or woken in `step`.
bool MovedIn(const btCollisionObject* o, unsigned step);

// The physics side of one enabled Rigidbody.
struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children;
    bool dirty = true;
    bool inWorld = false;
    float appliedMass = -1.0f;
    float appliedDrag = 0.0f, appliedAngularDrag = 0.0f;
    bool appliedGravity = true;
    bool appliedKinematic = false;
    Pose pose;
    btTransform before = btTransform::getIdentity();  // where the step found it
    bool awake = true;                                // after the last step
    bool parked = false;  // asleep and out of the simulated set (see SleepingBodies.h)
    size_t index = 0;     // in the world's list: the simulated ones first, then the parked
    unsigned movedStep = 0;  // as ColliderSlot::movedStep, for the whole body
    void MarkMoved(unsigned step) {
        movedStep = step;
        for (ColliderSlot* c : children) c->movedStep = step;
    }
};

}  // namespace qh::detail
