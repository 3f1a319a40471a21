#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qh {

// A sound: 16-bit signed mono PCM at a fixed rate, the layout the device takes as it is.
// Immutable once made, so one clip is shared by every source that plays it and uploaded
// to the device only once.
class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;
    // The PCM value of a level of 1.0; -1.0 is its negative, so the range is symmetric.
    static constexpr float kFullScale = 32767.0f;

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                                   int frequency = kDefaultFrequency);

    // A clip whose samples are made later, on another thread, and handed over once by Fill;
    // until then it is not ready and nothing may read its samples.
    static std::shared_ptr<AudioClip> CreatePending(std::string name, int frequency = kDefaultFrequency);

    AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency);
    AudioClip(std::string name, int frequency);

    void Fill(std::vector<std::int16_t> samples);
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Asks whoever makes a pending clip to make this one next.
    void Want() const { wanted_.store(true, std::memory_order_relaxed); }
    // Asks for the clip and blocks until its samples are in.
    void WaitUntilReady() const;
    bool wanted() const { return wanted_.load(std::memory_order_relaxed); }

    // A level in -1..1 (beyond it is clamped) to the nearest PCM value.
    static std::int16_t ToPcm(float level) {
        const float v = std::clamp(level, -1.0f, 1.0f) * kFullScale;
        return static_cast<std::int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    }

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // The level of one sample in -1..1, for code that computes with it.
    float level(int index) const { return static_cast<float>(samples_[index]) / kFullScale; }
    int frequency() const { return frequency_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    float length() const;  // seconds

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int frequency_;
    std::atomic<bool> ready_;
    mutable std::atomic<bool> wanted_{false};
};

}  // namespace qh
