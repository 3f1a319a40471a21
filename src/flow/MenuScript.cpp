#include "flow/MenuScript.h"

#include "flow/FirstRun.h"
#include "flow/SceneNames.h"
#include "platform/audio/AudioListenerVolume.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"

namespace qh {

int MenuScript::selectedLevel = 0;

void MenuScript::Start() {
    Time::SetTimeScale(1.0f);
    AudioListenerVolume::SetVolume(1.0f);
    RunFirstTimeInit(Settings());
}

void MenuScript::LoadLevel(int level) {
    selectedLevel = level;
    SceneManager::LoadScene(scenes::kLoading);
}

void MenuScript::QuitGame() { Application::Quit(); }

}  // namespace qh
