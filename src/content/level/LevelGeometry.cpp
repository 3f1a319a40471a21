/*
 * Turns a level's character grid into axis-aligned boxes, door places, breakable panes, lights and
 * floor volumes. Slabs and steps go straight to the result, but walls and fixed glass are first
 * gathered as spans in lines_, keyed by centre line and height band. Only when every floor has
 * been read are those spans merged and cut into boxes, so that a wall drawn over many cells does
 * not become a box per cell. Run moves the result out, so a Builder serves for one run.
 */
#include "content/level/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "content/level/BoxMerge.h"

namespace qh {
namespace {

using M = BuildingMetrics;

// An object is lit by the few lamps nearest its centre, so slabs and walls are cut into
// pieces about a room across: a storey in one box would show only the lamps in its middle.
constexpr int kPieceCells = 7;

// Pieces of wall on one centre line at one height band, before merging.
struct LineKey {
    // The map merges only spans whose keys are equal, so the ordering takes in every field: a sill
    // must not join the wall above the window, nor glass join wall. The heights are compared
    // exactly, which works because equal bands come from the same constants.
    int floor;
    bool alongX;
    int line;  // row for lines along x, column for lines along z
    float yLow, yHigh;
    Surface surface;
    bool operator<(const LineKey& o) const {
        return std::tie(floor, alongX, line, yLow, yHigh, surface) <
               std::tie(o.floor, o.alongX, o.line, o.yLow, o.yHigh, o.surface);
    }
};

class Builder {
public:
    explicit Builder(const LevelData& level) : level_(level), cell_(level.cellSize), ceiling_(CeilingHeight(level)) {
        // Notes which window cells hold a glass thing before WallsOf asks, since that decides
        // whether a pane is breakable.
        for (const LevelThing* t : level.All(ThingKind::Glass)) breakable_.insert({t->floor, t->col, t->row});
    }

    LevelGeometry Run() {
        // There is one slab more than there are floors: two floors give slabs 0, 1 and 2, the last
        // being the ceiling of the upper floor.
        for (int b = 0; b <= floors(); ++b) Slab(b);
        for (int f = 0; f < floors(); ++f) {
            WallsOf(f);
            StairsOf(f);
            LightsOf(f);
            VolumeOf(f);
        }
        // Waits until all the walls have been gathered, as a span can be merged only with those
        // already in its list.
        for (const auto& [key, spans] : lines_) EmitLine(key, spans);
        for (const LevelThing* t : level_.All(ThingKind::Light)) {
            Vec3 p = t->position;
            // A lamp exactly at its floor's level counts as having no height of its own and is
            // hung 0.35 m below the ceiling; one with any offset stays where it is.
            if (p.y == level_.FloorY(t->floor)) p.y += ceiling_ - 0.35f;
            // Without a range of its own a lamp gets three cells, 6 m at 2 m cells. Colour and
            // intensity keep the LightSpot defaults when the file leaves them out. These lights
            // are added to the ones LightsOf places.
            LightSpot spot{t->floor, p, t->lamp.range > 0.0f ? t->lamp.range : 3.0f * cell_};
            if (t->lamp.color) spot.color = *t->lamp.color;
            if (t->lamp.intensity > 0.0f) spot.intensity = t->lamp.intensity;
            spot.flicker = t->lamp.flicker;
            out_.lights.push_back(spot);
        }
        return std::move(out_);
    }

private:
    int floors() const { return static_cast<int>(level_.floors.size()); }
    float X(int col) const { return (static_cast<float>(col) + 0.5f) * cell_; }
    float Z(int row) const { return (static_cast<float>(level_.depth - row) - 0.5f) * cell_; }

    // The open well over a flight (a `~` on the floor above the stair) gets its ceiling one
    // slab higher, unless a floor goes on over it.
    bool OverAStairwell(int b, int c, int r) const {
        // For a stair on floor 0 with `~` above it on floor 1, this is true for slab 2, which
        // closes the well at the top.
        return b >= 2 && level_.At(b - 1, c, r) == Cell::Void && IsStair(level_.At(b - 2, c, r));
    }

