#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Synth.h"

namespace qh::synth {

// The game's sound effects, each a short mono clip at kRate.
std::vector<std::int16_t> Footstep(Rng& rng, int variant);  // variant 0..3
std::vector<std::int16_t> Jump(Rng& rng);
std::vector<std::int16_t> Land(Rng& rng);
std::vector<std::int16_t> Drop(Rng& rng);
std::vector<std::int16_t> Eat(Rng& rng);
std::vector<std::int16_t> Unlock(Rng& rng);
std::vector<std::int16_t> Door(Rng& rng);
std::vector<std::int16_t> Caught(Rng& rng);
std::vector<std::int16_t> GlassBreak(Rng& rng);
std::vector<std::int16_t> EnemyStep(Rng& rng);

}  // namespace qh::synth
