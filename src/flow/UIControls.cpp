/*
 * Runs a level's windows and exits around the time scale. Opening a window stops time; closing it
 * sets the scale to 1 and may request an interstitial. Start finds the player and hides what
 * should not show yet, and button actions are then passed on to that player. The exits set the
 * scale to 1 before loading, because it outlives the scene, and ContinueGame also leaves the next
 * level's number in MenuScript::selectedLevel for the loading screen.
 */
#include "flow/UIControls.h"

#include <string>

#include "ads/ADManager.h"
#include "flow/MenuScript.h"
#include "flow/SceneNames.h"
#include "platform/core/Application.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerCommands.h"

namespace qh {
namespace {

constexpr float kShortLivedSeconds = 6.0f;

void Show(GameObject* o, const char* what, bool active) { Require(o, what).SetActive(active); }

ADManager& Ads() { return Require(ADManager::instance, "UIControls: ADManager.instance"); }

// The interstitial at a window's close or a level exit, unless switched off remotely.
void CommercialUnlessRemoteOff(UIControls& ui) {
    // The switch is tested here and not in ShowCommercial, so a button bound straight to
    // ShowCommercial asks for an ad regardless.
    if (!ADManager::remoteAdsOff) ui.ShowCommercial();
}

}  // namespace

void UIControls::Awake() {
    // A copy of the level's template, placed before any component of the level starts.
    if (spawnTemplate && spawnPoint)
        gameObject().world().Instantiate(spawnTemplate, spawnPoint->position(), spawnPoint->rotation());
}

void UIControls::Start() {
    GameObject& playerObject = Require(gameObject().world().FindWithTag("Player"), "no object tagged Player");
    // PlayerCommands is an interface, not a component type, so GetComponent cannot find it.
    player = nullptr;
    // Tests each component's real type at run time; the !player condition keeps the first match if
    // several implement the interface.
    for (const auto& c : playerObject.components())
        if (auto* commands = dynamic_cast<PlayerCommands*>(c.get()); commands && !player) player = commands;
    Require(player, "the Player has no FirstPersonController");
    Ads().HideBanner();

    // Everything below is hidden whatever state the scene was built in. LevelBackKey reads the
    // windows' active flags, so one left on would change what back does.
    Show(optionsWindow, "UIControls.optionsWindow", false);
    Show(tasksWindow, "UIControls.tasksWindow", false);
    Show(helpWindow, "UIControls.helpWindow", false);
    Show(leaveHidingButton, "UIControls.leaveHidingButton", false);
    Show(hideButton, "UIControls.hideButton", false);
    Show(eatButton, "UIControls.eatButton", false);
    Show(gameOverWindow, "UIControls.gameOverWindow", false);
    Show(winWindow, "UIControls.winWindow", false);
    Show(doorButtonHolder, "UIControls.doorButtonHolder", false);
    Show(itemIndicator, "UIControls.itemIndicator", false);
    Show(keyIndicator, "UIControls.keyIndicator", false);
    Show(lockButtonHolder, "UIControls.lockButtonHolder", false);
    // This reference is to a Button, so the object that carries it is hidden.
    Show(&Require(pickUpButton, "UIControls.pickUpButton").gameObject(), "UIControls.pickUpButton", false);
    Show(activateButton, "UIControls.activateButton", false);
    Show(deactivateButton, "UIControls.deactivateButton", false);

    // Has to follow the search above, since the count comes from the player.
    Require(foodCountText, "UIControls.foodCountText").text = std::to_string(player->FoodCount());
    gameObject().world().Destroy(&Require(shortLivedObject, "UIControls.shortLivedObject"), kShortLivedSeconds);
}

void UIControls::OpenOptionsWindow() {
    Show(optionsWindow, "UIControls.optionsWindow", true);
    Require(player, "UIControls.player").Perform(PlayerAction::UpdateSensitOptions);
    Time::SetTimeScale(0.0f);
}

void UIControls::CloseOptionsWindow() {
    Show(optionsWindow, "UIControls.optionsWindow", false);
    Require(player, "UIControls.player").Perform(PlayerAction::UpdateSensitOptions);
    // The scale must be 1 before LevelAdPause takes hold: it saves the scale it finds and restores
    // it after the ad, so finding 0 would leave the level frozen.
    Time::SetTimeScale(1.0f);
    CommercialUnlessRemoteOff(*this);
}

void UIControls::OpenHelpWindow() {
    Show(helpWindow, "UIControls.helpWindow", true);
    Time::SetTimeScale(0.0f);
}

void UIControls::CloseHelpWindow() {
    Show(helpWindow, "UIControls.helpWindow", false);
    Time::SetTimeScale(1.0f);
    CommercialUnlessRemoteOff(*this);
}

void UIControls::OpenCurrentTasksWindow() {
    Show(tasksWindow, "UIControls.tasksWindow", true);
    Time::SetTimeScale(0.0f);
}

void UIControls::CloseTasks() {
    Show(tasksWindow, "UIControls.tasksWindow", false);
    Time::SetTimeScale(1.0f);
    CommercialUnlessRemoteOff(*this);
}

void UIControls::ContinueGame() {
    Time::SetTimeScale(1.0f);
    Ads().ShowRewardedVideo();  // whatever the remote switch says
    // The number comes from the player, not from selectedLevel. Winning level 14 selects 15 and
    // opens the loading screen; winning 15 goes to the main menu, as no level follows.
    const int level = Require(player, "UIControls.player").LevelNumber();
    if (level == scenes::LEVEL_COUNT) {
        SceneManager::LoadScene(scenes::kMainMenu);
        return;
    }
    MenuScript::selectedLevel = level + 1;
    SceneManager::LoadScene(scenes::kLoading);
}

void UIControls::RestartGame() {
    Time::SetTimeScale(1.0f);
    CommercialUnlessRemoteOff(*this);
    // Reloads the active scene by its build index, so it skips the loading screen and leaves
    // selectedLevel alone.
    SceneManager::LoadScene(SceneManager::activeSceneBuildIndex());
}

void UIControls::ExitToMenu() {
    // Start hid the banner for the level, so it is asked for again on the way to the menu.
    Ads().ShowBanner();
    Time::SetTimeScale(1.0f);
    CommercialUnlessRemoteOff(*this);
    SceneManager::LoadScene(scenes::kMainMenu);
}

void UIControls::RateAppLink() { Application::OpenURL(Config::rateUrl()); }

void UIControls::ShowCommercial() { Ads().ShowSimpleAd(); }

// Works only after Start has found the player; until then the pointer is null.
void UIControls::SendToPlayer(PlayerAction action) { Require(player, "UIControls.player").Perform(action); }

}  // namespace qh