    // Slab b lies at the level of floor b: the floor of floor b and the ceiling of b - 1.
    // It is left open over a stair of the floor below.
    void Slab(int b) {
        const int w = level_.width, d = level_.depth;
        // A label of -1 marks a cell without slab; other labels are Surface values, so only cells
        // of one surface merge.
        std::vector<int> labels(static_cast<size_t>(w * d), -1);
        for (int r = 0; r < d; ++r)
            for (int c = 0; c < w; ++c) {
                // The lowest slab has nothing below it and the topmost nothing above it, so the
                // missing side reads as Void.
                const Cell above = b < floors() ? level_.At(b, c, r) : Cell::Void;
                const Cell below = b > 0 ? level_.At(b - 1, c, r) : Cell::Void;
                // Comes before the look at the cell above, so the hole over a stair stays open
                // even where the upper floor draws a cell.
                if (IsStair(below)) continue;
                int label = -1;
                // Walls, doors, windows and stairs also get floor under them, of wood, since only
                // a tile cell gives tile.
                if (above != Cell::Void)
                    label = static_cast<int>(above == Cell::TileFloor ? Surface::TileFloor : Surface::WoodFloor);
                else if (below != Cell::Void || OverAStairwell(b, c, r))
                    label = static_cast<int>(Surface::Ceiling);
                labels[static_cast<size_t>(r * w + c)] = label;
            }
        const float top = level_.FloorY(b);
        for (const CellRect& rect : SplitRects(MergeCells(labels, w, d), kPieceCells)) {
            const float x0 = static_cast<float>(rect.col) * cell_,
                        x1 = static_cast<float>(rect.col + rect.cols) * cell_;
            // A rectangle's first row is its far edge, so z1 comes from it and z0 from the last.
            // With 10 rows and 2 m cells, a rectangle at row 2 that is 3 rows deep spans z from 10
            // to 16.
            const float z1 = static_cast<float>(d - rect.row) * cell_,
                        z0 = static_cast<float>(d - rect.row - rect.rows) * cell_;
            // The slab hangs below the floor's level so that its top face is the level walked on.
            // The topmost slab has no floor of its own and is counted to the last one.
            out_.boxes.push_back({{(x0 + x1) / 2, top - M::slabThickness / 2, (z0 + z1) / 2},
                                  {x1 - x0, M::slabThickness, z1 - z0},
                                  static_cast<Surface>(rect.label),
                                  std::min(b, floors() - 1)});
        }
    }

    // The span from a to b is in world metres along the wall, while yLow and yHigh are measured
    // from the floor's own level.
    void Add(int floor, bool alongX, int line, float a, float b, float yLow, float yHigh, Surface s) {
        lines_[{floor, alongX, line, yLow, yHigh, s}].push_back({a, b});
    }

    void WallsOf(int f) {
        const float half = cell_ / 2, post = M::wallThickness / 2;
        for (int r = 0; r < level_.depth; ++r)
            for (int c = 0; c < level_.width; ++c) {
                const Cell cell = level_.At(f, c, r);
                const float x = X(c), z = Z(r);
                if (cell == Cell::Wall) {
                    // A wall reaches to the cell's edge where a neighbour continues it, and
                    // otherwise only half a wall thickness past the centre. At a corner the two
                    // runs thus overlap in a square post and leave no notch.
                    const bool e = IsWallish(level_.At(f, c + 1, r)), west = IsWallish(level_.At(f, c - 1, r));
                    const bool n = IsWallish(level_.At(f, c, r - 1)), s = IsWallish(level_.At(f, c, r + 1));
                    // The last condition gives a wall cell with no neighbours a single post, which
                    // would otherwise draw nothing.
                    if (e || west || !(n || s))
                        Add(f, true, r, x - (west ? half : post), x + (e ? half : post), 0, ceiling_, Surface::Wall);
                    if (n || s)
                        Add(f, false, c, z - (s ? half : post), z + (n ? half : post), 0, ceiling_, Surface::Wall);
                } else if (cell == Cell::Door) {
                    // Relies on a wall, door or window cell beside the door; without one the
                    // optional is empty and must not be dereferenced. The same holds for windows
                    // below.
                    const bool alongX = *OpeningRunsAlongX(level_, f, c, r);
                    const float mid = alongX ? x : z, open = M::doorWidth / 2;
                    const int li = alongX ? r : c;
                    // A doorway is two side pieces and a lintel, with the opening left free up to
                    // the door height. If a cell were 2 m and a doorway 1 m wide, each side piece
                    // would be 0.5 m.
                    Add(f, alongX, li, mid - half, mid - open, 0, ceiling_, Surface::Wall);
                    Add(f, alongX, li, mid + open, mid + half, 0, ceiling_, Surface::Wall);
                    Add(f, alongX, li, mid - open, mid + open, M::doorHeight, ceiling_, Surface::Wall);
                    out_.doors.push_back({f, c, r, level_.CellCenter(f, c, r), alongX});
                } else if (cell == Cell::Window) {
                    const bool alongX = *OpeningRunsAlongX(level_, f, c, r);
                    const float mid = alongX ? x : z;
                    const int li = alongX ? r : c;
                    Add(f, alongX, li, mid - half, mid + half, 0, M::sillHeight, Surface::Wall);
                    Add(f, alongX, li, mid - half, mid + half, M::windowTop, ceiling_, Surface::Wall);
                    // A breakable pane is kept out of lines_, so it is never merged with the next
                    // window and each cell has a pane of its own. Fixed glass goes through lines_
                    // and can merge.
                    if (breakable_.count({f, c, r})) {
                        const float h = M::windowTop - M::sillHeight;
                        Vec3 size = alongX ? Vec3{cell_, h, M::glassThickness} : Vec3{M::glassThickness, h, cell_};
                        out_.breakablePanes.push_back(
                            {f, c, r, {x, level_.FloorY(f) + M::sillHeight + h / 2, z}, size});
                    } else {
                        Add(f, alongX, li, mid - half, mid + half, M::sillHeight, M::windowTop, Surface::Glass);
                    }
                }
            }
    }

