#pragma once
#include <cstdint>
#include <vector>

namespace qh {

struct UiDrawList;

// What a run of UI triangles needs from the pipeline: opaque solid shapes are drawn without
// blending, translucent ones blended, and only text samples a texture. An opaque quad over
// the whole screen is a clear of the colour buffer instead, and hides everything before it.
enum class UiRunKind : std::uint8_t { Opaque, Blended, Text, Clear };

struct UiRun {
    UiRunKind kind;
    std::uint32_t firstIndex, indexCount;  // into UiDrawOrder::indices()
    std::uint32_t rgba = 0;                // the colour of a Clear, 0xAABBGGRR
};

// Regroups a draw list's triangles into as few runs of one kind as painter's order allows:
// a triangle may move ahead of later-listed ones only when their screen areas cannot share
// a pixel, so the picture stays the same while the rasterizer sees a handful of draws
// instead of one per widget.
class UiDrawOrder {
public:
    // The screen size only sets the overlap grid's extent; anything outside it is clamped
    // to the border cells, which keeps the answer right for any size.
    void Plan(const UiDrawList& list, int screenWidth, int screenHeight);

    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiRun>& runs() const { return runs_; }

private:
    struct Group {
        UiRunKind kind;
        std::uint32_t indexCount, writeAt;
    };
    struct CellBox {
        int x0, y0, x1, y1;
    };
    void Restart();
    CellBox CellsOf(const UiDrawList& list, std::uint32_t firstIndex) const;
    bool CoversScreen(const UiDrawList& list, std::uint32_t firstIndex, std::uint32_t end) const;
    std::uint32_t Place(UiRunKind kind, const CellBox& cells);

    int width_ = 0, height_ = 0, cellsX_ = 0, cellsY_ = 0;
    bool clears_ = false;
    std::uint32_t clearRgba_ = 0;
    std::vector<std::uint32_t> cellGroup_;  // per grid cell, the latest-drawn group that touches it
    std::vector<Group> groups_;             // by id, in creation order
    std::vector<std::uint32_t> order_;      // group ids in draw order
    std::vector<std::uint32_t> position_;   // by id, the place in order_
    std::vector<std::uint32_t> triangleGroup_, triangleFirst_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiRun> runs_;
};

}  // namespace qh
