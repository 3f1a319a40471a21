#pragma once

namespace qh {

class World;
struct LevelData;
struct LevelGeometry;

// The building as the minimap draws it, on the layer only the minimap sees: each storey's
// floor as a dark fill just over the boards, its walls as pale lines just under the next
// floor, windows as blue ones. Plain shapes lit by nothing, so the map reads at a glance.
void BuildMinimapPlan(World& world, const LevelData& level, const LevelGeometry& geometry);

}  // namespace qh
