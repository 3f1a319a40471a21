/*
 * Releases a padlock from its door and leaves it to physics until its timed removal.
 */
#include "world/LockControl.h"

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "world/DoorContrScript.h"

namespace qh {

void LockControl::Awake() {
    door = GetComponentInParent<DoorContrScript>();
    body = GetComponent<Rigidbody>();
}

void LockControl::OpenLock() {
    Require(door, "LockControl.door").isUnlocked = true;
    // Detached before the body goes dynamic, so that the door's movement no longer carries the
    // falling lock.
    transform().SetParent(nullptr, true);
    Require(body, "LockControl.body").SetKinematic(false);
    gameObject().world().Destroy(&gameObject(), kLifetimeAfterOpening);
    gameObject().tag = "Untagged";  // the aim ray no longer offers it
}

}  // namespace qh
