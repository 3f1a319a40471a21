#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"

namespace qh::test {

// A steady sine of the given length: easy to hear in a mix and to time.
inline std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, float hz = 440.0f,
                                             float amplitude = 0.5f) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * AudioClip::kDefaultFrequency));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = AudioClip::ToPcm(amplitude *
                                      std::sin(6.2831853f * hz * static_cast<float>(i) / AudioClip::kDefaultFrequency));
    return AudioClip::Create(name, std::move(samples));
}

// The audio tests do not need the game's sounds; a bank of their own keeps them quick
// to set up and independent of the shared one.
inline std::shared_ptr<const SoundBank> TestBank() {
    static const auto bank = std::make_shared<const SoundBank>(7u);
    return bank;
}

}  // namespace qh::test
