/*
 * Turns level data into a populated world. BuildLevel checks the data, derives the geometry, and
 * creates the building, lamps, floor triggers and map plan from it, then the doors, things, HUD,
 * player and enemy. ThingContext links these steps: doors and panes go in before the things are
 * built, and what it holds afterwards supplies the player's tuning and the enemy's waypoints.
 * Creation runs inside one batch, so behaviours do not wake while the objects they may look for
 * are still to come.
 */
#include "content/level/LevelBuilder.h"

#include <cmath>
#include <string>

#include "content/hud/HudBuilder.h"
#include "content/hud/MinimapHud.h"
#include "content/level/DoorBuilder.h"
#include "content/level/EnemyBuilder.h"
#include "content/level/GameComponents.h"
#include "content/level/LampReach.h"
#include "content/level/LevelGeometry.h"
#include "content/level/LevelLayers.h"
#include "content/level/MinimapPlan.h"
#include "content/level/ReachHighlight.h"
#include "content/level/SurfaceLook.h"
#include "content/level/ThingBuilder.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "player/FirstPersonController.h"
#include "world/LampFlicker.h"

namespace qh {
namespace {

const char* PieceName(Surface s) {
    switch (s) {
        case Surface::WoodFloor:
        case Surface::TileFloor:
            return "Floor";
        case Surface::Ceiling:
            return "Ceiling";
        case Surface::Wall:
            return "Wall";
        case Surface::Stair:
            return "Step";
        case Surface::Glass:
            return "Window";
    }
    return "Piece";
}

// The object's scale carries the box's size; the collider and the renderer are given none of their
// own.
void BuildBoxes(World& world, const LevelGeometry& g) {
    GameObject* building = world.CreateObject("Building");
    for (const GeoBox& box : g.boxes) {
        GameObject* o = world.CreateObject(PieceName(box.surface), building);
        o->transform().SetLocalPosition(box.center);
        o->transform().SetLocalScale(box.size);
        auto* collider = o->AddComponent<BoxCollider>();
        // Nobody walks on the roof: leaving it out spares the navmesh an island up there.
        collider->blocksNavMesh = box.surface != Surface::Ceiling;
        if (box.surface == Surface::Glass) o->layer = kGlassLayer;
        auto* look = o->AddComponent<MeshRenderer>();
        ApplySurfaceLook(*look, box.surface);
        look->isStatic = box.surface != Surface::Glass;  // panes break
    }
}

// Returns one light per spot, in the order of g.lights. LimitLightsToReach pairs the two lists by
// index, so a spot skipped here would shift the lamps after it.
std::vector<const Light*> BuildLights(World& world, const LevelGeometry& g) {
    std::vector<const Light*> built;
    GameObject* lights = world.CreateObject("Lights");
    for (const LightSpot& spot : g.lights) {
        GameObject* o = world.CreateObject("Lamp", lights);
        o->transform().SetLocalPosition(spot.position);
        o->transform().SetLocalScale({0.3f, 0.06f, 0.3f});
        auto* light = o->AddComponent<Light>();
        light->color = spot.color;
        light->intensity = spot.intensity;
        light->range = spot.range;
        light->isStatic = true;
        built.push_back(light);
        auto* shade = o->AddComponent<MeshRenderer>();
        // A little lighter than the light it gives, capped at 1: 0.5 becomes 0.6 and 0.95 becomes
        // 1.0.
        shade->color = {glm::min(spot.color + 0.1f, Vec3{1.0f}), 1.0f};
        shade->emissive = true;
        // Either this flag or emissive makes LimitLightsToReach pass the shade over.
        shade->castsNoLight = true;
        shade->isStatic = !spot.flicker;  // a flickering shade changes colour
        if (spot.flicker) o->AddComponent<LampFlicker>();
    }
    return built;
}

void BuildFloorTriggers(World& world, const LevelGeometry& g) {
    for (const FloorVolume& v : g.floorVolumes) {
        GameObject* o = world.CreateObject("FloorTrigger" + std::to_string(v.floor + 1));
        o->transform().SetPosition(v.center);
        auto* zone = o->AddComponent<BoxCollider>();
        zone->isTrigger = true;
        zone->size = v.size;
        // Storeys count from 0 in the geometry but from 1 here and in the object's name: floor 0
        // gives FloorTrigger1 with the field set to 1.
        AddGameComponent(*o, "CurFloorScript", {{"floor", v.floor + 1}});
    }
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The parser refuses such numbers; a level made in code must not hand them to physics either.
bool AllFinite(const LevelData& level) {
    if (!std::isfinite(level.cellSize) || !std::isfinite(level.floorHeight)) return false;
    for (const LevelThing& thing : level.things)
        if (!Finite(thing.position) || !std::isfinite(thing.yaw)) return false;
    return true;
}

}  // namespace

bool BuildLevel(World& world, const LevelData& level, PlayerBuilder buildPlayer) {
    const LevelThing* start = level.Find(ThingKind::Player);
    // Both refusals come before anything is created, so a false result leaves the world as it was.
    // A missing player start is not logged.
    if (!start) return false;
    if (!AllFinite(level)) {
        Debug::LogError(level.file + ": a size or position is not a finite number; the level is not built");
        return false;
    }
    RegisterLevelLayers();
    const LevelGeometry geometry = BuildLevelGeometry(level);

    // Objects first, behaviours woken together once everything exists.
    world.BeginBatch();
    BuildBoxes(world, geometry);
    const std::vector<const Light*> lamps = BuildLights(world, geometry);
    BuildFloorTriggers(world, geometry);
    BuildMinimapPlan(world, level, geometry);

    ThingContext context;
    for (const DoorSlot& slot : geometry.doors) {
        // A padlock thing in the door's own cell locks it; the same floor, column and row form the
        // door's key in the context.
        const bool locked = level.HasAt(ThingKind::Padlock, slot.floor, slot.col, slot.row);
        context.doors[{slot.floor, slot.col, slot.row}] = BuildDoor(world, level, slot, locked);
    }
    for (const PaneSlot& pane : geometry.breakablePanes) context.panes[{pane.floor, pane.col, pane.row}] = pane;
    context.waypoints = world.CreateObject("Waypoints");
    // Runs once the doors and panes are in the context, so a thing can look up the one in its cell
    // whatever the order of level.things.
    for (const LevelThing& thing : level.things) BuildThing(world, level, thing, context);
    // Before the player and the enemy, who walk from room to room.
    LimitLightsToReach(world, level, geometry.lights, lamps);

    BuildHud(world);
    GameObject* player = buildPlayer(world, start->position, start->yaw);
    // If the builder returns null or the player lacks this controller, the tuning and the
    // highlight are skipped and the rest of the level is still built. The objects copied here come
    // from the context, so the things must be built first.
    if (auto* fpc = player ? player->GetComponent<FirstPersonController>() : nullptr) {
        fpc->tuning.activationObject = context.activationObject;
        fpc->tuning.deactivationTarget = context.deactivationTarget;
        fpc->tuning.finalSequenceObject = context.finalSequenceObject;
        player->AddComponent<ReachHighlight>();
    }
    if (const LevelThing* enemy = level.Find(ThingKind::Enemy)) {
        std::vector<GameObject*> waypoints;
        // The order of the children becomes the order of the enemy's route.
        for (Transform* w : context.waypoints->transform().children()) waypoints.push_back(&w->gameObject());
        BuildEnemy(world, level, *enemy, waypoints);
    }
    AddMinimapMarkers(world);
    // No return stands between BeginBatch and this call; one added there would leave the batch
    // open.
    world.EndBatch();
    return true;
}

}  // namespace qh
