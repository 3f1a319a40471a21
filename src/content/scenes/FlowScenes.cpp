/*
 * Builds the splash scene and registers the builders of the scenes around the levels under their
 * names.
 */
#include "content/scenes/FlowScenes.h"

#include "ads/AdManagerObject.h"
#include "content/menu/MenuKit.h"
#include "flow/Logo.h"
#include "flow/SceneNames.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace qh {

void BuildSplashScene(World& world) {
    BuildAdManagerObject(world);
    world.CreateObject("Logo")->AddComponent<Logo>();
    GameObject* canvas = menu::Screen(world);
    // The game's name is the same in every language and so is plain text; the subtitle is
    // translated and shares its entry with the main menu.
    menu::PlainWords(world, "TitleText", menu::Box(world, "Title", canvas, {0, -60}, {1000, 110}), "Quiet Halls", 88,
                     menu::kAccent);
    menu::Words(world, "SubtitleText", menu::Box(world, "Subtitle", canvas, {0, 30}, {1000, 50}),
                GameText("menu", "subtitle"), 30, menu::kSoftText);
}

void RegisterFlowScenes() {
    // RegisterAllScenes checks these names right after this call, so a scene added to its list
    // needs a line here too.
    SceneManager::Register(scenes::kSplash, BuildSplashScene);
    SceneManager::Register(scenes::kMainMenu, BuildMainMenuScene);
    SceneManager::Register(scenes::kLoading, BuildLoadingScene);
    SceneManager::Register(scenes::kExtras, BuildExtrasScene);
}

}  // namespace qh
