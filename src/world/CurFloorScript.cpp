/*
 * Writes the floor of an entering enemy or player into static fields that MinimapCameraScript
 * compares each frame to pick its indicator.
 */
#include "world/CurFloorScript.h"

#include "platform/physics/Collider.h"
#include "world/MinimapCameraScript.h"

namespace qh {

void CurFloorScript::OnTriggerEnter(Collider& other) {
    const GameObject& who = other.gameObject();
    if (who.CompareTag("Enemy")) MinimapCameraScript::enemyFloor = floor;
    if (who.CompareTag("Player")) MinimapCameraScript::playerFloor = floor;
}

}  // namespace qh
