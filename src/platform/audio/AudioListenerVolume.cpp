/*
 * Holds the process-wide volume that the audio service passes to its back end every frame.
 */
#include "platform/audio/AudioListenerVolume.h"

#include "platform/core/Math.h"

namespace qh {
namespace {
float g_volume = 1.0f;
}

float AudioListenerVolume::volume() { return g_volume; }
void AudioListenerVolume::SetVolume(float volume) { g_volume = Clamp01(volume); }

}  // namespace qh
