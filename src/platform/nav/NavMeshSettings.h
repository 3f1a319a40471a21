#pragma once

namespace qh {

// How the walkable surface is voxelised. The defaults let a 1.8 m agent climb stairs of
// 0.3 m steps and pass 1 m doorways.
struct NavMeshSettings {
    float cellSize = 0.2f;     // horizontal voxel size, m
    float cellHeight = 0.02f;  // vertical voxel size, m; the mesh floats up to one above the floor
    // The walkable area keeps this far from walls, rounded up to whole cells. Less than an
    // agent's radius: the crowd steers each agent off walls by its own radius, and a 1 m
    // doorway must keep a corridor however the cell grid falls across it (0.4 m at least).
    float wallClearance = 0.2f;
    float agentHeight = 1.8f;           // clearance needed under ceilings
    float agentMaxClimb = 0.4f;         // highest step the agent walks up
    float agentMaxSlope = 45.0f;        // degrees
    float minRegionSize = 6.0f;         // cells (per side) an island needs to be kept
    float maxEdgeLength = 12.0f;        // m
    float maxEdgeError = 1.3f;          // cells
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cell heights
    int tileSize = 64;                  // cells per tile side; tiles build in parallel
    int buildThreads = 0;               // 0: one per core the process may run on, at most 8
};

}  // namespace qh
