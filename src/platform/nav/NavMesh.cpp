#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace qh {
namespace {

constexpr unsigned short kWalkFlag = 1;  // the default query filter refuses polygons without flags
// Beyond these the tile grid no longer fits Detour's polygon references.
constexpr float kMaxWidth = 2048.0f;
constexpr float kMaxHeight = 256.0f;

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

// A flat enough triangle is floor whichever way it winds, so no collider has to follow a
// winding rule; the underside of a slab is covered by the slab's own top anyway.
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
    return tile < tileOffset_.size() ? islands_[tileOffset_[tile] + poly] : -1;
}

void NavMesh::FindIslands() {
    const dtNavMesh& nav = *mesh_;
    std::vector<const dtMeshTile*> byIndex(nav.getMaxTiles(), nullptr);
    tileOffset_.assign(nav.getMaxTiles(), 0);
    int count = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        tileOffset_[i] = count;
        if (tile && tile->header) {
            byIndex[i] = tile;
            count += tile->header->polyCount;
        }
    }
    islands_.assign(count, -1);
    std::vector<std::pair<unsigned, unsigned>> stack;  // tile, polygon
    int island = 0;
    for (int ti = 0; ti < nav.getMaxTiles(); ++ti) {
        if (!byIndex[ti]) continue;
        for (int pi = 0; pi < byIndex[ti]->header->polyCount; ++pi) {
            if (islands_[tileOffset_[ti] + pi] >= 0) continue;
            islands_[tileOffset_[ti] + pi] = island;
            stack.emplace_back(ti, pi);
            while (!stack.empty()) {
                const auto [t, p] = stack.back();
                stack.pop_back();
                const dtMeshTile* tile = byIndex[t];
                for (unsigned l = tile->polys[p].firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                    unsigned salt, nt, np;
                    nav.decodePolyId(tile->links[l].ref, salt, nt, np);
                    if (nt >= byIndex.size() || !byIndex[nt]) continue;
                    int& slot = islands_[tileOffset_[nt] + np];
                    if (slot < 0) {
                        slot = island;
                        stack.emplace_back(nt, np);
                    }
                }
            }
            ++island;
        }
    }
}

namespace {

// The monotone region builder starts a sweep at each walkable span with no neighbour of its
// area on its -x side and keeps a row's sweeps in a buffer of max(width, height) entries;
// storeys of small rooms stacked high start more than that and it writes past the buffer.
bool RowsFitTheRegionSweep(const rcCompactHeightfield& chf) {
    const int capacity = std::max(chf.width, chf.height);
    for (int y = 0; y < chf.height; ++y) {
        int sweeps = 0;
        for (int x = 0; x < chf.width; ++x) {
            const rcCompactCell& c = chf.cells[x + y * chf.width];
            for (unsigned i = c.index, end = c.index + c.count; i < end; ++i) {
                if (chf.areas[i] == RC_NULL_AREA) continue;
                const rcCompactSpan& span = chf.spans[i];
                bool continues = false;
                if (x > 0 && rcGetCon(span, 0) != RC_NOT_CONNECTED) {
                    const unsigned left = chf.cells[(x - 1) + y * chf.width].index + rcGetCon(span, 0);
                    continues = chf.areas[left] == chf.areas[i];
                }
                if (!continues) ++sweeps;
            }
        }
        if (sweeps + 1 >= capacity) return false;
    }
    return true;
}

// Recast drops a corner on the tile edge where two regions meet, trusting their polygons to
// close over it; a one-span region (a voxel between a doorway's eroded jamb and the edge) has
// no contour, so dropping the corner pulls its neighbour off the edge and cuts the seam.
void KeepCornersBesideUntracedRegions(rcContourSet& contours) {
    std::vector<bool> traced(RC_CONTOUR_REG_MASK + 1, false);
    for (int c = 0; c < contours.nconts; ++c) traced[contours.conts[c].reg] = true;
    auto untraced = [&](int flags) {
        const int region = flags & RC_CONTOUR_REG_MASK;
        return region != 0 && (region & RC_BORDER_REG) == 0 && !traced[region];
    };
    for (int c = 0; c < contours.nconts; ++c) {
        rcContour& contour = contours.conts[c];
        // A vertex's flags name the region across the edge that leaves it.
        for (int v = 0, prev = contour.nverts - 1; v < contour.nverts; prev = v++) {
            int& flags = contour.verts[v * 4 + 3];
            if ((flags & RC_BORDER_VERTEX) && (untraced(flags) || untraced(contour.verts[prev * 4 + 3])))
                flags &= ~RC_BORDER_VERTEX;
        }
    }
}

struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    const char* error = nullptr;
};

