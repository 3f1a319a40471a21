/*
 * Turns the text of a level file into a LevelData, or into one LevelError with a line number.
 * LoadLevelFile reads the file and hands its bytes to ParseLevel, which runs a Parser and then has
 * CheckLevelProps compare the props with the catalogue. The Parser parses the TOML, then goes
 * through header, grids, openings, stairs, things and texts in that order, because later steps
 * measure against what earlier ones stored. The first broken rule calls Fail, whose exception ends
 * the run and is caught in ParseLevel, so the reading methods return no error codes.
 */
#include "content/level/LevelParser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <toml++/toml.h>

#include "content/level/PropCatalogue.h"
#include "flow/SceneNames.h"
#include "platform/core/RegularFile.h"

namespace qh {
namespace {

// Thrown inside the parser and turned into a LevelError at the top.
struct Failure {
    // Counted from 1; 0 means the problem belongs to no single line, such as a missing key.
    int line;
    std::string message;
};

// Declared noreturn so that functions such as RequireNumber may end on it without a return, and
// code after a check can rely on what was checked.
[[noreturn]] void Fail(int line, std::string message) { throw Failure{line, std::move(message)}; }

int LineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }
int LineOf(const toml::key& k) { return static_cast<int>(k.source().begin.line); }

// Takes indices from 0 and prints them from 1, as the level file counts: Where(0, 2, 4) gives
// "floor 1 row 5 column 3".
std::string Where(int floor, int col, int row) {
    return "floor " + std::to_string(floor + 1) + " row " + std::to_string(row + 1) + " column " +
           std::to_string(col + 1);
}

// A stream prints up to six significant digits without trailing zeros, so a float 1.4 widened to
// double still reads 1.4 and not 1.400000 or 1.39999998.
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Catches misspelt keys, which would otherwise be passed over and leave a default in place. A new
// key must be added to the caller's list as well as read, or files that use it are refused.
void OnlyKeys(const toml::table& table, std::initializer_list<std::string_view> allowed, const std::string& where) {
    for (auto&& [key, node] : table)
        if (std::find(allowed.begin(), allowed.end(), key.str()) == allowed.end())
            Fail(LineOf(key), "unknown key '" + std::string(key.str()) + "'" + where);
}

// NaN and infinity are refused here, so no range check below has to think of them.
double RequireNumber(const toml::node& n, const std::string& what) {
    if (auto v = n.value<double>(); v && (n.is_integer() || n.is_floating_point())) {
        if (!std::isfinite(*v)) Fail(LineOf(n), what + " must be a finite number, not " + Number(*v));
        return *v;
    }
    Fail(LineOf(n), what + " must be a number");
}

// The whole 64-bit value, so that a range check sees 4294967297 and not its low 32 bits.
int64_t RequireInt(const toml::node& n, const std::string& what) {
    // A float is refused even when it is whole: 3.0 fails and 3 passes.
    if (auto v = n.value<int64_t>(); v && n.is_integer()) return *v;
    Fail(LineOf(n), what + " must be a whole number");
}

class Parser {
public:
    // Both the text and out are only referred to and must outlive the Parser; lines_ also points
    // into the text.
    Parser(std::string_view text, LevelData& out) : text_(text), out_(out) { SplitLines(); }

