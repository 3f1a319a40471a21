/*
 * Plays clips through OpenAL, with its AL state held in Device: the ALC device and context, a pool
 * whose slots each own a source, and a cache of uploaded buffers. Start takes a free slot, finds
 * or uploads the clip's buffer, applies the settings and plays. A voice holds its slot until Stop,
 * or until Update finds its source stopped, so Update has to run regularly or finished voices go
 * on filling the pool. AL calls act on the current context, so the public methods select this
 * backend's context before making them.
 */
#include "platform/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoicePool.h"
#include "platform/core/Log.h"

namespace qh {
namespace {

// The source stays with the slot until the device is destroyed. Holding the clip keeps its cached
// buffer from being deleted while the source uses it.
struct Slot {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
};

// Weak, so the cache does not keep a clip's samples alive; an expired clip is the sign that the AL
// buffer can go.
struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
};

// Our axes are left-handed (+z forward), OpenAL's right-handed (-z forward).
void ToAL(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

struct OpenALBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback devices only
    VoicePool<Slot> voices{0, kMaxVoices};
    std::unordered_map<const AudioClip*, Buffer> buffers;
    bool warnedFull = false;

    // The current context is shared by the whole process, so another backend, such as a loopback
    // one, may have changed it since the last call.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    bool Init() {
        MakeCurrent();
        // With the rolloff of 1 set in ApplyTo, gain is minDistance / distance, the distance
        // clamped to the two limits: for limits 2 and 20, a sound 8 away plays at 0.25 and one 50
        // away at 0.1.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        std::vector<ALuint> sources;
        for (int i = 0; i < kMaxVoices; ++i) {
            ALuint s = 0;
            // Clears any older error, so the check below speaks for this source alone. Sources are
            // made one by one, so a device that offers fewer than kMaxVoices still gives a smaller
            // pool.
            alGetError();
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
            sources.push_back(s);
        }
        if (sources.empty()) return false;
        voices = VoicePool<Slot>(sources.size(), sources.size());
        size_t i = 0;
        voices.ForEachSlot([&](Slot& slot) { slot.source = sources[i++]; });
        return true;
    }

    // Also cleans up after a failed open, when the context or device may be null. Sources go
    // before buffers, since AL will not delete a buffer still attached to a source, and the
    // context goes before the device.
    ~Device() {
        if (context) {
            MakeCurrent();
            voices.ForEachSlot([](Slot& slot) {
                if (!slot.source) return;
                alSourceStop(slot.source);
                alSourcei(slot.source, AL_BUFFER, 0);
                alDeleteSources(1, &slot.source);
            });
            for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Needs a non-null clip and the context current. Returns 0 if the upload fails.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (!it->second.clip.expired()) return it->second.id;
            alDeleteBuffers(1, &it->second.id);  // a new clip at a freed clip's address
            buffers.erase(it);
        }
        const std::vector<std::int16_t>& pcm = clip->samples();
        ALuint id = 0;
        alGetError();
        alGenBuffers(1, &id);
        // The size is in bytes: 1000 samples make 2000. AL copies them, so the buffer does not
        // depend on the clip's memory.
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            Debug::LogError("Audio: could not upload clip " + clip->name());
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = {clip, id};
        return id;
    }

    // Serves both starting and live changes. Both branches set the relative flag and the rolloff,
    // so a reused source keeps neither from its last voice.
    static void ApplyTo(ALuint source, const VoiceSettings& s) {
        alSourcef(source, AL_GAIN, s.gain);
        // AL defines pitch for values above 0, so 0 or less is raised to 0.001.
        alSourcef(source, AL_PITCH, std::max(s.pitch, 0.001f));
        alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
        ALfloat p[3] = {0.0f, 0.0f, 0.0f};
        if (s.positional) {
            ToAL(s.position, p);
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcef(source, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.0f));
            alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
            alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // The position stays at the origin relative to the listener, so distance has no effect
            // on the sound.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        }
        alSourcefv(source, AL_POSITION, p);
    }

    // A stale voice reads as stopped, which makes IsPlaying and IsPaused both false for it.
    ALint State(Voice voice) const {
        const Slot* slot = voices.Get(voice);
        if (!slot) return AL_STOPPED;
        MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
        return state;
    }

