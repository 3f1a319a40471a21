#include "content/wiring/Wiring.h"
#include "flow/Logo.h"
#include "flow/MainMenuLoad.h"
#include "flow/MenuButton.h"
#include "flow/MenuScript.h"
#include "flow/SceneExit.h"
#include "platform/scene/Registry.h"

namespace qh {

void RegisterFlowTypes() {
    Registry::Register<Logo>("Logo");
    Registry::Register<MainMenuLoad>("MainMenuLoad").Handler("LoadMainMenuScene", &MainMenuLoad::LoadMainMenuScene);
    Registry::Register<MenuButton>("MenuButton").Field("sceneName", &MenuButton::sceneName).Handler("ButtonClick", &MenuButton::ButtonClick);
    Registry::Register<SceneExit>("SceneExit");
    Registry::Register<MenuScript>("MenuScript")
        .Handler("LoadLevel", &MenuScript::LoadLevel)
        .Handler("QuitGame", &MenuScript::QuitGame);
}

}  // namespace qh
