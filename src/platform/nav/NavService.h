#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/scene/Service.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace qh {

class NavAgent;
class NavMesh;
class World;

// The scene's navigation: a navmesh built from every static, solid collider that blocks
// navigation when a scene loads, path queries on it, and the crowd that moves NavAgents
// after every Update.
class NavService : public Service {
public:
    explicit NavService(World& world, NavMeshSettings settings = {});
    ~NavService() override;

    void OnSceneLoaded() override;
    void OnSceneUnloading() override;
    void OnAfterUpdate(float dt) override;

    // Rebuilds from the colliders now in the world; false when nothing is walkable.
    bool Rebuild();
    // Builds from world-space triangles, three vertices each.
    bool Build(const std::vector<Vec3>& triangles);
    void Clear();
    bool hasNavMesh() const { return mesh_ != nullptr; }
    // Keeps built navmeshes in this folder and loads them from there on the next build of
    // the same geometry; empty turns it off.
    void SetCacheDirectory(std::string directory) { cacheDirectory_ = std::move(directory); }
    // Folders of navmeshes baked with the build, looked in before the cache and never written.
    void SetBakedDirectories(std::vector<std::string> directories) { bakedDirectories_ = std::move(directories); }
    bool lastBuildLoadedFromCache() const { return fromCache_; }
    const NavMesh* navMesh() const { return mesh_.get(); }
    const NavMeshSettings& settings() const { return settings_; }

    // Nearest point on the navmesh within maxDistance of position.
    bool SamplePosition(Vec3 position, Vec3& out, float maxDistance) const;
    // Corners of the shortest path, from included. False when to cannot be reached from
    // from; corners then hold the part of the way that can be walked (or nothing).
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void AddToCrowd(NavAgent& agent);
    // How far from an agent's position the navmesh is searched when it is placed.
    Vec3 PlacementExtents(const NavAgent& agent) const;
    // Polygon under position (searching a box around it), or 0.
    std::uint64_t FindPoly(Vec3 position, Vec3 halfExtents, Vec3* nearest) const;

    World* world_;
    NavMeshSettings settings_;
    std::unique_ptr<NavMesh> mesh_;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavAgent*> agents_;
    std::string cacheDirectory_;
    std::vector<std::string> bakedDirectories_;
    bool fromCache_ = false;
};

}  // namespace qh
