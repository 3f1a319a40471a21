#include "world/MinimapCameraScript.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/scene/World.h"

namespace qh {
namespace {
// Starts afresh with the process (ProcessState::ResetAll); a scene load keeps them.
const bool kResets =
    ProcessState::OnReset([] { MinimapCameraScript::playerFloor = MinimapCameraScript::enemyFloor = 1; });
}  // namespace

void MinimapCameraScript::Start() {
    World& world = gameObject().world();
    playerPlacement = &Require(world.Find("Player"), "MinimapCameraScript: no object named \"Player\"").transform();
    enemyArrow = world.Find("EnemyArrow");
    Require(enemyAboveIndicator, "MinimapCameraScript.enemyAboveIndicator").SetActive(false);
    Require(enemyBelowIndicator, "MinimapCameraScript.enemyBelowIndicator").SetActive(false);
}

void MinimapCameraScript::LateUpdate() {
    ShowAtArrow(enemyAboveIndicator, playerFloor < enemyFloor);
    ShowAtArrow(enemyBelowIndicator, playerFloor > enemyFloor);
    transform().SetPosition(playerPlacement->position() + Vec3(0.0f, height, 0.0f));
}

// A level without an enemy has no marker to show an indicator at.
void MinimapCameraScript::ShowAtArrow(GameObject* indicator, bool shown) {
    shown = shown && enemyArrow;
    if (indicator->activeSelf() != shown) indicator->SetActive(shown);
    if (shown) indicator->transform().SetPosition(enemyArrow->transform().position());
}

}  // namespace qh
