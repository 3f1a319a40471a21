#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace qh {

// Opaque static boxes, asked whether one of them covers a face: a wall's top under the
// ceiling, a leg's foot on the floor, the end of a wall butting into another. Such faces are
// never seen and need not be drawn.
class BoxOccluders {
public:
    void Clear();
    void Add(const Mat4& model, int layer, const void* owner);
    // True when one box on the layer, other than the owner's, holds all four corners of the
    // face nudged outwards: a box is convex, so it then holds the whole face.
    bool Covers(int layer, const void* owner, const Vec3 (&corners)[4], Vec3 normal) const;

private:
    struct Box {
        Mat4 toLocal;
        Vec3 slack;  // the tolerance in local units, per axis
        int layer;
        const void* owner;
    };
    static long long CellKey(int x, int y, int z);
    std::vector<Box> boxes_;
    std::unordered_map<long long, std::vector<int>> cells_;
};

}  // namespace qh
