#include "content/hud/MinimapHud.h"

#include "content/hud/MinimapViewport.h"
#include "content/level/LevelGeometry.h"
#include "content/level/LevelLayers.h"
#include "content/level/LevelScenes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "world/MinimapCameraScript.h"

namespace qh {
namespace {

constexpr Rect kMinimapFrame{24, 140, 190, 190};
constexpr float kViewHalfHeight = 13.0f;  // metres of the storey shown above and below the player
// Markers float just over the wall tops of a storey, under the cut the camera makes through
// its ceiling, so the map draws them over everything.
constexpr float kMarkerHeight = 2.84f;
constexpr float kCutBelowNextFloor = 0.1f;
constexpr float kBelowTheFeet = 0.3f;

float FloorHeight() {
    const LevelData* level = ActiveLevel();
    return level ? level->floorHeight : 3.0f;
}

GameObject* Shape(World& world, const char* name, GameObject* parent, Primitive shape, Vec3 at, Vec3 size, Vec4 color,
                  float yaw = 0.0f) {
    GameObject* o = world.CreateObject(name, parent);
    o->layer = kMinimapLayer;
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalRotation(QuatFromEuler({0.0f, yaw, 0.0f}));
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->color = color;
    r->emissive = true;
    return o;
}

// A ring with a chevron pointing north (+1, the enemy is above) or south (-1, below). The
// indicator stands where the enemy's marker is, on the enemy's storey; its shapes are drawn
// one, two and three storeys towards the player, so one of them lies in the storey the map
// shows, just under the player's marker.
GameObject* Indicator(World& world, const char* name, int direction, Vec4 color) {
    GameObject* indicator = world.CreateObject(name);
    const float step = FloorHeight();
    for (int storeys = 1; storeys <= 3; ++storeys) {
        const float y = -static_cast<float>(direction * storeys) * step - 0.02f;
        Shape(world, "Ring", indicator, Primitive::Cylinder, {0.0f, y, 0.0f}, {1.7f, 0.01f, 1.7f}, color);
        const float z = static_cast<float>(direction) * 1.7f;
        for (int side : {-1, 1})
            Shape(world, "Chevron", indicator, Primitive::Box, {side * 0.45f, y, z - direction * 0.35f},
                  {0.35f, 0.01f, 1.4f}, color, static_cast<float>(side * direction) * -40.0f);
    }
    return indicator;
}

}  // namespace

void BuildMinimapHud(World& world, GameObject* canvas) {
    GameObject* frame = world.CreateObject("Minimap", canvas);
    auto* rect = frame->AddComponent<UiRect>();
    rect->SetAnchored({0.0f, 0.0f}, kMinimapFrame.min(), kMinimapFrame.size());
    // Only a border: the HUD draws over the camera's picture.
    const float t = 4.0f, s = kMinimapFrame.width;
    for (const Rect edge : {Rect{0, 0, s, t}, Rect{0, s - t, s, t}, Rect{0, 0, t, s}, Rect{s - t, 0, t, s}}) {
        GameObject* o = world.CreateObject("MinimapBorder", frame);
        o->AddComponent<UiRect>()->SetAnchored({0.0f, 0.0f}, edge.min(), edge.size());
        auto* line = o->AddComponent<Image>();
        line->color = {0.05f, 0.06f, 0.08f, 0.9f};
        line->raycastTarget = false;
    }

    GameObject* eye = world.CreateObject("MinimapCamera");
    eye->transform().SetRotation(QuatFromEuler({90.0f, 0.0f, 0.0f}));  // straight down, north up
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kViewHalfHeight;
    camera->depth = 10;
    camera->clearColor = {0.02f, 0.02f, 0.03f, 1.0f};
    camera->cullingMask = 1 << kMinimapLayer;  // the plan and the markers, not the building itself
    auto* script = eye->AddComponent<MinimapCameraScript>();
    // The camera cuts through the player's ceiling and stops under his feet: one storey.
    camera->nearClip = script->height - (FloorHeight() - kCutBelowNextFloor);
    camera->farClip = script->height + kBelowTheFeet;
    auto* viewport = eye->AddComponent<MinimapViewport>();
    viewport->camera = camera;
    viewport->frame = rect;

    script->enemyAboveIndicator = Indicator(world, "EnemyAboveIndicator", 1, {0.95f, 0.80f, 0.25f, 1.0f});
    script->enemyBelowIndicator = Indicator(world, "EnemyBelowIndicator", -1, {0.35f, 0.75f, 0.95f, 1.0f});
}

void AddMinimapMarkers(World& world) {
    if (GameObject* player = world.FindWithTag("Player")) {
        GameObject* marker = Shape(world, "PlayerMarker", player, Primitive::Cylinder, {0.0f, kMarkerHeight, 0.0f},
                                   {0.9f, 0.01f, 0.9f}, {0.95f, 0.95f, 0.95f, 1.0f});
        Shape(world, "PlayerMarkerNose", marker, Primitive::Box, {0.0f, 0.0f, 0.6f}, {0.3f, 1.0f, 0.5f},
              {0.95f, 0.95f, 0.95f, 1.0f});
    }
    for (Camera* camera : world.FindComponents<Camera>())
        if (!camera->orthographic) camera->cullingMask &= ~(1 << kMinimapLayer);
}

void BuildEnemyArrow(World& world, GameObject* enemy) {
    // A rhombus longer than it is wide, pointing where the enemy faces.
    GameObject* arrow = world.CreateObject("EnemyArrow", enemy);
    arrow->transform().SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
    arrow->transform().SetLocalScale({0.8f, 1.0f, 1.5f});
    Shape(world, "ArrowHead", arrow, Primitive::Box, Vec3(0.0f), {0.9f, 0.012f, 0.9f}, {0.9f, 0.1f, 0.08f, 1.0f},
          45.0f);
}

}  // namespace qh
