/*
 * Turns a source's public fields into back end voices. Play and PlayOneShot start voices, and
 * Sync, called by the service each frame, starts a clip that was waited for, drops finished voices
 * and pushes the current settings to the rest. mainClip_ records what the main voice was started
 * with or is waiting for, so comparing it with the public clip reveals a swap. The pause flag is
 * shared by the main voice and the one-shots.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace qh {

AudioSource::~AudioSource() { Detach(); }

AudioService* AudioSource::Service() {
    if (!service_) {
        service_ = gameObject().world().GetService<AudioService>();
        if (service_) service_->Add(this);
    }
    return service_;
}

// Runs from both OnDestroy and the destructor; the second call finds service_ null and returns.
// Stop has to come before the pointer is cleared, as it reaches the back end through it.
void AudioSource::Detach() {
    if (!service_) return;
    Stop();
    service_->Remove(this);
    service_ = nullptr;
}

VoiceSettings AudioSource::Settings(float volumeScale) const {
    VoiceSettings s;
    // Only volume is capped at 1; the scale is just kept from going negative, so volume 0.5 with
    // scale 3 gives a gain of 1.5.
    s.gain = Clamp01(volume) * std::max(0.0f, volumeScale);
    s.pitch = pitch;
    s.loop = loop;
    // The device has no blend between 2D and 3D; a mostly positional source is positional.
    s.positional = spatialBlend >= 0.5f;
    s.position = transform().position();
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    return s;
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    // Its OnDisable, which stops its sounds, has already run: a sound started now would never stop.
    Debug::LogWarning("Audio: cannot play a disabled audio source on " + gameObject().name);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioService* service = Service();
    if (!service) return;
    AudioBackend& backend = service->backend();
    // The old voice ends even if nothing new starts below; an id of 0 is ignored by the back end.
    backend.Stop(main_);
    main_ = 0;
    mainClip_.reset();
    // The flag covers the whole source, so lifting it for the new sound must resume the paused
    // one-shots too.
    if (paused_) {
        paused_ = false;
        for (auto& o : oneShots_) backend.SetPaused(o.voice, false);
    }
    waiting_ = false;
    if (!clip) return;
    // A sound played once waits to be made, so it is heard with what caused it; only a looping
    // one (music, made last) may start a few frames late.
    if (!loop) clip->WaitUntilReady();
    if (!clip->ready()) {
        clip->Want();
        mainClip_ = clip;
        waiting_ = true;
        return;
    }
    main_ = backend.Start(clip, Settings(1.0f));
    // If no voice was given, mainClip_ stays empty.
    if (main_) mainClip_ = clip;
}

void AudioSource::Stop() {
    if (!service_) return;
    AudioBackend& backend = service_->backend();
    backend.Stop(main_);
    main_ = 0;
    mainClip_.reset();
    waiting_ = false;
    for (auto& o : oneShots_) backend.Stop(o.voice);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (!service_ || paused_) return;
    // Set even when the main clip is still waiting, so that Sync starts it paused.
    paused_ = true;
    AudioBackend& backend = service_->backend();
    backend.SetPaused(main_, true);
    for (auto& o : oneShots_) backend.SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    if (!service_ || !paused_) return;
    paused_ = false;
    AudioBackend& backend = service_->backend();
    backend.SetPaused(main_, false);
    for (auto& o : oneShots_) backend.SetPaused(o.voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource.PlayOneShot without a clip on " + gameObject().name);
        return;
    }
    if (!CanPlay()) return;
    // Only in the first few milliseconds after launch, as the effects are made first; a skipped
    // effect would make what a run hears depend on how fast another thread was.
    oneShot->WaitUntilReady();
    AudioService* service = Service();
    if (!service) return;
    VoiceSettings s = Settings(volumeScale);
    s.loop = false;
    const AudioBackend::Voice voice = service->backend().Start(oneShot, s);
    if (voice) oneShots_.push_back({voice, volumeScale, std::move(oneShot)});
}

void AudioSource::SetClip(std::string clipName) {
    if (AudioService* service = Service()) clip = service->bank().Get(clipName);
}

bool AudioSource::isPlaying() const {
    // Reads false as soon as the clip field changes, before Sync has stopped the old voice, so a
    // caller can set a clip and play it in the same frame.
    if (!service_ || mainClip_ != clip) return false;
    if (waiting_) return !paused_;
    return main_ && service_->backend().IsPlaying(main_);
}

float AudioSource::time() const { return service_ && main_ ? service_->backend().Time(main_) : 0.0f; }

std::vector<std::string> AudioSource::playingOneShots() const {
    std::vector<std::string> names;
    if (!service_) return names;
    for (const auto& o : oneShots_)
        if (service_->backend().IsPlaying(o.voice)) names.push_back(o.clip->name());
    return names;
}

void AudioSource::Sync() {
    if (!main_ && !waiting_ && oneShots_.empty()) return;
    AudioBackend& backend = service_->backend();
    // The clip was swapped while waiting, so the pending start is dropped; the new clip needs its
    // own Play.
    if (waiting_ && mainClip_ != clip) {
        waiting_ = false;
        mainClip_.reset();
    } else if (waiting_ && mainClip_->ready()) {
        waiting_ = false;
        main_ = backend.Start(mainClip_, Settings(1.0f));
        if (!main_)
            mainClip_.reset();
        else if (paused_)
            backend.SetPaused(main_, true);
    }
    if (main_) {
        // A paused voice also reads as not playing, so both states are checked before calling it
        // finished.
        const bool finished = !backend.IsPlaying(main_) && !backend.IsPaused(main_);
        if (finished || mainClip_ != clip) {
            backend.Stop(main_);
            main_ = 0;
            mainClip_.reset();
        } else {
            backend.Apply(main_, Settings(1.0f));
        }
    }
    // Erasing keeps the order of the rest, which playingOneShots relies on to list the oldest
    // first.
    std::erase_if(oneShots_, [&](const OneShot& o) {
        if (backend.IsPlaying(o.voice) || backend.IsPaused(o.voice)) return false;
        backend.Stop(o.voice);
        return true;
    });
    for (const auto& o : oneShots_) {
        // One-shots follow the source's current volume, pitch and position, each with the scale it
        // was started with; loop is forced off or they would never finish.
        VoiceSettings s = Settings(o.volumeScale);
        s.loop = false;
        backend.Apply(o.voice, s);
    }
}

void AudioSource::Awake() { Service(); }

// Runs on every enabling, not just the first, so a source switched off and on again restarts its
// clip.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Detach(); }

}  // namespace qh
