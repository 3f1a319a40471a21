#pragma once
// Triangle soups made of boxes, for navmesh tests and the navmesh build benchmark.
#include <vector>

#include "platform/core/Math.h"

namespace qh::testgeo {

inline void AddBox(std::vector<Vec3>& tris, Vec3 min, Vec3 max) {
    const Vec3 c[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, min.y, max.z}, {min.x, min.y, max.z},
                       {min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}};
    const int faces[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1}, {2, 6, 7, 3}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    for (const auto& f : faces) {
        for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]}) tris.push_back(c[i]);
    }
}

// Steps of `rise` climbing along +z from (x0, y0, z0), `width` wide in x.
inline void AddStair(std::vector<Vec3>& tris, float x0, float y0, float z0, int steps, float rise, float tread,
                     float width) {
    for (int k = 1; k <= steps; ++k)
        AddBox(tris, {x0, y0, z0 + tread * (k - 1)}, {x0 + width, y0 + rise * k, z0 + tread * k});
}

// A slab whose top is at y, with an optional rectangular hole (a stairwell).
inline void AddSlab(std::vector<Vec3>& tris, Vec2 min, Vec2 max, float y, float thickness, Vec2 holeMin = {},
                    Vec2 holeMax = {}) {
    const float b = y - thickness;
    if (holeMax.x <= holeMin.x || holeMax.y <= holeMin.y) {
        AddBox(tris, {min.x, b, min.y}, {max.x, y, max.y});
        return;
    }
    AddBox(tris, {min.x, b, min.y}, {holeMin.x, y, max.y});
    AddBox(tris, {holeMax.x, b, min.y}, {max.x, y, max.y});
    AddBox(tris, {holeMin.x, b, min.y}, {holeMax.x, y, holeMin.y});
    AddBox(tris, {holeMin.x, b, holeMax.y}, {holeMax.x, y, max.y});
}

struct Building {
    int floors = 3;
    float size = 40.0f;  // square footprint, m
    float room = 10.0f;  // rooms on a square grid
    float floorHeight = 3.0f;
    float slab = 0.2f;
    float wall = 0.2f;
    float door = 1.0f;  // openings in every inner wall between rooms, as the game's doorways
    float doorHeight = 2.2f;
    int stairSteps = 10;  // 0.3 m each: one floor
    float stairTread = 0.35f;
    float stairWidth = 1.5f;

    // Where the stair from floor f up to f + 1 starts (it climbs along +z).
    Vec2 StairStart(int f) const { return f % 2 == 0 ? Vec2(2.0f, 3.0f) : Vec2(size - 2.0f - stairWidth, 3.0f); }
    float FloorY(int f) const { return floorHeight * static_cast<float>(f); }

    std::vector<Vec3> Triangles() const {
        std::vector<Vec3> tris;
        const float rise = floorHeight / static_cast<float>(stairSteps);
        const float run = stairTread * static_cast<float>(stairSteps);
        for (int f = 0; f <= floors; ++f) {
            const float y = FloorY(f);
            Vec2 holeMin{}, holeMax{};
            if (f > 0 && f < floors) {
                holeMin = StairStart(f - 1);
                holeMax = holeMin + Vec2(stairWidth, run);
            }
            AddSlab(tris, {0.0f, 0.0f}, {size, size}, y, slab, holeMin, holeMax);  // the last one is the roof
            if (f == floors) break;
            const Vec2 s = StairStart(f);
            AddStair(tris, s.x, y, s.y, stairSteps, rise, stairTread, stairWidth);
            const float top = y + floorHeight - slab;
            for (float line = 0.0f; line <= size + 1e-3f; line += room) {
                const bool outer = line < 1e-3f || line > size - 1e-3f;
                for (float a = 0.0f; a < size - 1e-3f; a += room) {
                    const float mid = a + room * 0.5f;
                    const float h = wall * 0.5f;
                    auto wallX = [&](float from, float to, float y0, float y1) {  // along x at z = line
                        AddBox(tris, {from, y0, line - h}, {to, y1, line + h});
                    };
                    auto wallZ = [&](float from, float to, float y0, float y1) {  // along z at x = line
                        AddBox(tris, {line - h, y0, from}, {line + h, y1, to});
                    };
                    if (outer) {
                        wallX(a, a + room, y, top);
                        wallZ(a, a + room, y, top);
                        continue;
                    }
                    const float d0 = mid - door * 0.5f, d1 = mid + door * 0.5f;
                    wallX(a, d0, y, top);
                    wallX(d1, a + room, y, top);
                    wallX(d0, d1, y + doorHeight, top);
                    wallZ(a, d0, y, top);
                    wallZ(d1, a + room, y, top);
                    wallZ(d0, d1, y + doorHeight, top);
                }
            }
        }
        return tris;
    }
};

}  // namespace qh::testgeo
