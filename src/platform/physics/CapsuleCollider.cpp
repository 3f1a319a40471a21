/*
 * Builds the capsule from the current field values at each call.
 */
#include "platform/physics/CapsuleCollider.h"

namespace qh {

ColliderShape CapsuleCollider::shape() const { return ColliderShape::Capsule(center, radius, height); }

}  // namespace qh
