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
        return static_cast<int>(std::clamp(std::floor(v / kCellSize), 0.0f, static_cast<float>(count - 1)));
    };
    return {cell(x0 - 1.0f, cellsX_), cell(y0 - 1.0f, cellsY_), cell(x1 + 1.0f, cellsX_), cell(y1 + 1.0f, cellsY_)};
}

// Joins the earliest group of the same kind that is drawn no earlier than everything the
// triangle overlaps; failing that, starts a group right after the last of those.
std::uint32_t UiDrawOrder::Place(UiRunKind kind, const CellBox& cells) {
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
        for (std::size_t p = at; p < order_.size(); ++p) position_[order_[p]] = static_cast<std::uint32_t>(p);
    }
    for (int y = cells.y0; y <= cells.y1; ++y)
        for (int x = cells.x0; x <= cells.x1; ++x) {
            std::uint32_t& g = cellGroup_[static_cast<std::size_t>(y * cellsX_ + x)];
            if (g == kNoGroup || position_[g] < position_[id]) g = id;
        }
    return id;
}

void UiDrawOrder::Plan(const UiDrawList& list, int screenWidth, int screenHeight) {
    cellsX_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenWidth) / kCellSize)));
    cellsY_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenHeight) / kCellSize)));
    cellGroup_.assign(static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_), kNoGroup);
    groups_.clear();
    order_.clear();
    position_.clear();
    triangleGroup_.clear();
    triangleFirst_.clear();
    const auto indexCount = static_cast<std::uint32_t>(list.indices.size());
    for (const UiBatch& b : list.batches) {
        if (b.firstIndex >= indexCount) continue;
        const std::uint32_t end = b.firstIndex + std::min(b.indexCount, indexCount - b.firstIndex);
        for (std::uint32_t i = b.firstIndex; i + 3 <= end; i += 3) {
            UiRunKind kind = UiRunKind::Text;
            if (b.texture != UiTexture::Font) {
                bool opaque = true;
                for (std::uint32_t k = 0; k < 3; ++k) {
                    const std::uint32_t v = list.indices[i + k];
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
    std::uint32_t at = 0;
    for (std::uint32_t id : order_) {
        groups_[id].writeAt = at;
        runs_.push_back({groups_[id].kind, at, groups_[id].indexCount});
        at += groups_[id].indexCount;
    }
    indices_.resize(at);
    for (std::size_t t = 0; t < triangleGroup_.size(); ++t) {
        std::uint32_t& w = groups_[triangleGroup_[t]].writeAt;
        std::copy_n(list.indices.begin() + triangleFirst_[t], 3, indices_.begin() + w);
        w += 3;
    }
}

}  // namespace qh
