#pragma once
#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoicePool.h"

namespace qh {

// No device: keeps what a device would be playing, on scaled game time. A voice plays for
// its clip's length divided by its pitch, a looping one until stopped, and nothing moves
// while the time scale is 0.
class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    Voice Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    bool IsPlaying(Voice voice) const override;
    bool IsPaused(Voice voice) const override;
    float Time(Voice voice) const override;
    void SetListener(const ListenerPose& pose, float gain) override;
    void Update() override;
    int activeVoices() const override { return voices_.active(); }

    float listenerGain() const { return listenerGain_; }
    const ListenerPose& listener() const { return listener_; }
    // The gain a voice was last given (its source's volume), 0 for a stale voice.
    float Gain(Voice voice) const;

private:
    struct State {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0.0;  // clip seconds at `anchor`, not wrapped
        double anchor = 0.0;    // game time
        bool paused = false;
    };
    static double Position(const State& s);
    static bool Sounding(const State& s);

    VoicePool<State> voices_;
    ListenerPose listener_;
    float listenerGain_ = 1.0f;
};

}  // namespace qh
