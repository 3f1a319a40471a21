#include "content/scenes/FlowScenes.h"

#include "ads/AdManagerObject.h"
#include "content/ui/SimpleScreen.h"
#include "flow/Logo.h"
#include "flow/MenuButton.h"
#include "flow/SceneNames.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace qh {

void BuildSplashScene(World& world) {
    BuildAdManagerObject(world);
    world.CreateObject("Logo")->AddComponent<Logo>();
    SimpleScreen(world, "Quiet Halls", "Hide. Listen. Get out.");
}

void BuildExtrasScene(World& world) {
    BuildAdManagerObject(world);
    GameObject* extras = world.CreateObject("Extras");
    auto* back = extras->AddComponent<MenuButton>();
    back->sceneName = SceneManager::Checked(scenes::kMainMenu);
    SimpleScreen screen(world, "Extras", "Back quits the game.");
    screen.AddButton("BackButton", "Back", Registry::Bind(*back, &MenuButton::ButtonClick));
}

void RegisterFlowScenes() {
    SceneManager::Register(scenes::kSplash, BuildSplashScene);
    SceneManager::Register(scenes::kMainMenu, BuildMainMenuScene);
    SceneManager::Register(scenes::kLoading, BuildLoadingScene);
    SceneManager::Register(scenes::kExtras, BuildExtrasScene);
}

}  // namespace qh
