#pragma once
#include <memory>
#include <span>

#include "platform/audio/AudioBackend.h"

namespace qh {

// OpenAL Soft: a fixed pool of sources, one buffer per clip (uploaded on first play and
// dropped when the clip is gone), positions converted to OpenAL's right-handed axes.
class OpenALBackend : public AudioBackend {
public:
    static constexpr int kMaxVoices = 32;

    // nullptr when the system has no usable output device.
    static std::unique_ptr<OpenALBackend> OpenDefaultDevice();
    // A device that mixes only when asked (Render), as fast as the CPU allows: stereo float
    // frames at `frequency`. Needs no sound card.
    static std::unique_ptr<OpenALBackend> OpenLoopback(int frequency = 44100);
    ~OpenALBackend() override;

    // Loopback only: mixes out.size() / 2 stereo frames, interleaved left, right.
    bool Render(std::span<float> out);

    const char* name() const override { return "openal"; }
    Voice Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    bool IsPlaying(Voice voice) const override;
    bool IsPaused(Voice voice) const override;
    float Time(Voice voice) const override;
    void SetListener(const ListenerPose& pose, float gain) override;
    void Update() override;
    int activeVoices() const override;
    int uploadedBuffers() const;

private:
    struct Device;
    explicit OpenALBackend(std::unique_ptr<Device> device);
    std::unique_ptr<Device> d_;
};

}  // namespace qh
