/*
 * Every draw comes from one engine, so the same seed repeats a run only if the calls also come in
 * the same order.
 */
#include "platform/core/Random.h"

#include <random>

namespace qh {
namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int lo, int hi) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (hi <= lo) return lo;
    // The distribution includes both ends, hence hi - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(Engine());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    // Draw on a closed grid so both ends can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    // A float holds every integer up to 2^24 exactly, so k = kSteps gives a fraction of exactly 1.
    auto k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(Engine());
    return lo + (hi - lo) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace qh
