#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshSettings.h"

class dtNavMesh;

namespace qh {

// A tiled navigation mesh built from world-space triangles (three vertices each), with the
// connected islands of its polygons so reachability is a constant-time question.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null (with *error set) when the geometry holds no walkable surface.
    static std::unique_ptr<NavMesh> Build(const std::vector<Vec3>& triangles, const NavMeshSettings& settings,
                                          std::string* error = nullptr);

    dtNavMesh& detour() const { return *mesh_; }
    const NavMeshSettings& settings() const { return settings_; }
    int polygonCount() const;
    // Polygons that share an island are connected by walkable paths; -1 for a bad reference.
    int IslandOf(std::uint64_t polyRef) const;

private:
    friend class NavMeshCache;
    NavMesh() = default;
    void FindIslands();

    dtNavMesh* mesh_ = nullptr;
    NavMeshSettings settings_;
    std::vector<int> islands_;     // per polygon, tiles one after another
    std::vector<int> tileOffset_;  // first polygon of each tile in islands_
};

}  // namespace qh
