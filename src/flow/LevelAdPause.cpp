#include "flow/LevelAdPause.h"

#include "ads/ADManager.h"
#include "platform/audio/AudioListenerVolume.h"
#include "platform/core/Time.h"

namespace qh {

void LevelAdPause::Update() {
    const bool showing = ADManager::instance && ADManager::instance->fullScreenShowing();
    if (showing && !holding_)
        Hold();
    else if (!showing && holding_)
        Release();
}

// A level left while its ad plays hands the next scene the time and sound it had.
void LevelAdPause::OnDestroy() {
    if (holding_) Release();
}

void LevelAdPause::Hold() {
    holding_ = true;
    savedTimeScale_ = Time::timeScale();
    savedVolume_ = AudioListenerVolume::volume();
    Time::SetTimeScale(0.0f);
    AudioListenerVolume::SetVolume(0.0f);
}

void LevelAdPause::Release() {
    holding_ = false;
    Time::SetTimeScale(savedTimeScale_);
    AudioListenerVolume::SetVolume(savedVolume_);
}

}  // namespace qh
