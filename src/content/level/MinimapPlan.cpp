/*
 * Turns a level's geometry boxes into a flat, coloured plan on the minimap layer, one thin plate
 * for each box that is drawn. Floors and stairs become fills at their own height, while walls and
 * glass become lines at one height per storey, so they lie over the fills.
 */
#include "content/level/MinimapPlan.h"

#include "content/level/LevelData.h"
#include "content/level/LevelGeometry.h"
#include "content/level/LevelLayers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace qh {
namespace {
constexpr float kLineHeight = 2.7f;  // above a storey's floor: over the doorways, under the markers
constexpr float kFillLift = 0.03f;
constexpr Vec4 kFloorFill{0.16f, 0.17f, 0.22f, 1.0f};
constexpr Vec4 kStairFill{0.26f, 0.27f, 0.33f, 1.0f};
constexpr Vec4 kWallLine{0.82f, 0.80f, 0.74f, 1.0f};
constexpr Vec4 kWindowLine{0.35f, 0.60f, 0.85f, 1.0f};
}  // namespace

void BuildMinimapPlan(World& world, const LevelData& level, const LevelGeometry& geometry) {
    GameObject* plan = world.CreateObject("MinimapPlan");
    for (const GeoBox& box : geometry.boxes) {
        // Each drawn surface must set this; a new Surface value without a case would still get a
        // plate, at the box's centre.
        Vec4 color;
        Vec3 at = box.center;
        switch (box.surface) {
            // Continues the loop, not just the switch, so no object is made.
            case Surface::Ceiling:
                continue;
            case Surface::WoodFloor:
            case Surface::TileFloor:
            case Surface::Stair:
                color = box.surface == Surface::Stair ? kStairFill : kFloorFill;
                // Measured from the box's own top, so stair plates climb with their steps.
                at.y += box.size.y / 2 + kFillLift;
                break;
            case Surface::Wall:
                // Lintels and the wall over windows would close the doorways on the map.
                if (box.center.y - box.size.y / 2 > level.FloorY(box.floor) + 1.0f) continue;
                color = kWallLine;
                at.y = level.FloorY(box.floor) + kLineHeight;
                break;
            case Surface::Glass:
                color = kWindowLine;
                // Plates are 0.02 thick, so 2.73 against the wall's 2.70 keeps the two apart.
                at.y = level.FloorY(box.floor) + kLineHeight + 0.03f;  // over the sill's line
                break;
        }
        GameObject* o = world.CreateObject("Plan", plan);
        o->layer = kMinimapLayer;
        o->transform().SetPosition(at);
        o->transform().SetLocalScale({box.size.x, 0.02f, box.size.z});
        auto* r = o->AddComponent<MeshRenderer>();
        r->color = color;
        r->emissive = true;
        r->isStatic = true;
    }
}

}  // namespace qh
