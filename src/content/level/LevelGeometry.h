#pragma once
#include <cstdint>
#include <vector>

#include "content/level/LevelData.h"

namespace qh {

// What a piece of the building is made of; the builder picks colours and patterns.
enum class Surface : std::uint8_t { WoodFloor, TileFloor, Ceiling, Wall, Stair, Glass };

// Sizes of the building's parts, in metres.
struct BuildingMetrics {
    static constexpr float wallThickness = 0.2f;
    static constexpr float slabThickness = 0.2f;  // a floor's slab is the ceiling below it
    static constexpr float doorWidth = 1.0f;
    static constexpr float doorHeight = 2.1f;
    static constexpr float sillHeight = 0.9f;
    static constexpr float windowTop = 2.1f;
    static constexpr float glassThickness = 0.04f;
    static constexpr float maxStepRise = 0.3f;
};

struct GeoBox {
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    Surface surface = Surface::Wall;
    int floor = 0;
};

// A doorway: its centre at floor level and the wall it sits in.
struct DoorSlot {
    int floor = 0, col = 0, row = 0;
    Vec3 base{0.0f};
    bool alongX = true;  // the wall runs along x; the door swings about a vertical hinge
};

// A window pane that a placed "glass" thing makes breakable; not in `boxes`.
struct PaneSlot {
    int floor = 0, col = 0, row = 0;
    Vec3 center{0.0f};
    Vec3 size{0.0f};
};

struct LightSpot {
    int floor = 0;
    Vec3 position{0.0f};
    float range = 6.0f;
    Vec3 color{1.0f, 0.78f, 0.55f};  // warm bulb
    float intensity = 0.9f;
    bool flicker = false;
};

// The air of one floor, for the trigger that tells which floor someone is on.
struct FloorVolume {
    int floor = 0;
    Vec3 center{0.0f};
    Vec3 size{0.0f};
};

struct LevelGeometry {
    std::vector<GeoBox> boxes;  // static and solid: slabs, walls, stairs, fixed glass
    std::vector<DoorSlot> doors;
    std::vector<PaneSlot> breakablePanes;
    std::vector<LightSpot> lights;
    std::vector<FloorVolume> floorVolumes;
};

// Turns a parsed level into boxes. Walls are thin and run along the centre lines of wall
// cells; touching pieces of the same height merge into long boxes, and floor slabs merge
// into rectangles, so a level needs few colliders and draw calls. Neither runs more than
// seven cells, so each piece is lit by the lamps of its own stretch of the building.
LevelGeometry BuildLevelGeometry(const LevelData& level);

// Height of a floor's rooms below the next slab.
inline float CeilingHeight(const LevelData& level) { return level.floorHeight - BuildingMetrics::slabThickness; }

}  // namespace qh
