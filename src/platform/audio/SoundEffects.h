#pragma once
#include <vector>

#include "platform/audio/Synth.h"

namespace qh::synth {

// The game's sound effects, each a short mono clip at kRate.
std::vector<float> Footstep(Rng& rng, int variant);  // variant 0..3
std::vector<float> Jump(Rng& rng);
std::vector<float> Land(Rng& rng);
std::vector<float> Drop(Rng& rng);
std::vector<float> Eat(Rng& rng);
std::vector<float> Unlock(Rng& rng);
std::vector<float> Door(Rng& rng);
std::vector<float> Caught(Rng& rng);
std::vector<float> GlassBreak(Rng& rng);
std::vector<float> EnemyStep(Rng& rng);

}  // namespace qh::synth
