#include "content/level/ThingBuilder.h"

#include <string>

#include "content/level/GameComponents.h"
#include "content/level/LevelLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

Quat Yaw(float degrees) { return QuatFromEuler({0.0f, degrees, 0.0f}); }

MeshRenderer* Model(World& world, GameObject* parent, const char* name, Primitive shape, Vec3 localPosition, Vec3 scale,
                    Vec4 color, bool glows = false) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(localPosition);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->color = color;
    r->emissive = glows;
    return r;
}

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
void Pickable(World& world, const LevelThing& t, Primitive shape, Vec3 size, float mass, Vec4 color,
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
}

void Bed(World& world, const LevelThing& t) {
    GameObject* bed = Zone(world, t, {2.6f, 1.6f, 1.8f});
    // The view from the hiding place comes first among the children.
    GameObject* view = world.CreateObject("HideCamera", bed);
    view->transform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    auto* camera = view->AddComponent<Camera>();
    camera->replacesMainView = true;
    view->SetActive(false);
    GameObject* frame = world.CreateObject("BedFrame", bed);
    frame->transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    frame->transform().SetLocalScale({1.9f, 0.5f, 0.9f});
    frame->AddComponent<BoxCollider>();
    auto* r = frame->AddComponent<MeshRenderer>();
    r->color = {0.35f, 0.38f, 0.50f, 1.0f};
    AddGameComponent(*bed, "HidingCam");
}

void Glass(World& world, const LevelThing& t, const PaneSlot& pane) {
    GameObject* glass = world.CreateObject(t.name);
    glass->transform().SetPosition(pane.center);
    const bool thinAlongZ = pane.size.z < pane.size.x;
    auto* reach = glass->AddComponent<BoxCollider>();
    reach->isTrigger = true;  // a thrown item meets it before the pane stops it
    reach->size = pane.size + (thinAlongZ ? Vec3{0.0f, 0.0f, 0.5f} : Vec3{0.5f, 0.0f, 0.0f});

    const Vec4 tint{0.60f, 0.75f, 0.80f, 0.30f};
    GameObject* intact = world.CreateObject("IntactGlass", glass);
    intact->transform().SetLocalScale(pane.size);
    intact->AddComponent<BoxCollider>();
    auto* r = intact->AddComponent<MeshRenderer>();
    r->color = tint;
    r->transparent = true;

    // Four shards that fall when the broken pane is shown.
    GameObject* broken = world.CreateObject("BrokenGlass", glass);
    const Vec3 half = thinAlongZ ? Vec3{pane.size.x / 2, pane.size.y / 2, pane.size.z}
                                 : Vec3{pane.size.x, pane.size.y / 2, pane.size.z / 2};
    for (int i = 0; i < 4; ++i) {
        const float a = (i % 2 ? 0.5f : -0.5f), b = (i / 2 ? 0.5f : -0.5f);
        const Vec3 at = thinAlongZ ? Vec3{a * half.x, b * half.y, 0.0f} : Vec3{0.0f, b * half.y, a * half.z};
        MeshRenderer* shard = Model(world, broken, "Shard", Primitive::Box, at, half * 0.9f, tint);
        shard->transparent = true;
        shard->gameObject().AddComponent<BoxCollider>();
        shard->gameObject().AddComponent<Rigidbody>()->mass = 0.1f;
    }
    broken->SetActive(false);
    AddGameComponent(*glass, "BreakGlassScript");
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
    AddGameComponent(*lock, "LockControl");
}

}  // namespace

void BuildThing(World& world, const LevelData& level, const LevelThing& t, ThingContext& context) {
    const ThingContext::CellKey cell{t.floor, t.col, t.row};
    switch (t.kind) {
        case ThingKind::Player:
        case ThingKind::Light:  // lights come with the building
            break;
        case ThingKind::Enemy: {
            GameObject* o = world.CreateObject(t.name);
            o->transform().SetPositionAndRotation(t.position, Yaw(t.yaw));
            break;
        }
        case ThingKind::Waypoint: {
            GameObject* o = world.CreateObject(t.name + std::to_string(++context.waypointCount), context.waypoints);
            o->transform().SetPositionAndRotation(t.position, Yaw(t.yaw));
            break;
        }
        case ThingKind::Key:
            Model(world, Zone(world, t, {1.0f, 1.6f, 1.0f}), "KeyModel", Primitive::Box, {0.0f, 0.03f, 0.0f},
                  {0.25f, 0.04f, 0.1f}, {0.95f, 0.78f, 0.25f, 1.0f}, true);
            break;
        case ThingKind::Food:
            Model(world, Zone(world, t, {0.9f, 1.6f, 0.9f}), "FoodModel", Primitive::Sphere, {0.0f, 0.1f, 0.0f},
                  Vec3{0.2f}, {0.85f, 0.35f, 0.15f, 1.0f}, true);
            break;
        case ThingKind::Loot:
            Model(world, Zone(world, t, {1.0f, 1.6f, 1.0f}), "LootModel", Primitive::Box, {0.0f, 0.15f, 0.0f},
                  {0.4f, 0.3f, 0.3f}, {0.80f, 0.65f, 0.20f, 1.0f}, true);
            break;
        case ThingKind::DeactivationItem:
            Model(world, Zone(world, t, {1.0f, 1.6f, 1.0f}), "ItemModel", Primitive::Cylinder, {0.0f, 0.15f, 0.0f},
                  {0.12f, 0.3f, 0.12f}, {0.25f, 0.55f, 0.95f, 1.0f}, true);
            break;
        case ThingKind::ActivationPoint: {
            Model(world, Zone(world, t, {1.6f, 2.0f, 1.6f}), "Switch", Primitive::Box, {0.0f, 1.1f, 0.0f},
                  {0.5f, 0.8f, 0.15f}, {0.30f, 0.60f, 0.35f, 1.0f});
            // What the activation shows while it runs; hidden until then.
            GameObject* effect = world.CreateObject("ActivationObject");
            effect->transform().SetPosition(t.position + Vec3{0.0f, 1.8f, 0.0f});
            effect->transform().SetLocalScale(Vec3{0.5f});
            auto* glow = effect->AddComponent<MeshRenderer>();
            glow->primitive = Primitive::Sphere;
            glow->color = {0.5f, 1.0f, 0.6f, 1.0f};
            glow->emissive = true;
            effect->SetActive(false);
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
            break;
        }
        case ThingKind::Exit: {
            const float side = level.cellSize * 0.9f;
            MeshRenderer* mark = Model(world, Zone(world, t, {side, 2.2f, side}), "HomeMarker", Primitive::Box,
                                       {0.0f, 0.01f, 0.0f}, {side * 0.9f, 0.02f, side * 0.9f}, {0.3f, 0.9f, 0.4f, 1.0f}, true);
            mark->castsNoLight = true;
            break;
        }
        case ThingKind::Bed:
            Bed(world, t);
            break;
        case ThingKind::Bottle:
            Pickable(world, t, Primitive::Cylinder, {0.08f, 0.28f, 0.08f}, 0.4f, {0.20f, 0.45f, 0.25f, 1.0f},
                     SurfaceTexture::None);
            break;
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
