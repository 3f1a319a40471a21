/*
 * Keeps every box as a world-to-local matrix and lists its index in each 4 m grid cell that its
 * world bounds touch. A query reads only the cell of its first nudged corner, then tests the four
 * corners against the boxes listed there. The lists hold indices into the box array, so both are
 * cleared together.
 */
#include "platform/render/BoxOccluders.h"

#include <cmath>

namespace qh {
namespace {

// Corners are pushed 2 mm out of their face and may lie half a millimetre outside a box: a
// face resting on a box is inside it, one flush with its outer side is not.
constexpr float kCell = 4.0f, kNudge = 0.002f, kSlack = 0.0005f;

// Floor, not a bare cast: -0.5 m belongs to cell -1, while truncation would put it in cell 0.
int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }

}  // namespace

long long BoxOccluders::CellKey(int x, int y, int z) {
    // 21 bits per axis; the mask turns -1 into 0x1fffff. Cells 2^21 apart share a key, which only
    // adds candidates, since Covers still tests the geometry.
    return (static_cast<long long>(x & 0x1fffff) << 42) | (static_cast<long long>(y & 0x1fffff) << 21) |
           static_cast<long long>(z & 0x1fffff);
}

void BoxOccluders::Clear() {
    boxes_.clear();
    cells_.clear();
}

void BoxOccluders::Add(const Mat4& model, int layer, const void* owner) {
    const Vec3 scale{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
    // A flat box has no inverse, and the slack below divides by the scale.
    if (scale.x < 1e-6f || scale.y < 1e-6f || scale.z < 1e-6f) return;
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back({glm::inverse(model), Vec3(kSlack) / scale, layer, owner});
    Vec3 low(1e30f), high(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const Vec3 at = Vec3(model * Vec4(corner, 1.0f));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    for (int x = CellOf(low.x); x <= CellOf(high.x); ++x)
        for (int y = CellOf(low.y); y <= CellOf(high.y); ++y)
            for (int z = CellOf(low.z); z <= CellOf(high.z); ++z) cells_[CellKey(x, y, z)].push_back(index);
}

bool BoxOccluders::Covers(int layer, const void* owner, const Vec3 (&corners)[4], Vec3 normal) const {
    const Vec3 first = corners[0] + normal * kNudge;
    const auto cell = cells_.find(CellKey(CellOf(first.x), CellOf(first.y), CellOf(first.z)));
    if (cell == cells_.end()) return false;
    for (int index : cell->second) {
        const Box& b = boxes_[static_cast<size_t>(index)];
        if (b.layer != layer || b.owner == owner) continue;
        bool all = true;
        for (const Vec3& c : corners) {
            const Vec3 local = Vec3(b.toLocal * Vec4(c + normal * kNudge, 1.0f));
            const Vec3 limit = Vec3(0.5f) + b.slack;
            // In local space every box spans -0.5 to 0.5; on an axis scaled to 4 m the slack is
            // 0.0005 / 4 = 0.000125.
            if (std::abs(local.x) > limit.x || std::abs(local.y) > limit.y || std::abs(local.z) > limit.z) {
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

}  // namespace qh
