/*
 * Builds or loads the navmesh, answers queries on it and steps the Detour crowd. Build runs as a
 * chain: clear, try the baked folders, then the cache, then build from the triangles, create the
 * query and the crowd on that mesh and place the registered agents again. mesh_, query_ and crowd_
 * are set and dropped together, so a method tests one of them to know whether it can work. The
 * agent list survives a rebuild; an agent's crowdIndex_ is its slot in the current crowd, or -1
 * while it has none.
 */
#include "platform/nav/NavService.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavSceneGeometry.h"

namespace qh {
namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxAgents = 32;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Large frames are split so that steering never jumps a corner.
constexpr float kMaxCrowdStep = 1.0f / 30.0f;

}  // namespace

NavService::NavService(World& world, NavMeshSettings settings)
    : world_(&world), settings_(settings), filter_(std::make_unique<dtQueryFilter>()) {}

// The agents are not owned and may live on, so their pointer back to the service is cleared before
// it goes.
NavService::~NavService() {
    for (NavAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->service_ = nullptr;
    }
    Clear();
}

void NavService::OnSceneLoaded() { Rebuild(); }

void NavService::OnSceneUnloading() { Clear(); }

// With no triangles the old mesh is dropped too, so agents do not go on walking on geometry that
// is gone.
bool NavService::Rebuild() {
    std::vector<Vec3> triangles;
    CollectNavGeometry(*world_, triangles);
    if (triangles.empty()) {
        Clear();
        return false;
    }
    return Build(triangles);
}

bool NavService::Build(const std::vector<Vec3>& triangles) {
    Clear();
    fromCache_ = false;
    std::string error;
    const NavMeshCache cache(cacheDirectory_);
    // Hashing the triangles is skipped when there is no folder to look in.
    const bool keyed = !cacheDirectory_.empty() || !bakedDirectories_.empty();
    const std::uint64_t key = keyed ? NavMeshCache::KeyOf(triangles, settings_) : 0;
    // The first folder that has the mesh wins. A load error is only logged, then cleared so that
    // it is not logged again for the next folder.
    for (const std::string& dir : bakedDirectories_) {
        mesh_ = NavMeshCache(dir).Load(key, settings_, error);
        if (!error.empty()) Debug::LogWarning(error);
        error.clear();
        if (mesh_) break;
    }
    if (!mesh_ && !cacheDirectory_.empty()) {
        mesh_ = cache.Load(key, settings_, error);
        if (!error.empty()) Debug::LogWarning(error);
    }
    // Also true for a mesh from a baked folder, not just from the cache.
    fromCache_ = mesh_ != nullptr;
    if (!mesh_) {
        mesh_ = NavMesh::Build(triangles, settings_, &error);
        if (!mesh_) {
            Debug::LogWarning(error);
            return false;
        }
        // A failed write costs only the next start its shortcut; the mesh just built is used all
        // the same.
        if (!cacheDirectory_.empty() && !cache.Store(key, *mesh_))
            Debug::LogWarning("navmesh cache: cannot write " + cache.PathOf(key));
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    // The 1.0f is the largest agent radius the crowd is laid out for. If either object fails,
    // Clear drops everything, so no mesh is left without its query and crowd.
    if (!query_ || dtStatusFailed(query_->init(&mesh_->detour(), kQueryNodes)) || !crowd_ ||
        !crowd_->init(kMaxAgents, 1.0f, &mesh_->detour())) {
        Debug::LogError("navmesh: out of memory for queries");
        Clear();
        return false;
    }
    for (NavAgent* a : agents_) {
        AddToCrowd(*a);
        a->Replan();  // polygon references of the old mesh mean nothing now
    }
    return true;
}

// The crowd and the query point into the mesh, so they are freed before it. Both free functions
// accept null, which lets Build call this when nothing has been built yet. Agents stay registered
// and only lose their slots.
void NavService::Clear() {
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    mesh_.reset();
}

// Returns 0 without a mesh or a match, and writes nearest only on success. Detour reads each
// vector as three floats starting at x.
std::uint64_t NavService::FindPoly(Vec3 position, Vec3 halfExtents, Vec3* nearest) const {
    if (!query_) return 0;
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, filter_.get(), &ref, point)) || !ref)
        return 0;
    // Detour's search box is coarse (quantised, and clamped to the tiles), so a polygon
    // well outside it can come back; hold the answer to the box.
    const Vec3 found(point[0], point[1], point[2]);
    const Vec3 off = glm::abs(found - position);
    if (off.x > halfExtents.x || off.y > halfExtents.y || off.z > halfExtents.z) return 0;
    if (nearest) *nearest = found;
    return ref;
}

