/*
 * Works out which lamps light which cells and gives the renderers that do not move their lists of
 * lamps. The LampReach constructor floods outward from each lamp into a table of its own;
 * afterwards the tables are just read. LimitLightsToReach builds that object, takes the world box
 * of a renderer, asks LampsOver which lamps touch it, and turns the lamp indices into Light
 * pointers. Rows run against z, so row 0 has the greatest z, which matters wherever cells and
 * world positions meet.
 */
#include "content/level/LampReach.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace qh {

// Level and lamps are kept by reference, so both must outlive this object and stay unchanged: the
// tables are not flooded again.
LampReach::LampReach(const LevelData& level, const std::vector<LightSpot>& lamps)
    : level_(level), lamps_(lamps), reach_(lamps.size()) {
    for (size_t i = 0; i < lamps.size(); ++i) Flood(i);
}

// Floor, then row, then column: with 10 columns and 8 rows, floor 1, column 3, row 2 is (8 + 2) *
// 10 + 3 = 103. The range is not checked here; callers do that first.
size_t LampReach::Index(int floor, int col, int row) const {
    return static_cast<size_t>((floor * level_.depth + row) * level_.width + col);
}

bool LampReach::Reaches(size_t lamp, int floor, int col, int row) const {
    if (floor < 0 || floor >= static_cast<int>(level_.floors.size()) || !level_.Inside(col, row)) return false;
    return reach_[lamp][Index(floor, col, row)] != 0;
}

// Open air: floors, stairs, doorways, windows, and the well over a flight.
bool LampReach::Passes(int floor, int col, int row) const {
    const Cell c = level_.At(floor, col, row);
    if (IsWalkable(c) || c == Cell::Door || c == Cell::Window) return true;
    // A void is air if a stair lies one floor below, or two below with a void between; other voids
    // stop the light.
    if (c != Cell::Void || !level_.Inside(col, row)) return false;
    const Cell below = level_.At(floor - 1, col, row);
    return IsStair(below) || (below == Cell::Void && IsStair(level_.At(floor - 2, col, row)));
}

// No slab between floor `lower` and the one above: over a stair, or in a well.
bool LampReach::OpenBetween(int lower, int col, int row) const {
    const Cell c = level_.At(lower, col, row);
    return IsStair(c) || (c == Cell::Void && level_.At(lower + 1, col, row) == Cell::Void);
}

float LampReach::DistanceTo(const LightSpot& lamp, int floor, int col, int row) const {
    const float s = level_.cellSize, x0 = static_cast<float>(col) * s,
                z0 = static_cast<float>(level_.depth - 1 - row) * s, y0 = level_.FloorY(floor);
    // The nearest point of the cell's box counts, so a lamp inside the box is at distance 0 and a
    // cell partly in range is taken.
    const Vec3 low{x0, y0, z0}, high{x0 + s, y0 + level_.floorHeight, z0 + s};
    return glm::length(glm::clamp(lamp.position, low, high) - lamp.position);
}

void LampReach::Flood(size_t lamp) {
    const LightSpot& spot = lamps_[lamp];
    const int floors = static_cast<int>(level_.floors.size()), w = level_.width, d = level_.depth;
    std::vector<std::uint8_t>& reached = reach_[lamp];
    reached.assign(static_cast<size_t>(floors * w * d), 0);
    int col, row;
    level_.CellOf(spot.position, col, row);
    // A lamp outside the grid keeps an all-zero table, so LampsOver does not list it.
    if (spot.floor < 0 || spot.floor >= floors || !level_.Inside(col, row)) return;
    struct At {
        int floor, col, row;
    };
    std::vector<At> stack{{spot.floor, col, row}}, edge;
    reached[Index(spot.floor, col, row)] = 1;
    const auto visit = [&](int f, int c, int r) {
        if (f < 0 || f >= floors || !level_.Inside(c, r) || reached[Index(f, c, r)]) return;
        if (DistanceTo(spot, f, c, r) >= spot.range) return;
        if (!Passes(f, c, r)) return;
        // Marked when pushed, so a cell does not enter the stack twice.
        reached[Index(f, c, r)] = 1;
        stack.push_back({f, c, r});
    };
    std::vector<At> open;
    while (!stack.empty()) {
        const At a = stack.back();
        stack.pop_back();
        open.push_back(a);
        visit(a.floor, a.col + 1, a.row);
        visit(a.floor, a.col - 1, a.row);
        visit(a.floor, a.col, a.row + 1);
        visit(a.floor, a.col, a.row - 1);
        // OpenBetween takes the lower of the two floors, hence floor - 1 on the way down.
        if (OpenBetween(a.floor, a.col, a.row)) visit(a.floor + 1, a.col, a.row);
        if (OpenBetween(a.floor - 1, a.col, a.row)) visit(a.floor - 1, a.col, a.row);
    }
    // The walls round what it lights, corners too: their faces on this side catch its light.
    for (const At& a : open)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                // These cells are marked after the flood and not put on the stack, so light does
                // not travel on through them.
                const int c = a.col + dc, r = a.row + dr;
                if (level_.Inside(c, r) && !Passes(a.floor, c, r)) reached[Index(a.floor, c, r)] = 1;
            }
}

