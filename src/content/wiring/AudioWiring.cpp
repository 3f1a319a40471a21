/*
 * Registers the sound components and adds the audio service, which is created from the run
 * options.
 */
#include "content/wiring/Wiring.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {

// Fields are plain members that can be reached by name, while handlers are methods that can be
// called by name.
void RegisterAudioTypes() {
    Registry::Register<AudioSource>("AudioSource")
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Handler("Play", &AudioSource::Play)
        .Handler("Stop", &AudioSource::Stop)
        .Handler("Pause", &AudioSource::Pause)
        .Handler("UnPause", &AudioSource::UnPause)
        .Handler("SetClip", &AudioSource::SetClip);
    // Registered without fields or handlers: the type is known by name, but has nothing to set or
    // call.
    Registry::Register<AudioListener>("AudioListener");
}

void InstallAudioServices(World& world, const RunOptions& options) { world.AddService(AudioService::Create(options)); }

}  // namespace qh
