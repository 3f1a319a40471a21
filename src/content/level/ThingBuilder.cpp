#include "content/level/ThingBuilder.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/level/LevelLayers.h"
#include "content/level/ModelParts.h"
#include "content/level/PropCatalogue.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/audio/SoundBank.h"
#include "platform/scene/World.h"
#include "world/BreakGlassScript.h"
#include "world/Glint.h"
#include "world/HidingCam.h"
#include "world/LockControl.h"

namespace qh {
namespace {

Quat Yaw(float degrees) { return QuatFromEuler({0.0f, degrees, 0.0f}); }

// A volume the player walks into, standing on the floor at the thing's place.
GameObject* Zone(World& world, const LevelThing& t, Vec3 size) {
    GameObject* o = world.CreateObject(t.name);
    o->transform().SetPositionAndRotation(t.position, Yaw(t.yaw));
    auto* c = o->AddComponent<BoxCollider>();
    c->isTrigger = true;
    c->center = {0.0f, size.y / 2, 0.0f};
    c->size = size;
    return o;
}

// A loose item the player picks up and throws; its scale is its size.
GameObject* Pickable(World& world, const LevelThing& t, Primitive shape, Vec3 size, float mass, Vec4 color,
                     SurfaceTexture texture) {
    GameObject* o = world.CreateObject(t.name);
    o->tag = "Pick";
    o->transform().SetPositionAndRotation(t.position + Vec3{0.0f, size.y / 2 + 0.01f, 0.0f}, Yaw(t.yaw));
    o->transform().SetLocalScale(size);
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>()->mass = mass;
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->color = color;
    r->texture = texture;
    return o;
}

// A brass key lying flat: a ring bow, a shaft and a toothed bit, with a spark that
// catches the light now and then.
void Key(World& world, GameObject* zone) {
    const Vec4 brass{0.95f, 0.78f, 0.25f, 1.0f};
    GameObject* key = world.CreateObject("KeyModel", zone);
    key->transform().SetLocalPosition({0.0f, 0.015f, 0.0f});
    for (int i = 0; i < 8; ++i) {  // the bow: a ring of short bars
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        GameObject* bar = world.CreateObject("KeyBow", key);
        bar->transform().SetLocalPosition({-0.09f + 0.035f * std::cos(a), 0.0f, 0.035f * std::sin(a)});
        bar->transform().SetLocalRotation(QuatFromEuler({0.0f, -static_cast<float>(i) * 45.0f + 90.0f, 0.0f}));
        bar->transform().SetLocalScale({0.03f, 0.012f, 0.014f});
        auto* r = bar->AddComponent<MeshRenderer>();
        r->color = brass;
        r->emissive = true;
    }
    ModelPart(world, key, "KeyShaft", Primitive::Box, {0.02f, 0.0f, 0.0f}, {0.15f, 0.012f, 0.014f}, brass, true);
    ModelPart(world, key, "KeyBit", Primitive::Box, {0.075f, 0.0f, 0.022f}, {0.02f, 0.012f, 0.032f}, brass, true);
    ModelPart(world, key, "KeyBit", Primitive::Box, {0.05f, 0.0f, 0.016f}, {0.014f, 0.012f, 0.02f}, brass, true);
    MeshRenderer* spark = ModelPart(world, key, "KeyGlint", Primitive::Sphere, {-0.055f, 0.02f, -0.02f}, Vec3{0.05f},
                                    {1.0f, 1.0f, 0.9f, 1.0f}, true);
    spark->castsNoLight = true;
    spark->gameObject().AddComponent<Glint>();
}

// Food that reads as food: a loaf, an apple and a tin, in turn through the level.
void Food(World& world, GameObject* zone, int index) {
    switch (index % 3) {
        case 0:
            ModelPart(world, zone, "FoodModel", Primitive::Capsule, {0.0f, 0.07f, 0.0f}, {0.13f, 0.06f, 0.13f},
                      {0.72f, 0.48f, 0.22f, 1.0f}, true)
                ->gameObject()
                .transform()
                .SetLocalRotation(QuatFromEuler({0.0f, 0.0f, 90.0f}));
            break;
        case 1: {
            MeshRenderer* apple = ModelPart(world, zone, "FoodModel", Primitive::Sphere, {0.0f, 0.05f, 0.0f},
                                            {0.1f, 0.09f, 0.1f}, {0.80f, 0.12f, 0.10f, 1.0f}, true);
            ModelPart(world, &apple->gameObject(), "AppleStem", Primitive::Cylinder, {0.0f, 0.55f, 0.0f},
                      {0.1f, 0.3f, 0.1f}, {0.35f, 0.22f, 0.10f, 1.0f}, true);
            ModelPart(world, &apple->gameObject(), "AppleLeaf", Primitive::Sphere, {0.12f, 0.6f, 0.0f},
                      {0.25f, 0.06f, 0.14f}, {0.25f, 0.55f, 0.15f, 1.0f}, true);
            break;
        }
        default: {
            MeshRenderer* tin = ModelPart(world, zone, "FoodModel", Primitive::Cylinder, {0.0f, 0.06f, 0.0f},
                                          {0.08f, 0.11f, 0.08f}, {0.75f, 0.76f, 0.78f, 1.0f}, true);
            ModelPart(world, &tin->gameObject(), "TinLabel", Primitive::Cylinder, {0.0f, 0.0f, 0.0f},
                      {1.03f, 0.6f, 1.03f}, {0.85f, 0.20f, 0.15f, 1.0f}, true);
            break;
        }
    }
}

// A bed on four legs, long along its local x, its open side towards local +z. The view
// from the hiding place looks out from under it through the gap below the frame, so the
// room and whoever walks in it can be watched.
void Bed(World& world, const LevelThing& t) {
    GameObject* bed = Zone(world, t, {2.6f, 1.6f, 1.8f});
    constexpr float length = 2.0f, width = 0.95f, legHeight = 0.36f;
    bed->AddComponent<HidingCam>();  // woken first, so the view is hidden before its camera wakes
    // The view from the hiding place comes first among the children.
    GameObject* view = world.CreateObject("HideCamera", bed);
    view->transform().SetLocalPosition({0.25f, 0.17f, 0.05f});
    view->transform().SetLocalRotation(QuatFromEuler({-6.0f, 0.0f, 0.0f}));
    auto* camera = view->AddComponent<Camera>();
    camera->replacesMainView = true;
    camera->fieldOfView = 70.0f;
    camera->nearClip = 0.03f;

    GameObject* frame = world.CreateObject("BedFrame", bed);
    auto* solid = frame->AddComponent<BoxCollider>();  // nobody walks through or under it
    solid->center = {0.0f, 0.33f, 0.0f};
    solid->size = {length, 0.66f, width};
    const Vec4 wood{0.40f, 0.27f, 0.17f, 1.0f};
    StaticPart(world, frame, "BedBase", Primitive::Box, {0.0f, legHeight + 0.05f, 0.0f}, {length, 0.1f, width}, wood);
    // Slats across the underside: what the hiding view sees above it.
    for (int i = 0; i < 4; ++i)
        StaticPart(world, frame, "BedSlat", Primitive::Box,
                  {(static_cast<float>(i) - 1.5f) * 0.45f, legHeight - 0.015f, 0.0f}, {0.08f, 0.03f, width - 0.08f},
                  {0.30f, 0.20f, 0.12f, 1.0f});
    StaticPart(world, frame, "Mattress", Primitive::Box, {0.03f, legHeight + 0.18f, 0.0f},
              {length - 0.1f, 0.16f, width - 0.05f}, {0.35f, 0.38f, 0.50f, 1.0f})
        ->texture = SurfaceTexture::Noise;
    StaticPart(world, frame, "Pillow", Primitive::Box, {-length / 2 + 0.28f, legHeight + 0.3f, 0.0f},
              {0.35f, 0.1f, 0.6f}, {0.85f, 0.85f, 0.80f, 1.0f});
    StaticPart(world, frame, "Headboard", Primitive::Box, {-length / 2 + 0.03f, 0.45f, 0.0f}, {0.06f, 0.9f, width}, wood)
        ->texture = SurfaceTexture::Planks;
    for (int i = 0; i < 4; ++i) {
        const Vec3 at{(i % 2 ? 1.0f : -1.0f) * (length / 2 - 0.05f), legHeight / 2,
                      (i / 2 ? 1.0f : -1.0f) * (width / 2 - 0.05f)};
        StaticPart(world, frame, "BedLeg", Primitive::Box, at, {0.07f, legHeight, 0.07f}, wood);
    }
}

// The pieces of a broken pane: a grid of thin shards of uneven sizes, turned a little in
// the pane's plane, half of them just inside and half just outside the window and leaning
// away from it, so that they fall to both sides of the sill instead of piling up on it.
// Damped, so they settle and sleep soon instead of skittering on the floor for seconds.
void Shards(World& world, GameObject* broken, const PaneSlot& pane, bool thinAlongZ, Vec4 tint) {
    constexpr int columns = 3, rows = 2;
    const float span = thinAlongZ ? pane.size.x : pane.size.z;
    const float apart = BuildingMetrics::wallThickness / 2 + 0.07f;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            const float a = (static_cast<float>(c) + 0.5f) / columns - 0.5f,
                        b = (static_cast<float>(r) + 0.5f) / rows - 0.5f;
            const float side = (c + r) % 2 ? 1.0f : -1.0f;
            const float roll = static_cast<float>((i * 37) % 70 - 35);
            const float size = 0.65f + static_cast<float>((i * 53) % 30) / 100.0f;
            GameObject* shard = world.CreateObject("Shard", broken);
            // Local to a pane in the x-y plane; turned a quarter for a pane in the z-y plane.
            const Quat across = thinAlongZ ? Quat(1.0f, 0.0f, 0.0f, 0.0f) : QuatFromEuler({0.0f, 90.0f, 0.0f});
            shard->transform().SetLocalPosition(across * Vec3{a * span, b * pane.size.y, side * apart});
            shard->transform().SetLocalRotation(across * QuatFromEuler({-side * 15.0f, 0.0f, roll}));
            // Splinters rather than tiles: narrower than their share of the pane.
            shard->transform().SetLocalScale({span / columns * 0.5f * size, pane.size.y / rows * 0.9f * size, 0.015f});
            shard->AddComponent<BoxCollider>();
            auto* body = shard->AddComponent<Rigidbody>();
            body->mass = 0.05f;
            body->drag = 0.5f;
            body->angularDrag = 3.0f;
            auto* look = shard->AddComponent<MeshRenderer>();
            look->color = tint;
            look->transparent = true;
        }
}

void Glass(World& world, const LevelThing& t, const PaneSlot& pane) {
    GameObject* glass = world.CreateObject(t.name);
    glass->transform().SetPosition(pane.center);
    // Woken first, so the broken pieces are hidden before their bodies wake.
    glass->AddComponent<BreakGlassScript>()->breakClip = SoundBank::Shared()->Get("glassBreak");
    const bool thinAlongZ = pane.size.z < pane.size.x;
    auto* reach = glass->AddComponent<BoxCollider>();
    reach->isTrigger = true;  // a thrown item meets it before the pane stops it
    reach->size = pane.size + (thinAlongZ ? Vec3{0.0f, 0.0f, 0.5f} : Vec3{0.5f, 0.0f, 0.0f});

    GameObject* intact = world.CreateObject("IntactGlass", glass);
    intact->transform().SetLocalScale(pane.size);
    intact->layer = kGlassLayer;
    intact->AddComponent<BoxCollider>();
    auto* r = intact->AddComponent<MeshRenderer>();
    r->color = {0.60f, 0.75f, 0.80f, 0.30f};
    r->transparent = true;

    GameObject* broken = world.CreateObject("BrokenGlass", glass);
    Shards(world, broken, pane, thinAlongZ, {0.65f, 0.80f, 0.85f, 0.40f});
}

void Padlock(World& world, const LevelThing& t, const DoorParts& door) {
    GameObject* lock = world.CreateObject(t.name, door.leaf);
    lock->tag = "Lock";
    lock->layer = kLockLayer;
    // By the free edge of the leaf, at hand height, through both faces.
    const float handHeight = 1.1f;
    lock->transform().SetLocalPosition(
        {BuildingMetrics::doorWidth / 2 - 0.18f, handHeight - door.leaf->transform().localPosition().y, 0.0f});
    lock->transform().SetLocalScale({0.14f, 0.18f, 0.2f});
    lock->AddComponent<BoxCollider>();
    auto* body = lock->AddComponent<Rigidbody>();
    body->isKinematic = true;  // it hangs until it is opened
    body->mass = 0.5f;
    auto* r = lock->AddComponent<MeshRenderer>();
    r->color = {0.55f, 0.55f, 0.58f, 1.0f};
    // A shackle over the body on each face of the door, drawn only: sizes in metres,
    // divided by the body's scale because they hang below it.
    const Vec3 scale = lock->transform().localScale();
    const Vec4 steel{0.75f, 0.76f, 0.80f, 1.0f};
    for (const float face : {-0.07f, 0.07f})
        for (const auto& [at, size] : {std::pair{Vec3{-0.035f, 0.12f, face}, Vec3{0.015f, 0.06f, 0.015f}},
                                       std::pair{Vec3{0.035f, 0.12f, face}, Vec3{0.015f, 0.06f, 0.015f}},
                                       std::pair{Vec3{0.0f, 0.15f, face}, Vec3{0.085f, 0.015f, 0.015f}}})
            ModelPart(world, lock, "Shackle", Primitive::Box, at / scale, size / scale, steel);
    lock->AddComponent<LockControl>();
}

// The way out opening at the end of the last level: a bright doorway of daylight
// standing over the exit, with the light it throws into the hall. Hidden until then.
GameObject* Daylight(World& world, const LevelThing& t, float side) {
    GameObject* glow = world.CreateObject("FinalSequenceObject");
    glow->transform().SetPositionAndRotation(t.position + Vec3{0.0f, 1.1f, 0.0f}, Yaw(t.yaw));
    glow->transform().SetLocalScale({side * 0.8f, 2.2f, 0.05f});
    auto* r = glow->AddComponent<MeshRenderer>();
    r->color = {1.0f, 0.97f, 0.85f, 1.0f};
    r->emissive = true;
    auto* sun = glow->AddComponent<Light>();
    sun->color = {1.0f, 0.95f, 0.8f};
    sun->intensity = 2.0f;
    sun->range = 12.0f;
    glow->SetActive(false);
    return glow;
}

// Furniture from the catalogue: its drawn pieces and one static box that stops people,
// thrown things and rays, and that the navmesh build cuts around.
void Prop(World& world, const LevelThing& t) {
    const PropModel* model = PropCatalogue::Shared().Find(t.prop);
    if (!model) return;  // the level check refuses such a file before it is built
    GameObject* prop = world.CreateObject(t.name);
    prop->transform().SetPositionAndRotation(t.position, Yaw(t.yaw));
    auto* solid = prop->AddComponent<BoxCollider>();
    solid->center = model->colliderAt;
    solid->size = model->colliderSize;
    for (const PropPart& part : model->parts)
        StaticPart(world, prop, "PropPart", part.shape, part.at, part.size, part.color)->texture = part.texture;
}

}  // namespace