void LampReach::LampsOver(Vec3 low, Vec3 high, std::vector<size_t>& out) const {
    out.clear();
    // A hair inside, so a box lying flush on a cell border does not count the next cell;
    // but a slab's top, flush with the floor above it, is that floor's.
    constexpr float kInset = 0.01f;
    low += kInset;
    high -= Vec3{kInset, -kInset, kInset};
    const int floors = static_cast<int>(level_.floors.size());
    const int f0 = std::max(0, static_cast<int>(std::floor(low.y / level_.floorHeight)));
    const int f1 = std::min(floors - 1, static_cast<int>(std::floor(high.y / level_.floorHeight)));
    int c0, r0, c1, r1;
    // The corner with the high z gives the lowest row, and the one with the low z the highest.
    level_.CellOf({low.x, 0.0f, high.z}, c0, r0);
    level_.CellOf({high.x, 0.0f, low.z}, c1, r1);
    c0 = std::max(c0, 0), r0 = std::max(r0, 0), c1 = std::min(c1, level_.width - 1), r1 = std::min(r1, level_.depth - 1);
    for (size_t lamp = 0; lamp < lamps_.size(); ++lamp) {
        const LightSpot& s = lamps_[lamp];
        // Measured to the box itself, since a small piece can lie out of range in a cell that is
        // partly within it.
        if (glm::length(glm::clamp(s.position, low, high) - s.position) >= s.range) continue;
        bool any = false;
        for (int f = f0; f <= f1 && !any; ++f)
            for (int r = r0; r <= r1 && !any; ++r)
                for (int c = c0; c <= c1 && !any; ++c) any = reach_[lamp][Index(f, c, r)] != 0;
        if (any) out.push_back(lamp);
    }
}

namespace {

bool Moves(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Rigidbody>()) return true;
    return false;
}

}  // namespace

void LimitLightsToReach(World& world, const LevelData& level, const std::vector<LightSpot>& spots,
                        const std::vector<const Light*>& lamps) {
    // Indices into `spots` are used on `lamps` below, so the two lists must match one for one.
    const LampReach reach(level, spots);
    std::vector<size_t> over;
    for (MeshRenderer* r : world.FindComponents<MeshRenderer>()) {
        if (r->emissive || r->castsNoLight || Moves(r->gameObject())) continue;
        const Mat4& m = r->placement().model;
        // Half the height before scaling: a capsule is two units tall, the other shapes one.
        const float tall = r->primitive == Primitive::Capsule ? 1.0f : 0.5f;
        Vec3 low{1e30f}, high{-1e30f};
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` pick the signs: 5 is +x, -y, +z. Using all eight corners
            // keeps the box right for a turned piece.
            const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? tall : -tall, corner & 4 ? 0.5f : -0.5f};
            const Vec3 p = Vec3(m * Vec4(local, 1.0f));
            low = glm::min(low, p), high = glm::max(high, p);
        }
        reach.LampsOver(low, high, over);
        r->limitsLights = true;
        r->allowedLights.clear();
        for (size_t i : over) r->allowedLights.push_back(lamps[i]);
    }
}

}  // namespace qh
