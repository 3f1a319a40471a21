#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace qh {

class AudioClip;

// How one playing sound is heard; the service refreshes it every frame from its source.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool positional = false;  // false: heard the same wherever the listener is
    Vec3 position{0.0f};
    float minDistance = 1.0f;  // full volume up to here, then fades with distance
    float maxDistance = 500.0f;
};

struct ListenerPose {
    Vec3 position{0.0f};
    Vec3 forward = kForward;
    Vec3 up = kUp;
};

// Where sounds go: a device mixer or a bookkeeping stand-in for headless runs. A voice is
// one playing clip; a stale id (finished or stopped voice) is ignored and reads as stopped.
class AudioBackend {
public:
    using Voice = std::uint32_t;  // 0 = none
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Starts the clip from its beginning; 0 when nothing can play it.
    virtual Voice Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetPaused(Voice voice, bool paused) = 0;
    virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;  // false while paused and once finished
    virtual bool IsPaused(Voice voice) const = 0;
    virtual float Time(Voice voice) const = 0;  // seconds into the clip
    virtual void SetListener(const ListenerPose& pose, float gain) = 0;
    // Once a frame, after the voices were refreshed: finished voices are reclaimed.
    virtual void Update() = 0;
    virtual int activeVoices() const = 0;
};

}  // namespace qh
