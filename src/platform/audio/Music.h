#pragma once
#include <vector>

#include "platform/audio/Synth.h"

namespace qh::synth {

// Background music; both are seamless loops.
std::vector<float> CalmMusic(Rng& rng);   // slow, quiet minor chords with a soft arpeggio, 12 s
std::vector<float> ChaseMusic(Rng& rng);  // fast pulsing bass, drums and clashing strings, 8 s

}  // namespace qh::synth
