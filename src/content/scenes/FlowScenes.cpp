#include "content/scenes/FlowScenes.h"

#include "ads/AdManagerObject.h"

#include "flow/LevelOpener.h"
#include "flow/Logo.h"
#include "flow/MenuButton.h"
#include "flow/MenuScript.h"
#include "flow/SceneExit.h"
#include "flow/SceneNames.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace qh {

void BuildSplashScene(World& world) {
    BuildAdManagerObject(world);
    world.CreateObject("Logo")->AddComponent<Logo>();
}

void BuildMainMenuScene(World& world) {
    BuildAdManagerObject(world);
    GameObject* menu = world.CreateObject("MainMenu");
    menu->AddComponent<MenuScript>();
    menu->AddComponent<SceneExit>();
}

void BuildLoadingScene(World& world) {
    BuildAdManagerObject(world);
    world.CreateObject("Loading")->AddComponent<LevelOpener>();
}

void BuildExtrasScene(World& world) {
    BuildAdManagerObject(world);
    GameObject* back = world.CreateObject("BackButton");
    back->AddComponent<MenuButton>()->sceneName = scenes::kMainMenu;
}

void RegisterFlowScenes() {
    SceneManager::Register(scenes::kSplash, BuildSplashScene);
    SceneManager::Register(scenes::kMainMenu, BuildMainMenuScene);
    SceneManager::Register(scenes::kLoading, BuildLoadingScene);
    SceneManager::Register(scenes::kExtras, BuildExtrasScene);
}

}  // namespace qh
