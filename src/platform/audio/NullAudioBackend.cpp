/*
 * Plays nothing but keeps each voice's clock on game time, so code that asks what is playing gets
 * answers without a device. A voice stores a position and the time it was anchored there; the
 * current position is worked out on demand, and any change of pause or settings first folds the
 * elapsed time into a new anchor.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace qh {
namespace {
// Game time accumulates frame times in floating point; a clip that lasts exactly N frames
// must end on frame N, not one later.
constexpr double kEndSlack = 1e-6;
double Now() { return qh::Time::time(); }
}  // namespace

// Anchored at 10 s with position 1 and pitch 2, a voice reads 2 at 10.5 s. A negative pitch counts
// as 0 and holds the position.
double NullAudioBackend::Position(const State& s) {
    if (s.paused) return s.position;
    return s.position + (Now() - s.anchor) * static_cast<double>(std::max(0.0f, s.settings.pitch));
}

bool NullAudioBackend::Sounding(const State& s) {
    if (s.paused) return false;
    const double length = s.clip->length();
    if (s.settings.loop) return length > 0.0;
    return Position(s) < length - kEndSlack;
}

AudioBackend::Voice NullAudioBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    auto [id, state] = voices_.Acquire();
    if (!state) return 0;
    *state = State{std::move(clip), settings, 0.0, Now(), false};
    return id;
}

void NullAudioBackend::Stop(Voice voice) {
    // Lets go of the clip here, so a free slot does not keep its samples in memory.
    if (State* s = voices_.Get(voice)) s->clip.reset();
    voices_.Release(voice);
}

void NullAudioBackend::SetPaused(Voice voice, bool paused) {
    State* s = voices_.Get(voice);
    if (!s || s->paused == paused) return;
    // Taken before the flag flips: pausing stores the time played so far, while resuming keeps the
    // stored position and the new anchor leaves out the paused time.
    s->position = Position(*s);
    s->anchor = Now();
    s->paused = paused;
}

void NullAudioBackend::Apply(Voice voice, const VoiceSettings& settings) {
    State* s = voices_.Get(voice);
    if (!s) return;
    // Re-anchor so that a pitch change only affects the time from now on.
    double position = Position(*s);
    const double length = s->clip->length();
    // Wrapped under the old settings, so a loop switched off finishes its current pass: 5 s into a
    // 2 s clip becomes 1 s, with 1 s left.
    if (s->settings.loop && length > 0.0) position = std::fmod(position, length);
    s->position = position;
    s->anchor = Now();
    s->settings = settings;
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
    const State* s = voices_.Get(voice);
    return s && Sounding(*s);
}

bool NullAudioBackend::IsPaused(Voice voice) const {
    const State* s = voices_.Get(voice);
    return s && s->paused;
}

float NullAudioBackend::Time(Voice voice) const {
    const State* s = voices_.Get(voice);
    if (!s) return 0.0f;
    const double length = s->clip->length();
    const double position = Position(*s);
    if (length <= 0.0) return 0.0f;
    return static_cast<float>(s->settings.loop ? std::fmod(position, length) : std::min(position, length));
}

float NullAudioBackend::Gain(Voice voice) const {
    const State* s = voices_.Get(voice);
    return s ? s->settings.gain : 0.0f;
}

void NullAudioBackend::SetListener(const ListenerPose& pose, float gain) {
    listener_ = pose;
    listenerGain_ = gain;
}

void NullAudioBackend::Update() {
    voices_.ForEachActive([this](Voice id, State& s) {
        // Paused voices do not count as sounding, so without the first test they would be
        // reclaimed and could not resume.
        if (!s.paused && !Sounding(s)) {
            s.clip.reset();
            voices_.Release(id);
        }
    });
}

}  // namespace qh
