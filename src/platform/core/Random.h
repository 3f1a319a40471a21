#pragma once
#include <cstdint>

namespace qh {

// One seeded generator for the whole game, so a seeded headless run repeats exactly.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1, both ends included
};

}  // namespace qh