    void EmitLine(const LineKey& key, const std::vector<Span>& spans) {
        const float thick = key.surface == Surface::Glass ? M::glassThickness : M::wallThickness;
        const float y = level_.FloorY(key.floor) + (key.yLow + key.yHigh) / 2, h = key.yHigh - key.yLow;
        for (const Span& s : MergeSpans(spans)) {
            const float len = s.b - s.a;
            // The wall thickness in the limit lets a wall between two corner posts seven cells
            // apart, which sticks out half a thickness at each end, stay in one piece. Longer runs
            // are cut evenly: at 2 m cells a 20 m run becomes two pieces of 10 m.
            const int pieces = std::max(1, static_cast<int>(std::ceil(len / (kPieceCells * cell_ + M::wallThickness))));
            const float piece = len / static_cast<float>(pieces);
            for (int i = 0; i < pieces; ++i)
                EmitPiece(key, s.a + piece * (static_cast<float>(i) + 0.5f), piece, y, h, thick);
        }
    }

    void EmitPiece(const LineKey& key, float mid, float len, float y, float h, float thick) {
        GeoBox box;
        box.surface = key.surface;
        box.floor = key.floor;
        // The line is a row for walls along x and a column for walls along z, so it gives the
        // coordinate across the wall in each case.
        if (key.alongX) {
            box.center = {mid, y, Z(key.line)};
            box.size = {len, h, thick};
        } else {
            box.center = {X(key.line), y, mid};
            box.size = {thick, h, len};
        }
        out_.boxes.push_back(box);
    }

    // Each straight run of one stair character is a flight; runs side by side with the
    // same extent make one wider flight.
    void StairsOf(int f) {
        struct Run {
            Cell cell;
            int from, to;  // along the rise: first and last cell index
            int lateral;
        };
        std::vector<Run> runs;
        for (int r = 0; r < level_.depth; ++r)
            for (int c = 0; c < level_.width; ++c) {
                const Cell cell = level_.At(f, c, r);
                int dc, dr;
                StairStep(cell, dc, dr);
                // Only the lowest cell of a run begins one; a cell with the same character one
                // step down belongs to a run that is counted from there.
                if (!IsStair(cell) || level_.At(f, c - dc, r - dr) == cell) continue;
                int len = 1;
                while (level_.At(f, c + dc * len, r + dr * len) == cell) ++len;
                const bool alongCols = dc != 0;
                const int start = alongCols ? c : r, lateral = alongCols ? r : c;
                const int step = alongCols ? dc : dr;
                // Runs to the north and west climb towards smaller indices, so the ends are put in
                // order: a `^` run of three cells from row 5 gives 3 to 5.
                runs.push_back({cell, std::min(start, start + step * (len - 1)),
                                std::max(start, start + step * (len - 1)), lateral});
            }
        // Sorting puts runs of the same direction and extent side by side, ordered across their
        // width, which the grouping below depends on. Runs at 2, 3 and 5 become one flight over 2
        // and 3 and another at 5.
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
            return std::tie(a.cell, a.from, a.to, a.lateral) < std::tie(b.cell, b.from, b.to, b.lateral);
        });
        for (size_t i = 0; i < runs.size();) {
            size_t j = i + 1;
            while (j < runs.size() && runs[j].cell == runs[i].cell && runs[j].from == runs[i].from &&
                   runs[j].to == runs[i].to && runs[j].lateral == runs[j - 1].lateral + 1)
                ++j;
            Flight(f, runs[i].cell, runs[i].from, runs[i].to, runs[i].lateral, runs[j - 1].lateral);
            i = j;
        }
    }

