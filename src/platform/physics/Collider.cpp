/*
 * Enters a collider into the simulation while it is enabled and answers questions about its shape.
 * Enabling, disabling and Refresh go through PhysicsWorld, while the point and triangle queries
 * call the detail geometry functions, which read the shape and transform on each call and need no
 * physics slot.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/CharacterBody.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace qh {

Collider::~Collider() {
    // The world is being torn down (no OnDisable came): leave quietly.
    if (physics_ && slot_) physics_->RemoveCollider(*this, false);
}

void Collider::OnEnable() {
    if (PhysicsWorld* p = PhysicsWorld::Of(&gameObject().world())) p->AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this, true);
}

void Collider::Refresh() {
    if (physics_) physics_->RefreshCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

// Searches the parents on each call, so the answer follows reparenting.
bool Collider::isStatic() const {
    return !kinematic && !GetComponentInParent<Rigidbody>() && !GetComponentInParent<CharacterBody>();
}

void Collider::AppendWorldTriangles(std::vector<Vec3>& out) const { detail::AppendTriangles(*this, out); }

bool Collider::ContainsPoint(Vec3 p) const { return detail::Contains(detail::WorldShapeOf(*this), p); }

float Collider::DistanceTo(Vec3 p) const { return detail::Distance(detail::WorldShapeOf(*this), p); }

}  // namespace qh
