#include "flow/SettingsKeys.h"
#include "flow/UIControls.h"
#include "platform/audio/AudioSource.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {
void HideObject(GameObject* o) {
    if (o) o->SetActive(false);
}
}  // namespace

void FirstPersonController::WinGame() {
    levelWon = true;
    SettingsStore& store = Settings();
    if (levelNumber > store.GetInt(keys::kCompletedLevels)) store.SetInt(keys::kCompletedLevels, levelNumber);
    StartRoutine(WinSequence());
}

Routine FirstPersonController::WinSequence() {
    co_await WaitSeconds{levelNumber == 12 ? 19.0f : 5.0f};
    ui->winWindow->SetActive(true);
}

void FirstPersonController::GameOver() { StartRoutine(GameOverSequence()); }

Routine FirstPersonController::GameOverSequence() {
    isCaught = true;
    for (GameObject* o : {ui->hudElement4, ui->joystickElement, ui->hudElement5, ui->hudElement6, ui->hudElement1,
                          ui->hudElement2, ui->hudElement3})
        HideObject(o);
    if (isHoldingItem) HideObject(targetItem.get());
    m_PlayerAudio->PlayOneShot(caughtSound);
    co_await WaitSeconds{3.5f};
    ui->gameOverWindow->SetActive(true);
}

}  // namespace qh
