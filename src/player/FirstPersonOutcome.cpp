/*
 * Ends a level, won or lost, through routines that wait and then open a window. WinGame saves
 * progress at once and leaves only the window to WinSequence, while the activation and final
 * sequences show their object for 10 seconds before calling WinGame. GameOver freezes the player
 * through isCaught, which FixedUpdate reads.
 */
#include "flow/SettingsKeys.h"
#include "flow/UIControls.h"
#include "platform/audio/AudioSource.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"
#include "player/LevelRules.h"

namespace qh {
namespace {
constexpr float kActivationSeconds = 10.0f;
constexpr float kFinalSequenceSeconds = 10.0f;
constexpr float kGameOverWindowDelay = 3.5f;

// A level without the object (no activation point, say) still runs the sequence.
void ShowObject(GameObject* o) {
    if (o) o->SetActive(true);
}
void HideObject(GameObject* o) {
    if (o) o->SetActive(false);
}
}  // namespace

void FirstPersonController::WinGame() {
    state.levelWon = true;
    SettingsStore& store = Settings();
    // The stored number only rises: replaying level 3 with 7 stored leaves 7.
    if (state.levelNumber > store.GetInt(keys::kCompletedLevels))
        store.SetInt(keys::kCompletedLevels, state.levelNumber);
    StartRoutine(WinSequence());
}

Routine FirstPersonController::WinSequence() {
    // Level 12 waits 19 seconds, the others 5.
    co_await WaitSeconds{LevelHas(LevelRule::LongWinWait, state.levelNumber) ? kLongWinWaitSeconds : kWinWaitSeconds};
    ui->winWindow->SetActive(true);
}

Routine FirstPersonController::ActivationSequence() {
    ShowObject(tuning.activationObject);
    co_await WaitSeconds{kActivationSeconds};
    // WinGame only starts its own wait, so the object is hidden right after it and the window
    // opens some 15 seconds after the activation.
    WinGame();
    HideObject(tuning.activationObject);
}

Routine FirstPersonController::FinalSequence() {
    ShowObject(tuning.finalSequenceObject);
    for (GameObject* o :
         {ui->hudElement4, ui->joystickElement, ui->hudElement5, ui->hudElement1, ui->hudElement2, ui->hudElement3})
        HideObject(o);
    co_await WaitSeconds{kFinalSequenceSeconds};
    WinGame();
}

void FirstPersonController::GameOver() { StartRoutine(GameOverSequence()); }

Routine FirstPersonController::GameOverSequence() {
    state.isCaught = true;
    for (GameObject* o : {ui->hudElement4, ui->joystickElement, ui->hudElement5, ui->hudElement6, ui->hudElement1,
                          ui->hudElement2, ui->hudElement3})
        HideObject(o);
    // A carried item is not part of the HUD list and is hidden separately.
    if (state.isHoldingItem) HideObject(state.targetItem.get());
    m_PlayerAudio->PlayOneShot(tuning.caughtSound);
    co_await WaitSeconds{kGameOverWindowDelay};
    ui->gameOverWindow->SetActive(true);
}

}  // namespace qh
