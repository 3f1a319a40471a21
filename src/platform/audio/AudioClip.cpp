#include "platform/audio/AudioClip.h"

namespace qh {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(std::max(1, frequency)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }

}  // namespace qh
