#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

namespace qh {
namespace {

constexpr unsigned short kWalkFlag = 1;  // the default query filter refuses polygons without flags

template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p;
    explicit RecastPtr(T* ptr) : p(ptr) {}
    ~RecastPtr() { Free(p); }
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

void SetError(std::string* error, const char* what) {
    if (error) *error = what;
}

// Floors count whichever way their triangles wind: collider meshes are not consistent
// about it, and a downward-facing ceiling is topped by the slab's own floor anyway.
std::vector<unsigned char> WalkableAreas(const std::vector<Vec3>& triangles, float maxSlopeDegrees) {
    const float minUp = std::cos(glm::radians(maxSlopeDegrees)) - 1e-4f;
    std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const Vec3& a = triangles[3 * t];
        Vec3 n = glm::cross(triangles[3 * t + 1] - a, triangles[3 * t + 2] - a);
        float len = glm::length(n);
        if (len > 1e-12f && std::fabs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

}  // namespace

NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

int NavMesh::polygonCount() const { return static_cast<int>(islands_.size()); }

int NavMesh::IslandOf(std::uint64_t polyRef) const {
    if (!polyRef || !mesh_->isValidPolyRef(static_cast<dtPolyRef>(polyRef))) return -1;
    unsigned salt, tile, poly;
    mesh_->decodePolyId(static_cast<dtPolyRef>(polyRef), salt, tile, poly);
    return poly < islands_.size() ? islands_[poly] : -1;
}

void NavMesh::FindIslands() {
    const dtNavMesh& nav = *mesh_;
    const dtMeshTile* tile = nav.getTile(0);
    const int count = tile && tile->header ? tile->header->polyCount : 0;
    islands_.assign(count, -1);
    std::vector<int> stack;
    int island = 0;
    for (int start = 0; start < count; ++start) {
        if (islands_[start] >= 0) continue;
        islands_[start] = island;
        stack.push_back(start);
        while (!stack.empty()) {
            const dtPoly& poly = tile->polys[stack.back()];
            stack.pop_back();
            for (unsigned l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                unsigned salt, t, p;
                nav.decodePolyId(tile->links[l].ref, salt, t, p);
                if (p < islands_.size() && islands_[p] < 0) {
                    islands_[p] = island;
                    stack.push_back(static_cast<int>(p));
                }
            }
        }
        ++island;
    }
}

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<Vec3>& triangles, const NavMeshSettings& s,
                                        std::string* error) {
    const int triCount = static_cast<int>(triangles.size() / 3);
    if (triCount == 0) {
        SetError(error, "no geometry to build a navmesh from");
        return nullptr;
    }
    const float* verts = &triangles[0].x;
    float bmin[3], bmax[3];
    rcCalcBounds(verts, triCount * 3, bmin, bmax);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch + 1e-4f));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = s.detailSampleMaxError * cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        SetError(error, "navmesh: out of memory for the heightfield");
        return nullptr;
    }
    std::vector<unsigned char> areas = WalkableAreas(triangles, s.agentMaxSlope);
    if (!rcRasterizeTriangles(&ctx, verts, areas.data(), triCount, *solid, cfg.walkableClimb)) {
        SetError(error, "navmesh: rasterizing failed");
        return nullptr;
    }
    // No ledge filter: it also removes every cell of a stair whose treads are narrower
    // than two cells. Erosion by the agent radius keeps agents off real drops.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        SetError(error, "navmesh: building regions failed");
        return nullptr;
    }
    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        SetError(error, "navmesh: tracing contours failed");
        return nullptr;
    }
    RecastPtr<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        SetError(error, "navmesh: building polygons failed");
        return nullptr;
    }
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        SetError(error, "navmesh: building the height detail failed");
        return nullptr;
    }
    if (poly->npolys == 0) {
        SetError(error, "navmesh: the geometry has no walkable surface");
        return nullptr;
    }
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        SetError(error, "navmesh: packing the mesh failed (too many vertices?)");
        return nullptr;
    }
    std::unique_ptr<NavMesh> result(new NavMesh());
    result->settings_ = s;
    result->mesh_ = dtAllocNavMesh();
    if (!result->mesh_ || dtStatusFailed(result->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a mesh that failed to take the tile does not own it
        SetError(error, "navmesh: initialising the mesh failed");
        return nullptr;
    }
    result->FindIslands();
    return result;
}

}  // namespace qh
