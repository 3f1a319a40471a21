#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace qh {

// One character of a floor grid.
enum class Cell : char {
    Void = '~',  // nothing: no floor, no ceiling (outside, or open to the floor below)
    Wall = '#',
    WoodFloor = '.',
    TileFloor = ':',
    Door = 'D',
    Window = 'W',
    StairNorth = '^',  // rises towards the top of the page (+z)
    StairSouth = 'v',
    StairEast = '>',
    StairWest = '<',
};

std::optional<Cell> CellFromChar(char c);
bool IsWallish(Cell c);  // walls, doors and windows: what thin walls connect through
bool IsStair(Cell c);
bool IsWalkable(Cell c);  // floors and stairs
// Grid step (col, row) one cell further up a stair of this kind.
void StairStep(Cell c, int& dCol, int& dRow);

enum class ThingKind {
    Player,
    Enemy,
    Waypoint,
    Key,
    Padlock,
    Food,
    Bottle,
    Box,
    Glass,
    Bed,
    Loot,
    DeactivationItem,
    ActivationPoint,
    DeactivationPoint,
    Exit,
    Light,
    Prop,
};

std::optional<ThingKind> ThingKindFromName(std::string_view name);
const char* ThingKindName(ThingKind kind);
// The object name the game recognises the thing by ("Key", "Home", ...).
const char* DefaultObjectName(ThingKind kind);

// A lamp as the file asks for it; zero intensity or range means the game's default.
struct LampLook {
    std::optional<Vec3> color;
    float intensity = 0.0f;
    float range = 0.0f;
    bool flicker = false;
};

// Something placed in the level, at floor level of its floor.
struct LevelThing {
    ThingKind kind = ThingKind::Player;
    std::string name;      // object name; the kind's default unless the file gives one
    int floor = 0;         // 0-based
    int col = 0, row = 0;  // the cell it stands in, 0-based, row 0 at the top of the page
    Vec3 position{0.0f};   // world metres; y is the floor's level plus any offset
    float yaw = 0.0f;      // degrees, 0 faces +z
    int line = 0;          // where the file declares it
    std::string prop;      // a prop's model in the furniture catalogue ("desk")
    LampLook lamp;         // a light's own look
};

struct LevelFloor {
    std::vector<std::string> rows;  // as drawn; row 0 is the far (+z) edge
    std::vector<int> rowLines;      // file line of each row
};

inline constexpr int kLanguageCount = 10;
// Language keys of the level texts, in the game's language index order.
inline constexpr std::array<const char*, kLanguageCount> kLanguageKeys{"en", "ru", "es", "pt", "fr",
                                                                       "de", "it", "tr", "pl", "id"};

// A level as the file describes it: pure data, no objects.
struct LevelData {
    int number = 0;
    std::string file;
    float cellSize = 2.0f;
    float floorHeight = 3.0f;
    bool enemySeesThroughGlass = false;
    int width = 0, depth = 0;  // cells across (columns) and down the page (rows)
    std::vector<LevelFloor> floors;
    std::vector<LevelThing> things;
    // Text name ("task") -> text per language index; empty where the file gives none.
    std::map<std::string, std::array<std::string, kLanguageCount>> texts;

    Cell At(int floor, int col, int row) const;  // Void outside the grid
    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < width && row < depth; }
    float FloorY(int floor) const { return static_cast<float>(floor) * floorHeight; }
    // Centre of a cell at the floor's level.
    Vec3 CellCenter(int floor, int col, int row) const;
    // The cell a world point lies in (may be outside the grid).
    void CellOf(Vec3 p, int& col, int& row) const;

    const LevelThing* Find(ThingKind kind) const;
    std::vector<const LevelThing*> All(ThingKind kind) const;
    // Whether a thing of that kind stands in that cell (a padlock on a door, glass in a window).
    bool HasAt(ThingKind kind, int floor, int col, int row) const;
    // The text in that language, falling back to English when the file leaves it out.
    std::string Text(std::string_view name, int language) const;
};

// A door or window sits in a wall: true when that wall runs along x (wall cells left or
// right of it), false when it runs along z, nothing when it has no wall beside it.
std::optional<bool> OpeningRunsAlongX(const LevelData& level, int floor, int col, int row);

}  // namespace qh
