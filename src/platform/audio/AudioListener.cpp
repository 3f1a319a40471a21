/*
 * Keeps the listener registered with the audio service while enabled; a service destroyed first
 * clears service_, so the destructor then has nothing to call.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/scene/World.h"

namespace qh {

AudioListener::~AudioListener() {
    if (service_) service_->Remove(this);
}

void AudioListener::OnEnable() {
    if (!service_) service_ = gameObject().world().GetService<AudioService>();
    if (service_) service_->Add(this);
}

void AudioListener::OnDisable() {
    if (service_) service_->Remove(this);
}

}  // namespace qh
