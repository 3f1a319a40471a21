/*
 * Plans the order in which a UI draw list's triangles are drawn, so that triangles of one kind end
 * up in long runs. Plan walks the triangles in list order, sorts each into a group through CellsOf
 * and Place, and finally writes the indices out group by group. Overlap is judged on a coarse grid
 * whose cells remember the latest-drawn group touching them, so triangles sharing only a cell
 * count as overlapping, which costs a run but never the picture. A backdrop found by CoversScreen
 * throws away the groups gathered so far.
 */
#include "platform/render/UiDrawOrder.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiDrawList.h"

namespace qh {
namespace {
constexpr float kCellSize = 16.0f;
constexpr std::uint32_t kNoGroup = UINT32_MAX;
}  // namespace

// A pixel is drawn only when its centre lies in the triangle, so a box grown by a pixel
// holds every pixel it can touch, whatever the rasterizer's snapping.
UiDrawOrder::CellBox UiDrawOrder::CellsOf(const UiDrawList& list, std::uint32_t firstIndex) const {
    // The whole grid is the cautious answer for an index past the vertices or a non-finite
    // coordinate: such a triangle overlaps everything placed before it and so cannot move ahead of
    // any of it.
    const CellBox all{0, 0, cellsX_ - 1, cellsY_ - 1};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::uint32_t k = 0; k < 3; ++k) {
        const std::uint32_t v = list.indices[firstIndex + k];
        if (v >= list.vertices.size()) return all;
        const UiVertex& p = list.vertices[v];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return all;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    auto cell = [](float v, int count) {
        // Clamping happens while the value is still a float, so a huge coordinate cannot overflow
        // the int. With 7 columns, -5 gives -1 and lands in cell 0, while 130 gives 8 and lands in
        // cell 6.
        return static_cast<int>(std::clamp(std::floor(v / kCellSize), 0.0f, static_cast<float>(count - 1)));
    };
    return {cell(x0 - 1.0f, cellsX_), cell(y0 - 1.0f, cellsY_), cell(x1 + 1.0f, cellsX_), cell(y1 + 1.0f, cellsY_)};
}

// Joins the earliest group of the same kind that is drawn no earlier than everything the
// triangle overlaps; failing that, starts a group right after the last of those.
std::uint32_t UiDrawOrder::Place(UiRunKind kind, const CellBox& cells) {
    // With draw order [Opaque, Text], an opaque triangle touching only the first group gets from =
    // 1, and the search starting at 0 joins that group. One touching the text gets from = 2, finds
    // no opaque group from place 1 on, and starts a third group at the end.
    std::size_t from = 0;  // one past the last-drawn group the triangle overlaps
    for (int y = cells.y0; y <= cells.y1; ++y)
        for (int x = cells.x0; x <= cells.x1; ++x) {
            const std::uint32_t g = cellGroup_[static_cast<std::size_t>(y * cellsX_ + x)];
            if (g != kNoGroup) from = std::max<std::size_t>(from, position_[g] + std::size_t{1});
        }
    std::uint32_t id = kNoGroup;
    // The group drawn last among the overlapped ones is joined too when it is of this kind.
    for (std::size_t p = from > 0 ? from - 1 : 0; p < order_.size() && id == kNoGroup; ++p)
        if (groups_[order_[p]].kind == kind) id = order_[p];
    if (id == kNoGroup) {
        id = static_cast<std::uint32_t>(groups_.size());
        groups_.push_back({kind, 0, 0});
        position_.push_back(0);
        const std::size_t at = from;
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), id);
        // The insertion pushed every later group back one place, so their positions are
        // renumbered. The grid and the triangles store ids, not places, and stay valid.
        for (std::size_t p = at; p < order_.size(); ++p) position_[order_[p]] = static_cast<std::uint32_t>(p);
    }
    // The chosen group is drawn no earlier than any group found in these cells, so it becomes the
    // latest one in each of them.
    for (int y = cells.y0; y <= cells.y1; ++y)
        for (int x = cells.x0; x <= cells.x1; ++x) {
            std::uint32_t& g = cellGroup_[static_cast<std::size_t>(y * cellsX_ + x)];
            if (g == kNoGroup || position_[g] < position_[id]) g = id;
        }
    return id;
}

void UiDrawOrder::Restart() {
    cellGroup_.assign(static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_), kNoGroup);
    groups_.clear();
    order_.clear();
    position_.clear();
    triangleGroup_.clear();
    triangleFirst_.clear();
}

