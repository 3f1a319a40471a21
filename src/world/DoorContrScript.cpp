/*
 * Keeps isOpen in step with the animator's bool by setting both in the same call; neither call
 * checks isUnlocked, so a caller that respects locks must test it first.
 */
#include "world/DoorContrScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace qh {

void DoorContrScript::Awake() { animationController = GetComponent<Animator>(); }

void DoorContrScript::OpenDoor() {
    Require(animationController, "DoorContrScript.animationController").SetBool("OpenDoor", true);
    isOpen = true;
}

void DoorContrScript::CloseDoor() {
    Require(animationController, "DoorContrScript.animationController").SetBool("OpenDoor", false);
    isOpen = false;
}

}  // namespace qh
