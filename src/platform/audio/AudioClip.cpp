/*
 * Holds a clip's samples and passes late ones between threads: the release store in Fill pairs
 * with the acquire load in ready(), so a thread that sees the clip ready also sees its samples.
 */
#include "platform/audio/AudioClip.h"

#include <chrono>
#include <thread>

namespace qh {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(std::max(1, frequency)), ready_(true) {}

AudioClip::AudioClip(std::string name, int frequency)
    : name_(std::move(name)), frequency_(std::max(1, frequency)), ready_(false) {}

void AudioClip::Fill(std::vector<std::int16_t> samples) {
    samples_ = std::move(samples);
    ready_.store(true, std::memory_order_release);
}

void AudioClip::WaitUntilReady() const {
    if (ready()) return;
    // Set before polling so the maker can move this clip forward; the loop ends only once another
    // thread calls Fill.
    Want();
    while (!ready()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), frequency);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

float AudioClip::length() const {
    if (!ready()) return 0.0f;
    // Mono, so samples over rate gives seconds: 22050 samples at 44100 Hz last 0.5.
    return static_cast<float>(samples_.size()) / static_cast<float>(frequency_);
}

}  // namespace qh