// A distance of zero or less finds nothing, and out is left alone on failure. With maxDistance 1,
// a point off by (0.9, 0, 0.9) passes the box test but is about 1.27 away and is refused.
bool NavService::SamplePosition(Vec3 position, Vec3& out, float maxDistance) const {
    if (maxDistance <= 0.0f) return false;
    Vec3 nearest;
    if (!FindPoly(position, Vec3(maxDistance), &nearest)) return false;
    // The search box is a cube; the answer must lie within the sphere.
    if (glm::length(nearest - position) > maxDistance) return false;
    out = nearest;
    return true;
}

// Both ends are first snapped to the mesh, within 1 m sideways and an agent's height up or down;
// if either finds no polygon, corners stays empty.
bool NavService::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    const Vec3 extents(1.0f, settings_.agentHeight, 1.0f);
    Vec3 start, end;
    const dtPolyRef startRef = static_cast<dtPolyRef>(FindPoly(from, extents, &start));
    const dtPolyRef endRef = static_cast<dtPolyRef>(FindPoly(to, extents, &end));
    if (!startRef || !endRef) return false;

    // A route of more than kMaxPathPolys polygons is cut off there. Its last polygon is then not
    // the goal's, so the result is false although corners holds the first part.
    dtPolyRef path[kMaxPathPolys];
    int pathCount = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), path, &pathCount, kMaxPathPolys);
    if (dtStatusFailed(status) || pathCount == 0) return false;
    // A partial path ends on the polygon nearest the goal; walk to its closest point.
    Vec3 goal = end;
    if (path[pathCount - 1] != endRef) query_->closestPointOnPoly(path[pathCount - 1], &end.x, &goal.x, nullptr);

    float points[kMaxCorners * 3];
    int count = 0;
    query_->findStraightPath(&start.x, &goal.x, path, pathCount, points, nullptr, nullptr, &count, kMaxCorners);
    corners.reserve(count);
    for (int i = 0; i < count; ++i) corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    return path[pathCount - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
}

// Can be called again for the same agent: it is listed once and keeps a slot it already has.
// Without a crowd it just waits in the list for Build to place it.
void NavService::Register(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    agent.service_ = this;
    if (crowd_ && agent.crowdIndex_ < 0) AddToCrowd(agent);
}

void NavService::Unregister(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    std::erase(agents_, &agent);
}

Vec3 NavService::PlacementExtents(const NavAgent& agent) const {
    const float across = agent.radius * 2.0f + 0.5f;
    return Vec3(across, settings_.agentHeight, across);
}

// An agent that is off the mesh or finds the crowd full keeps crowdIndex_ at -1 and stays listed,
// so the next Build or Register tries again.
void NavService::AddToCrowd(NavAgent& agent) {
    const Vec3 at = agent.transform().position();
    Vec3 onMesh;
    if (!FindPoly(at, PlacementExtents(agent), &onMesh)) {
        Debug::LogWarning("NavAgent on " + agent.gameObject().name + " is not on the navmesh");
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks for neighbours and walls within 6 m
    // and shortens its path within 15 m.
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const int index = crowd_->addAgent(&onMesh.x, &params);
    if (index < 0) {
        Debug::LogWarning("NavAgent on " + agent.gameObject().name + ": too many agents");
        return;
    }
    agent.crowdIndex_ = index;
    agent.OnPlaced(onMesh);
}

void NavService::OnAfterUpdate(float dt) {
    if (!crowd_ || dt <= 0.0f) return;
    // Indexed, with the size read each round, so that a call which changes the list leaves no
    // dangling iterator.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeforeCrowdUpdate();
    // A dt of 0.05 s gives 1.5, so two steps of 0.025 s. The small subtraction keeps a frame of
    // just 1/30 s from becoming two steps through rounding.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxCrowdStep - 1e-4f)));
    for (int s = 0; s < steps; ++s) {
        crowd_->update(dt / static_cast<float>(steps), nullptr);
        for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->CheckArrival();
    }
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterCrowdUpdate(dt);
}

}  // namespace qh