    // The caller makes the context current. The buffer is detached before the clip is let go,
    // because BufferFor or Update may delete the buffer once the clip has expired.
    void Release(Voice voice) {
        Slot* slot = voices.Get(voice);
        if (!slot) return;
        alSourceStop(slot->source);
        alSourcei(slot->source, AL_BUFFER, 0);
        slot->clip.reset();
        voices.Release(voice);
    }
};

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDefaultDevice() {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (!d->device) return nullptr;
    d->context = alcCreateContext(d->device, nullptr);
    // An early return destroys d, and ~Device closes whatever had been opened.
    if (!d->context || !d->Init()) return nullptr;
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(d)));
}

std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !render) return nullptr;
    auto d = std::make_unique<Device>();
    d->device = openLoopback(nullptr);
    if (!d->device) return nullptr;
    if (!formatSupported(d->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) return nullptr;
    // No HRTF: plain panning, so what a test renders does not depend on the machine's data files.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    d->context = alcCreateContext(d->device, attributes);
    // Marks the device as loopback: Render returns false while this pointer is null.
    d->renderSamples = render;
    if (!d->context || !d->Init()) return nullptr;
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(d)));
}

OpenALBackend::OpenALBackend(std::unique_ptr<Device> device) : d_(std::move(device)) {}
OpenALBackend::~OpenALBackend() = default;

bool OpenALBackend::Render(std::span<float> out) {
    if (!d_->renderSamples) return false;
    d_->MakeCurrent();
    // Two floats per frame: a span of 512 asks for 256 frames, and the last float of an odd-sized
    // span is left unwritten.
    d_->renderSamples(d_->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
    return true;
}

// Returns 0, meaning no voice, for a null or empty clip, a full pool or a failed upload.
AudioBackend::Voice OpenALBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->sampleCount() == 0) return 0;
    d_->MakeCurrent();
    auto [id, slot] = d_->voices.Acquire();
    if (!slot) {
        if (!d_->warnedFull) Debug::LogWarning("Audio: all voices are busy, a sound was dropped");
        // Not cleared again, so a busy scene logs one warning per backend instead of one per
        // dropped sound.
        d_->warnedFull = true;
        return 0;
    }
    const ALuint buffer = d_->BufferFor(clip);
    if (!buffer) {
        d_->voices.Release(id);
        return 0;
    }
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Settings go in before play, so the first mixed samples already have the right gain and
    // position.
    Device::ApplyTo(slot->source, settings);
    alSourcePlay(slot->source);
    slot->clip = std::move(clip);
    return id;
}

void OpenALBackend::Stop(Voice voice) {
    d_->MakeCurrent();
    d_->Release(voice);
}

void OpenALBackend::SetPaused(Voice voice, bool paused) {
    Slot* slot = d_->voices.Get(voice);
    if (!slot) return;
    d_->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(slot->source);
    // alSourcePlay would restart a playing source and replay a finished one, so only a paused
    // source is resumed.
    if (!paused && state == AL_PAUSED) alSourcePlay(slot->source);
}

void OpenALBackend::Apply(Voice voice, const VoiceSettings& settings) {
    Slot* slot = d_->voices.Get(voice);
    if (!slot) return;
    d_->MakeCurrent();
    Device::ApplyTo(slot->source, settings);
}

bool OpenALBackend::IsPlaying(Voice voice) const { return d_->State(voice) == AL_PLAYING; }
bool OpenALBackend::IsPaused(Voice voice) const { return d_->State(voice) == AL_PAUSED; }

float OpenALBackend::Time(Voice voice) const {
    const Slot* slot = d_->voices.Get(voice);
    if (!slot) return 0.0f;
    d_->MakeCurrent();
    ALfloat seconds = 0.0f;
    alGetSourcef(slot->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALBackend::SetListener(const ListenerPose& pose, float gain) {
    d_->MakeCurrent();
    ALfloat p[3];
    ToAL(pose.position, p);
    alListenerfv(AL_POSITION, p);
    // AL takes the orientation as six floats, forward then up.
    ALfloat orientation[6];
    ToAL(pose.forward, orientation);
    ToAL(pose.up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, gain);
}

void OpenALBackend::Update() {
    d_->MakeCurrent();
    d_->voices.ForEachActive([this](Voice id, Slot& slot) {
        ALint state = AL_STOPPED;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        // Paused voices keep their slots, and a looping one does not reach this state by itself.
        if (state == AL_STOPPED) d_->Release(id);
    });
    // Runs after the voices, so a clip whose last owner was a voice released above loses its
    // buffer in the same call.
    std::erase_if(d_->buffers, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
}

int OpenALBackend::activeVoices() const { return d_->voices.active(); }
int OpenALBackend::uploadedBuffers() const { return static_cast<int>(d_->buffers.size()); }

}  // namespace qh
