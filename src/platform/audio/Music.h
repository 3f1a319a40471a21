#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Synth.h"

namespace qh::synth {

// Background music; both are seamless loops.
std::vector<std::int16_t> CalmMusic(Rng& rng);   // slow, quiet minor chords with a soft arpeggio, 12 s
std::vector<std::int16_t> ChaseMusic(Rng& rng);  // fast pulsing bass, drums and clashing strings, 8 s

}  // namespace qh::synth