// Two triangles of one opaque colour that split a rectangle along a diagonal, the rectangle
// holding the whole screen.
bool UiDrawOrder::CoversScreen(const UiDrawList& list, std::uint32_t firstIndex, std::uint32_t end) const {
    if (firstIndex + 6 > end) return false;
    const UiVertex* v[6];
    for (std::uint32_t k = 0; k < 6; ++k) {
        const std::uint32_t i = list.indices[firstIndex + k];
        if (i >= list.vertices.size()) return false;
        v[k] = &list.vertices[i];
        if (v[k]->rgba != v[0]->rgba) return false;
    }
    // A translucent colour would let the earlier triangles show through, so only full alpha can
    // replace them.
    if (v[0]->rgba >> 24 != 0xFF) return false;
    float x0 = v[0]->x, y0 = v[0]->y, x1 = v[0]->x, y1 = v[0]->y;
    for (const UiVertex* p : v) {
        x0 = std::min(x0, p->x);
        y0 = std::min(y0, p->y);
        x1 = std::max(x1, p->x);
        y1 = std::max(y1, p->y);
    }
    if (!(x0 <= 0.0f && y0 <= 0.0f && x1 >= static_cast<float>(width_) && y1 >= static_cast<float>(height_)))
        return false;
    unsigned corners[2] = {0, 0};  // per triangle, a bit for each rectangle corner it uses
    for (int k = 0; k < 6; ++k) {
        // Exact comparison is enough because x1 and y1 were copied from these same vertices. A
        // vertex that is on neither extreme of an axis means the shape is not a plain rectangle.
        const bool right = v[k]->x == x1, bottom = v[k]->y == y1;
        if ((!right && v[k]->x != x0) || (!bottom && v[k]->y != y0)) return false;
        // Bits 0 to 3 stand for top left, top right, bottom left and bottom right. Triangles
        // TL-TR-BR and TL-BR-BL give 0b1011 and 0b1101, which share 0b1001, one diagonal; 0b0110
        // is the other. Sharing a side instead would leave part of the rectangle uncovered.
        corners[k / 3] |= 1u << ((right ? 1u : 0u) | (bottom ? 2u : 0u));
    }
    const unsigned shared = corners[0] & corners[1];
    return __builtin_popcount(corners[0]) == 3 && __builtin_popcount(corners[1]) == 3 &&
           (shared == 0b1001u || shared == 0b0110u);
}

void UiDrawOrder::Plan(const UiDrawList& list, int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    // At least one cell each way keeps the grid and the clamp range from being empty. A height of
    // 1080 gives 67.5, rounded up to 68 rows.
    cellsX_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenWidth) / kCellSize)));
    cellsY_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenHeight) / kCellSize)));
    clears_ = false;
    Restart();
    const auto indexCount = static_cast<std::uint32_t>(list.indices.size());
    for (const UiBatch& b : list.batches) {
        if (b.firstIndex >= indexCount) continue;
        // Comparing against the remaining count avoids overflow in firstIndex + indexCount. One or
        // two indices left over at a batch's end are ignored by the loop.
        const std::uint32_t end = b.firstIndex + std::min(b.indexCount, indexCount - b.firstIndex);
        for (std::uint32_t i = b.firstIndex; i + 3 <= end; i += 3) {
            // Font batches are left out because the atlas, not just the vertex colour, decides how
            // much of them covers.
            if (b.texture != UiTexture::Font && CoversScreen(list, i, end)) {
                clears_ = true;
                clearRgba_ = list.vertices[list.indices[i]].rgba;
                Restart();
                // The backdrop is six indices: this skips its first triangle and the loop's own
                // step skips the second.
                i += 3;
                continue;
            }
            UiRunKind kind = UiRunKind::Text;
            if (b.texture != UiTexture::Font) {
                bool opaque = true;
                for (std::uint32_t k = 0; k < 3; ++k) {
                    const std::uint32_t v = list.indices[i + k];
                    // An index past the vertices counts as not opaque, so the triangle goes to a
                    // blended group.
                    opaque = opaque && v < list.vertices.size() && list.vertices[v].rgba >> 24 == 0xFF;
                }
                kind = opaque ? UiRunKind::Opaque : UiRunKind::Blended;
            }
            const std::uint32_t id = Place(kind, CellsOf(list, i));
            groups_[id].indexCount += 3;
            triangleGroup_.push_back(id);
            triangleFirst_.push_back(i);
        }
    }
    runs_.clear();
    // The clear goes first, as all remaining groups were placed after the backdrop.
    if (clears_) runs_.push_back({UiRunKind::Clear, 0, 0, clearRgba_});
    std::uint32_t at = 0;
    for (std::uint32_t id : order_) {
        // writeAt starts as the group's first output index and then serves as its write cursor.
        // Groups of 6 and 3 indices start at 0 and 6, for 9 in total.
        groups_[id].writeAt = at;
        runs_.push_back({groups_[id].kind, at, groups_[id].indexCount});
        at += groups_[id].indexCount;
    }
    indices_.resize(at);
    // Triangles are copied in list order, so those that overlap within one group still paint in
    // their original order.
    for (std::size_t t = 0; t < triangleGroup_.size(); ++t) {
        std::uint32_t& w = groups_[triangleGroup_[t]].writeAt;
        std::copy_n(list.indices.begin() + triangleFirst_[t], 3, indices_.begin() + w);
        w += 3;
    }
}

}  // namespace qh
