/*
 * Answers questions about a parsed level: which character is which cell, which name belongs to
 * which kind, and where a cell lies in the world. Rows run down the page while world z runs up it,
 * and CellCenter and CellOf carry that flip in opposite directions. Things are found by walking
 * the list in order, and the pointers handed out point into the level's own vector, so they last
 * only while it is unchanged.
 */
#include "content/level/LevelData.h"

#include <cmath>

namespace qh {
namespace {
struct KindName {
    ThingKind kind;
    const char* file;    // as the level file spells it
    const char* object;  // the object name the game looks for
};
// Each ThingKind needs a row here, because ThingKindName and DefaultObjectName use the result of
// Lookup without testing it for null.
constexpr KindName kKinds[] = {
    {ThingKind::Player, "player", "Player"},
    {ThingKind::Enemy, "enemy", "Enemy"},
    {ThingKind::Waypoint, "waypoint", "Waypoint"},
    {ThingKind::Key, "key", "Key"},
    {ThingKind::Padlock, "padlock", "Padlock"},
    {ThingKind::Food, "food", "Food"},
    {ThingKind::Bottle, "bottle", "Bottle"},
    {ThingKind::Box, "box", "Box"},
    {ThingKind::Glass, "glass", "Glass"},
    {ThingKind::Bed, "bed", "Bed"},
    {ThingKind::Loot, "loot", "Loot"},
    {ThingKind::DeactivationItem, "deactivation_item", "ItemForDisactivate"},
    {ThingKind::ActivationPoint, "activation_point", "ActivateObj"},
    {ThingKind::DeactivationPoint, "deactivation_point", "DisActivateObj"},
    {ThingKind::Exit, "exit", "Home"},
    {ThingKind::Light, "light", "Lamp"},
    {ThingKind::Prop, "prop", "Prop"},
};
const KindName* Lookup(ThingKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}
}  // namespace

std::optional<Cell> CellFromChar(char c) {
    switch (c) {
        case '~':
        case '#':
        case '.':
        case ':':
        case 'D':
        case 'W':
        case '^':
        case 'v':
        case '>':
        case '<':
            // The cast works because each Cell has its own character as its value; a new Cell
            // needs a case above as well.
            return static_cast<Cell>(c);
        default:
            return std::nullopt;
    }
}

bool IsWallish(Cell c) { return c == Cell::Wall || c == Cell::Door || c == Cell::Window; }

bool IsStair(Cell c) {
    return c == Cell::StairNorth || c == Cell::StairSouth || c == Cell::StairEast || c == Cell::StairWest;
}

bool IsWalkable(Cell c) { return c == Cell::WoodFloor || c == Cell::TileFloor || IsStair(c); }

void StairStep(Cell c, int& dCol, int& dRow) {
    // Rows count down the page, so north, towards +z, is a step of -1. A cell that is no stair
    // gives (0, 0).
    dCol = c == Cell::StairEast ? 1 : c == Cell::StairWest ? -1 : 0;
    dRow = c == Cell::StairNorth ? -1 : c == Cell::StairSouth ? 1 : 0;
}

std::optional<ThingKind> ThingKindFromName(std::string_view name) {
    for (const auto& k : kKinds)
        if (name == k.file) return k.kind;
    return std::nullopt;
}

const char* ThingKindName(ThingKind kind) { return Lookup(kind)->file; }
const char* DefaultObjectName(ThingKind kind) { return Lookup(kind)->object; }

Cell LevelData::At(int floor, int col, int row) const {
    // Void outside the grid lets callers ask for neighbours at the edge without checking bounds.
    // Inside it, every floor must have depth rows of width characters.
    if (floor < 0 || floor >= static_cast<int>(floors.size()) || !Inside(col, row)) return Cell::Void;
    return static_cast<Cell>(
        floors[static_cast<size_t>(floor)].rows[static_cast<size_t>(row)][static_cast<size_t>(col)]);
}

Vec3 LevelData::CellCenter(int floor, int col, int row) const {
    // With 10 rows and 2 m cells, row 0 has its centre at z = 19 and row 9 at z = 1.
    return {(static_cast<float>(col) + 0.5f) * cellSize, FloorY(floor),
            (static_cast<float>(depth - row) - 0.5f) * cellSize};
}

void LevelData::CellOf(Vec3 p, int& col, int& row) const {
    // Rounds down rather than towards zero, so x = -0.5 gives column -1, outside the grid, and not
    // column 0.
    col = static_cast<int>(std::floor(p.x / cellSize));
    row = depth - 1 - static_cast<int>(std::floor(p.z / cellSize));
}

const LevelThing* LevelData::Find(ThingKind kind) const {
    for (const auto& t : things)
        if (t.kind == kind) return &t;
    return nullptr;
}

std::vector<const LevelThing*> LevelData::All(ThingKind kind) const {
    std::vector<const LevelThing*> out;
    for (const auto& t : things)
        if (t.kind == kind) out.push_back(&t);
    return out;
}

bool LevelData::HasAt(ThingKind kind, int floor, int col, int row) const {
    for (const auto& t : things)
        if (t.kind == kind && t.floor == floor && t.col == col && t.row == row) return true;
    return false;
}

std::string LevelData::Text(std::string_view name, int language) const {
    auto it = texts.find(std::string(name));
    if (it == texts.end()) return {};
    // An index out of range falls back to language 0, as does an empty text; an unknown name gives
    // an empty string.
    if (language < 0 || language >= kLanguageCount) language = 0;
    const auto& text = it->second[static_cast<size_t>(language)];
    return text.empty() ? it->second[0] : text;
}

std::optional<bool> OpeningRunsAlongX(const LevelData& level, int floor, int col, int row) {
    // The x direction is tried first, so an opening with walls both beside it and above or below
    // it on the page counts as running along x.
    if (IsWallish(level.At(floor, col - 1, row)) || IsWallish(level.At(floor, col + 1, row))) return true;
    if (IsWallish(level.At(floor, col, row - 1)) || IsWallish(level.At(floor, col, row + 1))) return false;
    return std::nullopt;
}

}  // namespace qh
