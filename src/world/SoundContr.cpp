/*
 * Plays one of two clips on a single source, so music and chase sound never overlap here. The play
 * calls can be repeated every frame, because a source that is already playing is not started
 * again.
 */
#include "world/SoundContr.h"

#include "flow/SettingsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace qh {

void SoundContr::Awake() {
    source = GetComponent<AudioSource>();
    Require(source, "SoundContr needs an AudioSource on its object").volume = Settings().GetFloat(keys::kVolume);
}

void SoundContr::PlayMusicSound() { PlayOn(musicClip); }

void SoundContr::PlayCatchSound() { PlayOn(catchClip); }

void SoundContr::PlayOn(const std::shared_ptr<const AudioClip>& clip) {
    AudioSource& s = Require(source, "SoundContr.source");
    s.clip = clip;  // the same clip keeps playing; another one stops what plays
    if (!s.isPlaying()) s.Play();
}

}  // namespace qh
