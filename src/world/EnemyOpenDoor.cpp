/*
 * Passes the enemy's entry and exit on to the door found at creation; other tags, the player's
 * included, leave the door as it is.
 */
#include "world/EnemyOpenDoor.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "world/DoorContrScript.h"

namespace qh {

void EnemyOpenDoor::Awake() { door = GetComponentInChildren<DoorContrScript>(); }

void EnemyOpenDoor::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Enemy")) Require(door, "EnemyOpenDoor.door").OpenDoor();
}

void EnemyOpenDoor::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Enemy")) Require(door, "EnemyOpenDoor.door").CloseDoor();
}

}  // namespace qh