    void Flight(int f, Cell cell, int from, int to, int lat0, int lat1) {
        int dc, dr;
        StairStep(cell, dc, dr);
        const bool alongX = dc != 0;
        // World coordinates of the run (along the rise) and of its width.
        float a0, a1, w0, w1;
        if (alongX) {
            a0 = static_cast<float>(from) * cell_;
            a1 = static_cast<float>(to + 1) * cell_;
            // The higher row index has the lower z, so the low edge of the width comes from lat1
            // here, and the low end of the run from `to` in the other branch.
            w0 = Z(lat1) - cell_ / 2;
            w1 = Z(lat0) + cell_ / 2;
        } else {
            a0 = Z(to) - cell_ / 2;
            a1 = Z(from) + cell_ / 2;
            w0 = static_cast<float>(lat0) * cell_;
            w1 = static_cast<float>(lat1 + 1) * cell_;
        }
        const bool rising = alongX ? dc > 0 : dr < 0;  // towards +x or +z
        // The small subtraction keeps rounding from adding a step when the height divides evenly:
        // 15.00001 gives 15 steps, not 16.
        const int steps = static_cast<int>(std::ceil(level_.floorHeight / M::maxStepRise - 1e-4f));
        const float rise = level_.floorHeight / static_cast<float>(steps);
        const float depth = (a1 - a0) / static_cast<float>(steps);
        const float base = level_.FloorY(f);
        for (int i = 0; i < steps; ++i) {
            // Each step is a solid block from the floor up to its own top, and the last top is
            // level with the next floor.
            const float top = rise * static_cast<float>(i + 1);
            // Steps are laid from the low end of the flight, which is a1 when it rises towards -x
            // or -z.
            const float s0 = rising ? a0 + depth * static_cast<float>(i) : a1 - depth * static_cast<float>(i + 1);
            const float along = s0 + depth / 2, across = (w0 + w1) / 2;
            GeoBox box;
            box.surface = Surface::Stair;
            box.floor = f;
            box.center = alongX ? Vec3{along, base + top / 2, across} : Vec3{across, base + top / 2, along};
            box.size = alongX ? Vec3{depth, top, w1 - w0} : Vec3{w1 - w0, top, depth};
            out_.boxes.push_back(box);
        }
    }

    // Lights under the ceiling of each room: open cells joined without passing a wall,
    // door or window.
    void LightsOf(int f) {
        const int w = level_.width, d = level_.depth;
        std::vector<bool> seen(static_cast<size_t>(w * d), false);
        for (int r = 0; r < d; ++r)
            for (int c = 0; c < w; ++c) {
                if (seen[static_cast<size_t>(r * w + c)] || !IsWalkable(level_.At(f, c, r))) continue;
                std::vector<std::pair<int, int>> room{{c, r}}, stack{{c, r}};
                // Cells are marked when they are pushed, not when they are popped, so none enters
                // the room twice.
                seen[static_cast<size_t>(r * w + c)] = true;
                while (!stack.empty()) {
                    auto [cc, rr] = stack.back();
                    stack.pop_back();
                    const int dcs[] = {1, -1, 0, 0}, drs[] = {0, 0, 1, -1};
                    // Only the four side neighbours join, so areas that touch just at a corner are
                    // separate rooms with lights of their own.
                    for (int k = 0; k < 4; ++k) {
                        const int nc = cc + dcs[k], nr = rr + drs[k];
                        // Inside must be tested first, as the index into seen is valid only for a
                        // cell of the grid.
                        if (!level_.Inside(nc, nr) || seen[static_cast<size_t>(nr * w + nc)] ||
                            !IsWalkable(level_.At(f, nc, nr)))
                            continue;
                        seen[static_cast<size_t>(nr * w + nc)] = true;
                        room.push_back({nc, nr});
                        stack.push_back({nc, nr});
                    }
                }
                RoomLight(f, room);
            }
    }

