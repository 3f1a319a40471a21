/*
 * Registers the collider shapes, the character body and the rigid body, and gives the world its
 * physics simulation. The members that all colliders share are added by one template, and each
 * type then appends its own fields to the builder it gets back.
 */
#include <memory>

#include "content/wiring/Wiring.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// T must derive from Collider. The address of an inherited member has the base class's type, for
// example bool Collider::*, and the casts turn it into bool BoxCollider::* to fit a builder for
// BoxCollider. The builder is returned so that the caller can go on with the chain.
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& b) {
    return b.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("blocksNavMesh", static_cast<bool T::*>(&Collider::blocksNavMesh))
        .Field("kinematic", static_cast<bool T::*>(&Collider::kinematic))
        .Handler("Refresh", static_cast<void (T::*)()>(&Collider::Refresh));
}

}  // namespace

void RegisterPhysicsTypes() {
    // Held in a named variable because ColliderFields takes a non-const reference, which cannot
    // bind to a temporary.
    auto box = Registry::Register<BoxCollider>("BoxCollider");
    ColliderFields(box).Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    auto sphere = Registry::Register<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
    auto capsule = Registry::Register<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height);
    auto mesh = Registry::Register<MeshCollider>("MeshCollider");
    // A mesh collider has only the shared members, so the returned builder is not used further.
    ColliderFields(mesh);
    auto character = Registry::Register<CharacterBody>("CharacterBody");
    ColliderFields(character)
        .Field("radius", &CharacterBody::radius)
        .Field("height", &CharacterBody::height)
        .Field("stepOffset", &CharacterBody::stepOffset)
        .Field("slopeLimit", &CharacterBody::slopeLimit)
        .Field("skinWidth", &CharacterBody::skinWidth)
        .Field("center", &CharacterBody::center);
    // Not a collider, so it skips ColliderFields; its field is called isKinematic, while the
    // colliders' is kinematic.
    Registry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}

// A world that already has a PhysicsWorld keeps it, so a repeated call changes nothing.
void InstallPhysicsServices(World& world, const RunOptions&) {
    if (!world.GetService<PhysicsWorld>()) world.AddService(std::make_unique<PhysicsWorld>());
}

}  // namespace qh
