#pragma once
#include <cstdint>
#include <vector>

#include "content/level/LevelData.h"
#include "content/level/LevelGeometry.h"

namespace qh {

class Light;
class World;

// The cells each lamp lights: flooded from its own cell within its range through open
// floor, stairs and the well over them, doorways and windows (glass lets light through),
// plus the wall cells edging what it reaches, whose faces it shines on. Walls and slabs stop it.
class LampReach {
public:
    LampReach(const LevelData& level, const std::vector<LightSpot>& lamps);
    bool Reaches(size_t lamp, int floor, int col, int row) const;
    // Lamps reaching any cell a world box (min, max corners) lies over, in lamp order.
    void LampsOver(Vec3 low, Vec3 high, std::vector<size_t>& out) const;

private:
    bool Passes(int floor, int col, int row) const;
    bool OpenBetween(int lower, int col, int row) const;
    float DistanceTo(const LightSpot& lamp, int floor, int col, int row) const;
    void Flood(size_t lamp);
    size_t Index(int floor, int col, int row) const;

    const LevelData& level_;
    const std::vector<LightSpot>& lamps_;
    std::vector<std::vector<std::uint8_t>> reach_;  // per lamp, per cell of every floor
};

// Lets every static renderer of the level be lit only by the lamps that reach its cells;
// moving ones (anything under a rigidbody) keep whatever light is near them.
void LimitLightsToReach(World& world, const LevelData& level, const std::vector<LightSpot>& spots,
                        const std::vector<const Light*>& lamps);

}  // namespace qh
