#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace qh {

class AudioClip;
class AudioService;

// Plays clips from its object: one main voice (Play, Stop, Pause) and any number of
// overlapping one-shots. Field changes are picked up by the audio service every frame.
// Giving a playing source another clip stops it, so "set the clip, play if not playing"
// switches sounds. A disabled source (or one on an inactive object) does not play.
// A looping clip still being made (music) starts on the first frame it is ready and reads as
// playing until then; any other sound whose clip is not ready waits for it (effects are made
// first, within a few milliseconds of launch), so it is never heard late or lost and a run hears
// the same whatever the speed of the thread that makes them.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f;  // 0 = 2D, 1 = 3D at this object's position
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void Play();  // restarts `clip` from its start
    void Stop();  // the main voice and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Looks the clip up in the sound bank by name.
    void SetClip(std::string clipName);

    bool isPlaying() const;  // the main voice only
    float time() const;      // seconds into the main voice's clip
    // Names of the one-shot clips still sounding, oldest first.
    std::vector<std::string> playingOneShots() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioService;
    struct OneShot {
        AudioBackend::Voice voice;
        float volumeScale;
        std::shared_ptr<const AudioClip> clip;
    };
    AudioService* Service();
    bool CanPlay() const;
    VoiceSettings Settings(float volumeScale) const;
    void Sync();  // called by the service once a frame
    void Detach();

    AudioService* service_ = nullptr;
    AudioBackend::Voice main_ = 0;
    std::shared_ptr<const AudioClip> mainClip_;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    bool waiting_ = false;  // mainClip_ is to start once it is ready
};

}  // namespace qh