void BuildThing(World& world, const LevelData& level, const LevelThing& t, ThingContext& context) {
    const ThingContext::CellKey cell{t.floor, t.col, t.row};
    switch (t.kind) {
        case ThingKind::Player:
        case ThingKind::Enemy:  // both made once the building stands
        case ThingKind::Light:  // lights come with the building
            break;
        case ThingKind::Waypoint: {
            GameObject* o = world.CreateObject(t.name + std::to_string(++context.waypointCount), context.waypoints);
            o->transform().SetPositionAndRotation(t.position, Yaw(t.yaw));
            break;
        }
        case ThingKind::Key:
            Key(world, Zone(world, t, {1.0f, 1.6f, 1.0f}));
            break;
        case ThingKind::Food:
            Food(world, Zone(world, t, {0.9f, 1.6f, 0.9f}), context.foodCount++);
            break;
        case ThingKind::Loot:
            ModelPart(world, Zone(world, t, {1.0f, 1.6f, 1.0f}), "LootModel", Primitive::Box, {0.0f, 0.15f, 0.0f},
                      {0.4f, 0.3f, 0.3f}, {0.80f, 0.65f, 0.20f, 1.0f}, true);
            break;
        case ThingKind::DeactivationItem:
            ModelPart(world, Zone(world, t, {1.0f, 1.6f, 1.0f}), "ItemModel", Primitive::Cylinder, {0.0f, 0.15f, 0.0f},
                      {0.12f, 0.3f, 0.12f}, {0.25f, 0.55f, 0.95f, 1.0f}, true);
            break;
        case ThingKind::ActivationPoint: {
            ModelPart(world, Zone(world, t, {1.6f, 2.0f, 1.6f}), "Switch", Primitive::Box, {0.0f, 1.1f, 0.0f},
                      {0.5f, 0.8f, 0.15f}, {0.30f, 0.60f, 0.35f, 1.0f});
            // What the activation shows while it runs; hidden until then.
            GameObject* effect = world.CreateObject("ActivationObject");
            effect->transform().SetPosition(t.position + Vec3{0.0f, 1.8f, 0.0f});
            effect->transform().SetLocalScale(Vec3{0.5f});
            auto* glow = effect->AddComponent<MeshRenderer>();
            glow->primitive = Primitive::Sphere;
            glow->color = {0.5f, 1.0f, 0.6f, 1.0f};
            glow->emissive = true;
            // The machine coming alive lights the room it stands in.
            auto* light = effect->AddComponent<Light>();
            light->color = {0.5f, 1.0f, 0.6f};
            light->intensity = 1.5f;
            light->range = 8.0f;
            effect->SetActive(false);
            context.activationObject = effect;
            break;
        }
        case ThingKind::DeactivationPoint: {
            Zone(world, t, {1.6f, 2.0f, 1.6f});
            // The machine that switching off hides.
            GameObject* target = world.CreateObject("DeactivationTarget");
            target->transform().SetPositionAndRotation(t.position + Vec3{0.0f, 0.6f, 0.0f}, Yaw(t.yaw));
            target->transform().SetLocalScale({0.8f, 1.2f, 0.6f});
            auto* r = target->AddComponent<MeshRenderer>();
            r->color = {0.85f, 0.20f, 0.15f, 1.0f};
            r->emissive = true;
            context.deactivationTarget = target;
            break;
        }
        case ThingKind::Exit: {
            const float side = level.cellSize * 0.9f;
            MeshRenderer* mark =
                ModelPart(world, Zone(world, t, {side, 2.2f, side}), "HomeMarker", Primitive::Box, {0.0f, 0.01f, 0.0f},
                          {side * 0.9f, 0.02f, side * 0.9f}, {0.3f, 0.9f, 0.4f, 1.0f}, true);
            mark->castsNoLight = true;
            context.finalSequenceObject = Daylight(world, t, side);
            break;
        }
        case ThingKind::Bed:
            Bed(world, t);
            break;
        case ThingKind::Prop:
            Prop(world, t);
            break;
        case ThingKind::Bottle: {
            GameObject* bottle = Pickable(world, t, Primitive::Cylinder, {0.08f, 0.28f, 0.08f}, 0.4f,
                                          {0.20f, 0.45f, 0.25f, 1.0f}, SurfaceTexture::None);
            // Shoulder, neck and cap, drawn only, sized in the body's own units (0.08 x 0.28 m).
            const Vec4 green{0.20f, 0.45f, 0.25f, 1.0f};
            ModelPart(world, bottle, "BottleShoulder", Primitive::Sphere, {0.0f, 0.5f, 0.0f}, {1.0f, 0.2f, 1.0f},
                      green);
            ModelPart(world, bottle, "BottleNeck", Primitive::Cylinder, {0.0f, 0.68f, 0.0f}, {0.38f, 0.36f, 0.38f},
                      green);
            ModelPart(world, bottle, "BottleCap", Primitive::Cylinder, {0.0f, 0.88f, 0.0f}, {0.45f, 0.06f, 0.45f},
                      {0.75f, 0.70f, 0.55f, 1.0f});
            break;
        }
        case ThingKind::Box:
            Pickable(world, t, Primitive::Box, Vec3{0.4f}, 2.0f, {0.62f, 0.48f, 0.30f, 1.0f}, SurfaceTexture::Noise);
            break;
        case ThingKind::Glass:
            if (auto it = context.panes.find(cell); it != context.panes.end()) Glass(world, t, it->second);
            break;
        case ThingKind::Padlock:
            if (auto it = context.doors.find(cell); it != context.doors.end()) Padlock(world, t, it->second);
            break;
    }
}

}  // namespace qh
