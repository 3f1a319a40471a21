#include "content/level/DoorBuilder.h"

#include <string>

#include "content/level/LevelLayers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "world/DoorContrScript.h"
#include "world/EnemyOpenDoor.h"

namespace qh {
namespace {
using M = BuildingMetrics;
constexpr float kLeafThickness = 0.05f;
constexpr float kGap = 0.02f;  // around the leaf, so it swings free of the frame
}  // namespace

DoorParts BuildDoor(World& world, const LevelData& level, const DoorSlot& slot, bool locked) {
    const std::string suffix =
        std::to_string(slot.floor + 1) + "_" + std::to_string(slot.col + 1) + "_" + std::to_string(slot.row + 1);
    // Yaw 0: the leaf spans x. Yaw 90: it spans z (local +x points to world -z).
    const Quat turn = QuatFromEuler({0.0f, slot.alongX ? 0.0f : 90.0f, 0.0f});
    DoorParts d;

    d.trigger = world.CreateObject("DoorTrigger" + suffix);
    d.trigger->transform().SetPositionAndRotation(slot.base, turn);
    auto* zone = d.trigger->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->center = {0.0f, M::doorHeight / 2, 0.0f};
    zone->size = {M::doorWidth + 0.6f, M::doorHeight, level.cellSize * 1.5f};
    d.trigger->AddComponent<EnemyOpenDoor>();

    d.hinge = world.CreateObject("Door" + suffix, d.trigger);
    d.hinge->tag = "Door";
    d.hinge->layer = kDoorMainLayer;
    d.hinge->transform().SetLocalPosition({-M::doorWidth / 2, 0.0f, 0.0f});
    d.hinge->AddComponent<Animator>()->rig = "DoorRig";
    d.hinge->AddComponent<DoorContrScript>()->isUnlocked = !locked;

    d.leaf = world.CreateObject("DoorLeaf", d.hinge);
    d.leaf->tag = "Door";
    d.leaf->layer = kDoorMainLayer;
    const float width = M::doorWidth - 2 * kGap, height = M::doorHeight - kGap;
    d.leaf->transform().SetLocalPosition({M::doorWidth / 2, kGap / 2 + height / 2, 0.0f});
    auto* leafCollider = d.leaf->AddComponent<BoxCollider>();
    leafCollider->size = {width, height, kLeafThickness};
    leafCollider->blocksNavMesh = false;
    leafCollider->kinematic = true;  // the hinge swings it by code
    // The panel is drawn by a scaled child so that what hangs on the leaf keeps its size.
    GameObject* panel = world.CreateObject("DoorPanel", d.leaf);
    panel->transform().SetLocalScale({width, height, kLeafThickness});
    auto* look = panel->AddComponent<MeshRenderer>();
    look->color = {0.42f, 0.26f, 0.16f, 1.0f};
    look->texture = SurfaceTexture::Planks;
    look->textureScale = 3.0f;
    return d;
}

}  // namespace qh
