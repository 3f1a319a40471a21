/*
 * Picks a back end and drives it once a frame. Sources and listeners register themselves as raw
 * pointers, so each must remove itself before it dies. In the frame step the sources refresh their
 * voices first, then the listener is placed, and only then does the back end update and reclaim
 * finished voices.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioListenerVolume.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace qh {

std::unique_ptr<AudioService> AudioService::Create(const RunOptions& options) {
    return Create(options, [] { return std::unique_ptr<AudioBackend>(OpenALBackend::OpenDefaultDevice()); });
}

std::unique_ptr<AudioService> AudioService::Create(const RunOptions& options, const DeviceOpener& openDevice) {
    std::unique_ptr<AudioBackend> backend;
    if (!options.headless) {
        backend = openDevice();
        if (!backend) Debug::Log("Audio: no output device, sound is off");
    }
    // Headless runs and a failed open both end here, so the service gets a back end either way.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return std::make_unique<AudioService>(std::move(backend));
}

AudioService::AudioService(std::unique_ptr<AudioBackend> backend, std::shared_ptr<const SoundBank> bank)
    : backend_(std::move(backend)), bank_(std::move(bank)) {
    if (!bank_) SoundBank::Prepare();  // taken when first needed
}

AudioService::~AudioService() {
    // Components may outlive the service; with the pointer cleared, their later Stop or Detach
    // returns early.
    for (AudioSource* s : sources_) s->service_ = nullptr;
    for (AudioListener* l : listeners_) l->service_ = nullptr;
}

void AudioService::Add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioService::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioService::Add(AudioListener* listener) {
    // Erased first so that enabling again moves the listener to the end, where the frame step
    // reads it, without a duplicate.
    std::erase(listeners_, listener);
    listeners_.push_back(listener);
}

void AudioService::Remove(AudioListener* listener) { std::erase(listeners_, listener); }

void AudioService::OnAfterLateUpdate(float) {
    for (AudioSource* s : sources_) s->Sync();
    // With no listener enabled, the default pose at the origin is used.
    ListenerPose pose;
    if (!listeners_.empty()) {
        const Transform& t = listeners_.back()->transform();
        pose = {t.position(), t.forward(), t.up()};
    }
    backend_->SetListener(pose, AudioListenerVolume::volume());
    backend_->Update();
}

}  // namespace qh