    // Rooms get a light per seven cells along their longer side, each over the room's
    // own cell nearest its spot, so an L-shaped room keeps its lights inside.
    void RoomLight(int f, const std::vector<std::pair<int, int>>& room) {
        float sc = 0, sr = 0;
        int c0 = room[0].first, c1 = c0, r0 = room[0].second, r1 = r0;
        for (auto [c, r] : room) {
            sc += static_cast<float>(c);
            sr += static_cast<float>(r);
            c0 = std::min(c0, c), c1 = std::max(c1, c), r0 = std::min(r0, r), r1 = std::max(r1, r);
        }
        sc /= static_cast<float>(room.size());
        sr /= static_cast<float>(room.size());
        const int cols = c1 - c0 + 1, rows = r1 - r0 + 1;
        // Rounds to the nearest count but gives at least one: a longer side of 3 or 10 cells gets
        // one light, 11 cells get two.
        const int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(cols, rows)) / 7.0f)));
        const float span =
            std::hypot(static_cast<float>(cols), static_cast<float>(rows)) * cell_ / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            // Lights sit in the middle of equal parts of the longer side. The half cell is taken
            // off because whole indices are cell centres: 14 columns from column 0 with two lights
            // aim at columns 3 and 10. Across the room the aim is the mean of its cells.
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            float tc = sc, tr = sr;
            if (cols >= rows)
                tc = static_cast<float>(c0) - 0.5f + t * static_cast<float>(cols);
            else
                tr = static_cast<float>(r0) - 0.5f + t * static_cast<float>(rows);
            auto best = room[0];
            float bestD = 1e30f;
            for (auto cr : room) {
                const float dc = static_cast<float>(cr.first) - tc, dr = static_cast<float>(cr.second) - tr;
                if (dc * dc + dr * dr < bestD) bestD = dc * dc + dr * dr, best = cr;
            }
            Vec3 p = level_.CellCenter(f, best.first, best.second);
            p.y += ceiling_ - 0.35f;
            // The range grows with the part of the room's diagonal each light has to cover: 14 by
            // 6 cells of 2 m with two lights give a span of about 15.2 m and a range of 11.4 m. It
            // is never below three cells.
            out_.lights.push_back({f, p, std::max(3.0f * cell_, 0.75f * span)});
        }
    }

    void VolumeOf(int f) {
        // The extents start inside out, so the first cell found sets them all, and c1 is still -1
        // when the floor has no cell but Void. Such a floor gets no volume.
        int c0 = level_.width, c1 = -1, r0 = level_.depth, r1 = -1;
        for (int r = 0; r < level_.depth; ++r)
            for (int c = 0; c < level_.width; ++c)
                if (level_.At(f, c, r) != Cell::Void)
                    c0 = std::min(c0, c), c1 = std::max(c1, c), r0 = std::min(r0, r), r1 = std::max(r1, r);
        if (c1 < 0) return;
        const float x0 = static_cast<float>(c0) * cell_, x1 = static_cast<float>(c1 + 1) * cell_;
        // The last row is the near edge, so r1 gives the low z and r0 the high one.
        const float z0 = static_cast<float>(level_.depth - r1 - 1) * cell_,
                    z1 = static_cast<float>(level_.depth - r0) * cell_;
        // Kept a little inside the floor-to-floor height so that standing on one floor
        // never touches the volume of the next.
        constexpr float kGap = 0.05f;
        // With floors 3 m apart, floor 0 spans 0.05 to 2.95 and floor 1 spans 3.05 to 5.95.
        const float y0 = level_.FloorY(f) + kGap, y1 = level_.FloorY(f) + level_.floorHeight - kGap;
        out_.floorVolumes.push_back({f, {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2}, {x1 - x0, y1 - y0, z1 - z0}});
    }

    const LevelData& level_;
    const float cell_, ceiling_;
    std::set<std::tuple<int, int, int>> breakable_;
    std::map<LineKey, std::vector<Span>> lines_;
    LevelGeometry out_;
};

}  // namespace

LevelGeometry BuildLevelGeometry(const LevelData& level) { return Builder(level).Run(); }

}  // namespace qh