    void Run() {
        // ParseLevel can be called with text that never went through LoadLevelFile, so the limit
        // is tested here too, before the TOML parser sees the text.
        if (text_.size() > kMaxLevelFileBytes)
            Fail(0, "the file is larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
        // floorTables_ keeps pointers into this table, so it must live until the things have been
        // read.
        toml::table root;
        try {
            root = toml::parse(text_);
        } catch (const toml::parse_error& e) {
            Fail(static_cast<int>(e.source().begin.line), std::string(e.description()));
        }
        OnlyKeys(root, {"level", "cell", "floor_height", "enemy_sees_through_glass", "floors", "texts"}, "");
        ReadHeader(root);
        ReadFloors(root);
        // Stairs are checked against the floor above, so these checks wait until every grid is
        // stored.
        CheckOpenings();
        CheckStairs();
        // A thing's place needs the cell size, floor height and grid size, and CheckStandsRight
        // needs its floor's cells, so things come after all of those.
        for (size_t f = 0; f < floorTables_.size(); ++f) ReadThings(*floorTables_[f], static_cast<int>(f));
        if (!out_.Find(ThingKind::Player)) Fail(0, "missing player start (a thing of kind \"player\")");
        ReadTexts(root);
    }

private:
    void SplitLines() {
        size_t start = 0;
        // With <= the empty piece after a final newline is kept as a line too, and an empty text
        // gives one empty line. Index i holds file line i + 1.
        while (start <= text_.size()) {
            size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            lines_.push_back(text_.substr(start, end - start));
            start = end + 1;
        }
    }

    // Only level is required; cell size, glass and floor height keep LevelData's defaults when
    // absent.
    void ReadHeader(const toml::table& root) {
        const toml::node* level = root.get("level");
        const std::string count = std::to_string(scenes::LEVEL_COUNT);
        if (!level) Fail(0, "missing level number (level = 1 ... " + count + ")");
        const int64_t number = RequireInt(*level, "level");
        if (number < 1 || number > scenes::LEVEL_COUNT)
            Fail(LineOf(*level), "level must be 1 to " + count + ", not " + std::to_string(number));
        // The cast comes after the range test, so a huge value cannot wrap round into a valid
        // level number.
        out_.number = static_cast<int>(number);
        if (const toml::node* cell = root.get("cell")) {
            out_.cellSize = static_cast<float>(RequireNumber(*cell, "cell"));
            // The test runs on the stored float, so a limit written in the file rounds exactly as
            // the constant does and is accepted.
            if (out_.cellSize < 1.5f || out_.cellSize > 6.0f)
                Fail(LineOf(*cell), "cell must be 1.5 to 6 metres, not " + Number(out_.cellSize));
        }
        if (const toml::node* glass = root.get("enemy_sees_through_glass")) {
            if (!glass->is_boolean()) Fail(LineOf(*glass), "enemy_sees_through_glass must be true or false");
            out_.enemySeesThroughGlass = **glass->as_boolean();
        }
        if (const toml::node* h = root.get("floor_height")) {
            out_.floorHeight = static_cast<float>(RequireNumber(*h, "floor_height"));
            if (out_.floorHeight < 2.6f || out_.floorHeight > 8.0f)
                Fail(LineOf(*h), "floor_height must be 2.6 to 8 metres, not " + Number(out_.floorHeight));
        }
    }

    // The grid's rows with the file line of each; a multi-line string starts on the line
    // after its opening quotes when nothing follows them.
    void ReadGrid(const toml::node& grid, int floorIndex, LevelFloor& floor) {
        const std::string what = "floor " + std::to_string(floorIndex + 1);
        if (const toml::array* rows = grid.as_array()) {
            for (const toml::node& row : *rows) {
                if (!row.is_string()) Fail(LineOf(row), what + ": every grid row must be a string");
                floor.rows.push_back(**row.as_string());
                floor.rowLines.push_back(LineOf(row));
            }
        } else if (const toml::value<std::string>* s = grid.as_string()) {
            int line = LineOf(grid);
            if (OpensOnItsOwnLine(grid)) ++line;
            std::string_view all = **s;
            size_t start = 0;
            while (start < all.size()) {
                size_t end = all.find('\n', start);
                if (end == std::string_view::npos) end = all.size();
                std::string_view row = all.substr(start, end - start);
                // Files with CRLF line ends can leave a carriage return on each row, which would
                // count as one more cell.
                if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
                floor.rows.emplace_back(row);
                floor.rowLines.push_back(line++);
                start = end + 1;
            }
            // The closing quotes on a line of their own leave an indent or nothing behind.
            while (!floor.rows.empty() && floor.rows.back().find_first_not_of(" \t") == std::string::npos) {
                // Both lists shrink together, so they stay the same length. A blank row further up
                // is kept and left to CheckGrid.
                floor.rows.pop_back();
                floor.rowLines.pop_back();
            }
        } else {
            Fail(LineOf(grid), what + ": grid must be a string or a list of row strings");
        }
        // CheckGrid reads rows[0] without asking, so a grid without rows has to end here.
        if (floor.rows.empty()) Fail(LineOf(grid), what + " has an empty grid");
    }

    // Looks at the raw text, because the parsed string no longer shows whether a newline followed
    // the opening quotes: TOML drops that first newline.
    bool OpensOnItsOwnLine(const toml::node& n) const {
        const auto& pos = n.source().begin;
        if (pos.line < 1 || pos.line > lines_.size()) return false;
        std::string_view line = lines_[pos.line - 1];
        size_t at = pos.column - 1;
        if (at + 3 > line.size()) return false;
        std::string_view quotes = line.substr(at, 3);
        if (quotes != "'''" && quotes != "\"\"\"") return false;
        std::string_view rest = line.substr(at + 3);
        return rest.find_first_not_of(" \t\r") == std::string_view::npos;
    }

    void ReadFloors(const toml::table& root) {
        const toml::node* floors = root.get("floors");
        if (!floors) Fail(0, "no floors (add a [[floors]] table with a grid)");
        const toml::array* list = floors->as_array();
        if (!list || list->empty()) Fail(LineOf(*floors), "floors must be a list of [[floors]] tables");
        if (list->size() > static_cast<size_t>(kMaxLevelFloors))
            Fail(LineOf((*list)[static_cast<size_t>(kMaxLevelFloors)]),
                 "more than " + std::to_string(kMaxLevelFloors) + " floors");
        for (const toml::node& node : *list) {
            const toml::table* table = node.as_table();
            if (!table) Fail(LineOf(node), "each floor must be a table with a grid");
            const int index = static_cast<int>(out_.floors.size());
            // In TOML a key written after a [[floors]] header belongs to that floor. This runs
            // before OnlyKeys so that such a key gets the hint where to move it and not just
            // "unknown key".
            for (std::string_view top : {"level", "cell", "floor_height"})
                if (const toml::node* misplaced = table->get(top))
                    Fail(LineOf(*misplaced),
                         "'" + std::string(top) + "' belongs at the top of the file, before the first [[floors]]");
            OnlyKeys(*table, {"grid", "things"}, " in floor " + std::to_string(index + 1));
            const toml::node* grid = table->get("grid");
            if (!grid) Fail(LineOf(node), "floor " + std::to_string(index + 1) + " has no grid");
            LevelFloor floor;
            ReadGrid(*grid, index, floor);
            // Floor 1 sets out_.width and out_.depth in here, which the cell count below uses.
            CheckGrid(floor, index, LineOf(*grid));
            out_.floors.push_back(std::move(floor));
            floorTables_.push_back(table);
            // The product is worked out in 64 bits and tested after each floor, so the error
            // points at the floor that passes the limit: 20 x 10 cells on 3 floors make 600.
            const int64_t cells = int64_t{out_.width} * out_.depth * static_cast<int64_t>(out_.floors.size());
            if (cells > kMaxLevelCells)
                Fail(LineOf(*grid), "the floors hold more than " + std::to_string(kMaxLevelCells) + " cells in all");
        }
    }

    void CheckGrid(const LevelFloor& floor, int index, int gridLine) {
        const std::string name = "floor " + std::to_string(index + 1);
        if (floor.rows.size() > static_cast<size_t>(kMaxLevelGridSide))
            Fail(floor.rowLines[static_cast<size_t>(kMaxLevelGridSide)],
                 name + " has more than " + std::to_string(kMaxLevelGridSide) + " rows");
        if (floor.rows[0].size() > static_cast<size_t>(kMaxLevelGridSide))
            Fail(floor.rowLines[0], name + " is more than " + std::to_string(kMaxLevelGridSide) + " cells wide");
        const int width = static_cast<int>(floor.rows[0].size());
        for (size_t r = 0; r < floor.rows.size(); ++r) {
            const std::string& row = floor.rows[r];
            // Characters are tested before the width, so a row with a stray character is reported
            // for that character and not for its length.
            for (char c : row)
                if (!CellFromChar(c))
                    Fail(floor.rowLines[r],
                         "unknown cell '" + std::string(1, c) + "' in " + name + " row " + std::to_string(r + 1));
            if (static_cast<int>(row.size()) != width)
                Fail(floor.rowLines[r], name + " row " + std::to_string(r + 1) + " is " + std::to_string(row.size()) +
                                            " cells wide; row 1 is " + std::to_string(width));
        }
        const int depth = static_cast<int>(floor.rows.size());
        if (index == 0) {
            out_.width = width;
            out_.depth = depth;
        } else if (width != out_.width || depth != out_.depth) {
            Fail(gridLine, name + " is " + std::to_string(width) + "x" + std::to_string(depth) + " cells; floor 1 is " +
                               std::to_string(out_.width) + "x" + std::to_string(out_.depth) +
                               " (floors stack cell on cell)");
        }
    }

    int RowLine(int floor, int row) const {
        return out_.floors[static_cast<size_t>(floor)].rowLines[static_cast<size_t>(row)];
    }

    void CheckOpenings() {
        for (int f = 0; f < static_cast<int>(out_.floors.size()); ++f)
            for (int r = 0; r < out_.depth; ++r)
                for (int c = 0; c < out_.width; ++c) {
                    Cell cell = out_.At(f, c, r);
                    if ((cell == Cell::Door || cell == Cell::Window) && !OpeningRunsAlongX(out_, f, c, r))
                        Fail(RowLine(f, r), std::string(cell == Cell::Door ? "door" : "window") + " at " +
                                                Where(f, c, r) + " has no wall beside it");
                }
    }

    // A flight is a straight run of one stair character; it climbs to the next floor,
    // which must have open floor where it arrives and no wall over it.
    void CheckStairs() {
        const int floors = static_cast<int>(out_.floors.size());
        for (int f = 0; f < floors; ++f)
            for (int r = 0; r < out_.depth; ++r)
                for (int c = 0; c < out_.width; ++c) {
                    Cell cell = out_.At(f, c, r);
                    if (!IsStair(cell)) continue;
                    const int line = RowLine(f, r);
                    // Tested first, so that floor f + 1 exists for the look-ups below.
                    if (f + 1 >= floors)
                        Fail(line, "stair at " + Where(f, c, r) + " is on the top floor and leads nowhere");
                    // The cell over a stair may be a hole or a floor; the message prints the
                    // cell's own value, which is its grid character.
                    Cell above = out_.At(f + 1, c, r);
                    if (above != Cell::Void && !(above == Cell::WoodFloor || above == Cell::TileFloor))
                        Fail(line, "stair at " + Where(f, c, r) + " runs into '" +
                                       std::string(1, static_cast<char>(above)) + "' on floor " +
                                       std::to_string(f + 2));
                    int dc, dr;
                    StairStep(cell, dc, dr);
                    // Only the ends of a flight are tested: a neighbour with the same stair
                    // character means the run goes on. For a flight in columns 3 to 5 that climbs
                    // towards higher columns, column 3 must start from walkable floor in column 2,
                    // and column 5 must arrive on floor in column 6 one storey up.
                    if (out_.At(f, c - dc, r - dr) != cell && !IsWalkable(out_.At(f, c - dc, r - dr)))
                        Fail(line, "stair at " + Where(f, c, r) + " starts from a wall or nothing");
                    if (out_.At(f, c + dc, r + dr) != cell) {
                        Cell landing = out_.At(f + 1, c + dc, r + dr);
                        if (landing != Cell::WoodFloor && landing != Cell::TileFloor)
                            Fail(line, "stair at " + Where(f, c, r) + " needs open floor to arrive on at " +
                                           Where(f + 1, c + dc, r + dr));
                    }
                }
    }

    // A floor's things stand on that floor.
    void ReadThings(const toml::table& floor, int index) {
        const toml::node* things = floor.get("things");
        if (!things) return;
        const toml::array* list = things->as_array();
        if (!list) Fail(LineOf(*things), "things must be a list of tables");
        for (const toml::node& node : *list) {
            const toml::table* table = node.as_table();
            if (!table) Fail(LineOf(node), "each thing must be a table such as { kind = \"key\", cell = [3, 4] }");
            // out_.things gathers every floor's things, so the limit holds for the level and not
            // for one floor.
            if (out_.things.size() >= static_cast<size_t>(kMaxLevelThings))
                Fail(LineOf(node), "more than " + std::to_string(kMaxLevelThings) + " things");
            ReadThing(*table, index, LineOf(node));
        }
    }

    void ReadThing(const toml::table& table, int floor, int line) {
        OnlyKeys(table,
                 {"kind", "cell", "pos", "height", "yaw", "name", "prop", "color", "intensity", "range", "flicker"},
                 " in a thing");
        LevelThing thing;
        thing.line = line;
        thing.floor = floor;
        const toml::node* kind = table.get("kind");
        if (!kind || !kind->is_string()) Fail(line, "thing needs a kind, such as kind = \"bottle\"");
        const std::string kindName = **kind->as_string();
        // The kind is settled first, because the messages and the rules below depend on it.
        auto k = ThingKindFromName(kindName);
        if (!k) Fail(LineOf(*kind), "unknown kind '" + kindName + "'");
        thing.kind = *k;
        const std::string what = ThingKindName(thing.kind);

        // ReadPlace sets the whole position, so it must come before height is added to y.
        ReadPlace(table, thing, what, line);
        if (const toml::node* h = table.get("height")) {
            const double height = RequireNumber(*h, "height");
            if (height < 0.0 || height > out_.floorHeight)
                Fail(LineOf(*h),
                     "height must be 0 to " + Number(out_.floorHeight) + " metres (the storey), not " + Number(height));
            thing.position.y += static_cast<float>(height);
        }
        if (const toml::node* yaw = table.get("yaw")) {
            const double degrees = RequireNumber(*yaw, "yaw");
            // Negative angles are allowed, so -90 and 270 are both accepted and stored as written.
            if (std::fabs(degrees) > 360.0)
                Fail(LineOf(*yaw), "yaw must be -360 to 360 degrees, not " + Number(degrees));
            thing.yaw = static_cast<float>(degrees);
        }
        // Set for every kind first; a name in the file replaces it, and only for bottles and
        // boxes.
        thing.name = DefaultObjectName(thing.kind);
        if (const toml::node* name = table.get("name")) {
            if (thing.kind != ThingKind::Bottle && thing.kind != ThingKind::Box)
                Fail(LineOf(*name), "a " + what + " keeps its own name; only bottles and boxes take a name");
            if (!name->is_string() || name->as_string()->get().empty())
                Fail(LineOf(*name), "name must be a text such as \"ItemForActivate\"");
            thing.name = **name->as_string();
        }
        ReadPropAndLamp(table, thing, what, line);
        // Must come before the push, or a player start would find itself in out_.things and be
        // reported as a second one.
        CheckStandsRight(thing, what);
        out_.things.push_back(std::move(thing));
    }

    // Which furniture a prop is, and how a light glows; each only on its own kind.
    void ReadPropAndLamp(const toml::table& table, LevelThing& thing, const std::string& what, int line) {
        const bool prop = thing.kind == ThingKind::Prop, light = thing.kind == ThingKind::Light;
        if (const toml::node* name = table.get("prop")) {
            if (!prop) Fail(LineOf(*name), "only a thing of kind \"prop\" takes a prop");
            if (!name->is_string() || name->as_string()->get().empty())
                Fail(LineOf(*name), "prop must name a piece of the furniture catalogue, such as \"desk\"");
            // Whether the catalogue has such a piece is not asked here; CheckLevelProps gets the
            // catalogue after the Parser has finished.
            thing.prop = **name->as_string();
        } else if (prop) {
            Fail(line, "prop needs prop = \"NAME\", a piece of the furniture catalogue");
        }
        // Runs for all four keys before any is read, so the code below handles lights only and
        // need not ask again.
        for (std::string_view key : {"color", "intensity", "range", "flicker"})
            if (const toml::node* n = table.get(key); n && !light)
                Fail(LineOf(*n), std::string(key) + " is for lights; a " + what + " takes none");
        if (const toml::node* c = table.get("color")) {
            const toml::array* a = c->as_array();
            if (!a || a->size() != 3) Fail(LineOf(*c), "color must be [r, g, b], each 0 to 1");
            Vec3 rgb;
            for (int i = 0; i < 3; ++i) {
                rgb[i] = static_cast<float>(RequireNumber((*a)[static_cast<size_t>(i)], "color"));
                if (rgb[i] < 0.0f || rgb[i] > 1.0f) Fail(LineOf(*c), "color must be [r, g, b], each 0 to 1");
            }
            thing.lamp.color = rgb;
        }
        if (const toml::node* n = table.get("intensity")) {
            thing.lamp.intensity = static_cast<float>(RequireNumber(*n, "intensity"));
            // 0 itself is refused while 8 is accepted; a light without the key keeps its lamp's
            // default.
            if (thing.lamp.intensity <= 0.0f || thing.lamp.intensity > 8.0f)
                Fail(LineOf(*n), "intensity must be above 0 and at most 8, not " + Number(thing.lamp.intensity));
        }
        if (const toml::node* n = table.get("range")) {
            thing.lamp.range = static_cast<float>(RequireNumber(*n, "range"));
            if (thing.lamp.range < 0.5f || thing.lamp.range > 40.0f)
                Fail(LineOf(*n), "range must be 0.5 to 40 metres, not " + Number(thing.lamp.range));
        }
        if (const toml::node* n = table.get("flicker")) {
            if (!n->is_boolean()) Fail(LineOf(*n), "flicker must be true or false");
            thing.lamp.flicker = **n->as_boolean();
        }
    }

    void ReadPlace(const toml::table& table, LevelThing& thing, const std::string& what, int line) {
        const toml::node* cell = table.get("cell");
        const toml::node* pos = table.get("pos");
        if (cell && pos) Fail(line, what + " has both a cell and a pos; give one");
        if (!cell && !pos) Fail(line, what + " needs a cell = [column, row] or a pos = [x, z]");
        const std::string grid =
            "the grid (" + std::to_string(out_.width) + " columns x " + std::to_string(out_.depth) + " rows)";
        if (cell) {
            const toml::array* a = cell->as_array();
            if (!a || a->size() != 2 || !(*a)[0].is_integer() || !(*a)[1].is_integer())
                Fail(LineOf(*cell), "cell must be [column, row], two whole numbers counted from 1");
            const int64_t col = *(*a)[0].value<int64_t>();
            const int64_t row = *(*a)[1].value<int64_t>();
            // The comparison is made in 64 bits before the casts. The file counts from 1 and the
            // grid from 0, so [3, 4] becomes column 2, row 3.
            if (col < 1 || row < 1 || col > out_.width || row > out_.depth)
                Fail(LineOf(*cell),
                     "cell [" + std::to_string(col) + ", " + std::to_string(row) + "] is outside " + grid);
            thing.col = static_cast<int>(col) - 1;
            thing.row = static_cast<int>(row) - 1;
            thing.position = out_.CellCenter(thing.floor, thing.col, thing.row);
        } else {
            const toml::array* a = pos->as_array();
            if (!a || a->size() != 2 || !(*a)[0].value<double>() || !(*a)[1].value<double>())
                Fail(LineOf(*pos), "pos must be [x, z] in metres");
            const float x = static_cast<float>(RequireNumber((*a)[0], "pos"));
            const float z = static_cast<float>(RequireNumber((*a)[1], "pos"));
            const float w = static_cast<float>(out_.width) * out_.cellSize;
            const float d = static_cast<float>(out_.depth) * out_.cellSize;
            // The far edges are left out, since they belong to the next cell: 10 columns of 2 m
            // span 20 m, and x = 20 would be column 10 where the last is 9.
            if (x < 0.0f || z < 0.0f || x >= w || z >= d)
                Fail(LineOf(*pos), "pos [" + Number(x) + ", " + Number(z) + "] is outside " + grid + ", which is " +
                                       Number(w) + " m x " + Number(d) + " m");
            thing.position = {x, out_.FloorY(thing.floor), z};
            // Fills in col and row too, so the checks that follow work the same for both ways of
            // giving a place.
            out_.CellOf(thing.position, thing.col, thing.row);
        }
    }

    void CheckStandsRight(const LevelThing& thing, const std::string& what) {
        const Cell cell = out_.At(thing.floor, thing.col, thing.row);
        const std::string where = Where(thing.floor, thing.col, thing.row);
        if (thing.kind == ThingKind::Padlock) {
            if (cell != Cell::Door) Fail(thing.line, "padlock must hang on a door; " + where + " is not one");
        } else if (thing.kind == ThingKind::Glass) {
            if (cell != Cell::Window) Fail(thing.line, "glass must sit in a window; " + where + " is not one");
        } else if (thing.kind == ThingKind::Prop) {
            // Furniture stands against walls, so its foot may lie in a wall cell beside the wall.
            if (cell == Cell::Void) Fail(thing.line, "prop at " + where + " stands on nothing");
        } else if (!IsWalkable(cell)) {
            // Every other kind lands here, lights and waypoints included, so none of them can sit
            // in a wall.
            Fail(thing.line, what + " at " + where + " is not on open floor");
        }
        // Player and enemy are limited to one in the whole level, padlock and glass to one per
        // cell; other kinds may share a cell. The search sees earlier things alone, so the later
        // one is reported.
        for (const LevelThing& other : out_.things) {
            const bool once = thing.kind == ThingKind::Player || thing.kind == ThingKind::Enemy;
            const bool sameSlot = (thing.kind == ThingKind::Padlock || thing.kind == ThingKind::Glass) &&
                                  other.floor == thing.floor && other.col == thing.col && other.row == thing.row;
            if (other.kind == thing.kind && (once || sameSlot))
                Fail(thing.line, "a second " + what + (once ? "" : " at " + where) + "; the first is on line " +
                                     std::to_string(other.line));
        }
    }

    void ReadTexts(const toml::table& root) {
        const toml::node* texts = root.get("texts");
        if (!texts) return;
        const toml::table* table = texts->as_table();
        if (!table) Fail(LineOf(*texts), "texts must be a table of [texts.NAME] tables");
        for (auto&& [name, node] : *table) {
            const std::string textName(name.str());
            const toml::table* langs = node.as_table();
            if (!langs) Fail(LineOf(name), "text '" + textName + "' must be a table of languages (en = \"...\")");
            // Languages the file leaves out stay empty strings.
            std::array<std::string, kLanguageCount> values;
            for (auto&& [lang, value] : *langs) {
                auto it = std::find(kLanguageKeys.begin(), kLanguageKeys.end(), lang.str());
                // The message names the languages by hand and has to follow kLanguageKeys when
                // that changes.
                if (it == kLanguageKeys.end())
                    Fail(LineOf(lang), "unknown language '" + std::string(lang.str()) + "' in text '" + textName +
                                           "' (use en ru es pt fr de it tr pl id)");
                if (!value.is_string())
                    Fail(LineOf(value), "text '" + textName + "' in " + std::string(lang.str()) + " must be a string");
                // The position in kLanguageKeys is also the index of the text, so reordering the
                // keys moves the texts with them.
                values[static_cast<size_t>(it - kLanguageKeys.begin())] = **value.as_string();
            }
            // Index 0 is English, the one language a text must have; an empty string counts as
            // missing.
            if (values[0].empty()) Fail(LineOf(name), "text '" + textName + "' has no English (en) text");
            out_.texts[textName] = std::move(values);
        }
    }

    std::string_view text_;
    LevelData& out_;
    std::vector<std::string_view> lines_;
    std::vector<const toml::table*> floorTables_;
};

}  // namespace

bool ParseLevel(std::string_view text, const std::string& file, LevelData& out, LevelError& err) {
    // out is cleared before anything is read, so nothing of an earlier level survives. After a
    // failure it holds whatever was read up to then, so callers have to go by the result.
    out = LevelData{};
    out.file = file;
    try {
        Parser(text, out).Run();
    } catch (const Failure& f) {
        err = LevelError{file, f.line, f.message};
        return false;
    }
    return CheckLevelProps(out, PropCatalogue::Shared(), err);
}

bool LoadLevelFile(const std::string& path, LevelData& out, LevelError& err) {
    return LoadLevelFile(path, path, out, err);
}

// path is opened, while label is the file name that the level and its errors carry, so the two may
// differ.
bool LoadLevelFile(const std::string& path, const std::string& label, LevelData& out, LevelError& err) {
    const FileText file = ReadRegularFile(path, kMaxLevelFileBytes);
    if (file.status != FileText::Status::Ok) {
        err = LevelError{label, 0, file.error.empty() ? "cannot be read" : "cannot be read: " + file.error};
        return false;
    }
    return ParseLevel(file.bytes, label, out, err);
}

}  // namespace qh
