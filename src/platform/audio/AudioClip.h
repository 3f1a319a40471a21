#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qh {

// A sound: mono PCM samples (-1..1) at a fixed rate. Immutable once made, so one clip is
// shared by every source that plays it and uploaded to the device only once.
class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency = kDefaultFrequency);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                      int frequency = kDefaultFrequency);

    AudioClip(std::string name, std::vector<float> samples, int frequency);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    float length() const;  // seconds

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
};

}  // namespace qh
