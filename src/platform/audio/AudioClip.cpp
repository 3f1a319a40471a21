#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace qh {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(std::max(1, frequency)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                      int frequency) {
    std::vector<float> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return Create(std::move(name), std::move(converted), frequency);
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }

}  // namespace qh