// One tile of the Recast pipeline: voxelise the geometry around the tile (with a border
// so that erosion and region edges match the neighbours), then polygons and detail.
TileData BuildTile(const rcConfig& base, int tx, int ty, const float* verts, const unsigned char* areas, int triCount,
                   const NavMeshSettings& s) {
    TileData out;
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;

    rcContext ctx(false);
    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "navmesh: out of memory for the heightfield";
        return out;
    }
    if (!rcRasterizeTriangles(&ctx, verts, areas, triCount, *solid, cfg.walkableClimb)) {
        out.error = "navmesh: rasterizing failed";
        return out;
    }
    // No ledge filter: it also removes every cell of a stair whose treads are narrower
    // than two cells. Erosion by the agent radius keeps agents off real drops.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // Monotone partitioning is the cheapest; its long thin polygons cost nothing once paths
    // are straightened. Layers cost more than linearly in the tile size.
    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        out.error = "navmesh: building regions failed";
        return out;
    }
    if (!RowsFitTheRegionSweep(*chf)) {
        out.error = "navmesh: too many storeys stacked over one another";
        return out;
    }
    if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "navmesh: building regions failed";
        return out;
    }
    if (chf->spanCount == 0) return out;  // nothing walkable here
    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        out.error = "navmesh: tracing contours failed";
        return out;
    }
    if (contours->nconts == 0) return out;
    KeepCornersBesideUntracedRegions(*contours);
    RecastPtr<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        out.error = "navmesh: building polygons failed";
        return out;
    }
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        out.error = "navmesh: building the height detail failed";
        return out;
    }
    if (poly->npolys == 0) return out;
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
    params.walkableRadius = s.wallClearance;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) out.error = "navmesh: packing a tile failed";
    return out;
}

// Cores this process may run on: hardware_concurrency ignores the affinity mask, so under
// taskset or a container quota it would oversubscribe the few cores there are.
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

unsigned Log2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<Vec3>& triangles, const NavMeshSettings& s,
                                        std::string* error) {
    const int triCount = static_cast<int>(triangles.size() / 3);
    if (triCount == 0) {
        SetError(error, "navmesh: no geometry to build from");
        return nullptr;
    }
    const float* verts = &triangles[0].x;
    for (const Vec3& v : triangles)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            SetError(error, "navmesh: the geometry holds a point that is not finite");
            return nullptr;
        }
    rcConfig cfg{};
    rcCalcBounds(verts, triCount * 3, cfg.bmin, cfg.bmax);
    if (cfg.bmax[0] - cfg.bmin[0] > kMaxWidth || cfg.bmax[2] - cfg.bmin[2] > kMaxWidth ||
        cfg.bmax[1] - cfg.bmin[1] > kMaxHeight) {
        SetError(error, "navmesh: the geometry is larger than 2048 m across or 256 m high");
        return nullptr;
    }
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch + 1e-4f));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.wallClearance / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = s.detailSampleMaxError * cfg.ch;
    cfg.tileSize = std::clamp(s.tileSize, 16, 1024);
    cfg.borderSize = cfg.walkableRadius + 3;
    int gridW = 0, gridH = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);
    const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    const int tileCount = tilesX * tilesZ;
    if (tileCount == 0) {
        SetError(error, "navmesh: the geometry has no walkable surface");
        return nullptr;
    }
    const unsigned tileBits = Log2(NextPow2(static_cast<unsigned>(tileCount)));
    if (tileBits > 14) {
        SetError(error, "navmesh: the level is too large for its tile size");
        return nullptr;
    }

    const std::vector<unsigned char> areas = WalkableAreas(triangles, s.agentMaxSlope);
    std::vector<TileData> tiles(tileCount);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < tileCount; i = next++)
            tiles[i] = BuildTile(cfg, i % tilesX, i / tilesX, verts, areas.data(), triCount, s);
    };
    const int threads = std::min(tileCount, s.buildThreads > 0 ? s.buildThreads : std::min(UsableCores(), 8));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::unique_ptr<NavMesh> result(new NavMesh());
    result->settings_ = s;
    result->mesh_ = dtAllocNavMesh();
    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    params.maxTiles = tileCount;
    params.maxPolys = 1 << (22 - tileBits);
    const char* failure = result->mesh_ && !dtStatusFailed(result->mesh_->init(&params))
                              ? nullptr
                              : "navmesh: out of memory for the mesh";
    int polys = 0;
    for (TileData& t : tiles) {
        if (!failure && t.error) failure = t.error;
        if (t.data && !failure && dtStatusFailed(result->mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr)))
            failure = "navmesh: a tile has too many polygons";
        if (failure)
            dtFree(t.data);  // tiles the mesh took are freed with it
        else if (t.data)
            polys += reinterpret_cast<const dtMeshHeader*>(t.data)->polyCount;
    }
    if (!failure && polys == 0) failure = "navmesh: the geometry has no walkable surface";
    if (failure) {
        SetError(error, failure);
        return nullptr;
    }
    result->FindIslands();
    return result;
}

}  // namespace qh
