/*
 * Fills a progress bar from a coroutine and leaves for the selected level when it is full. Start
 * puts up the banner, the music volume and a hint, empties the bar and only then starts the
 * routine, which relies on progressBar having been checked.
 */
#include "flow/LoadingWindowScript.h"

#include <string>

#include "ads/ADManager.h"
#include "flow/MenuScript.h"
#include "flow/SettingsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"

namespace qh {
namespace {

constexpr float kStepMin = 0.15f, kStepMax = 0.22f;  // added to the bar per step
constexpr float kWaitMin = 0.9f, kWaitMax = 2.9f;    // seconds between steps
constexpr float kCommercialAt = 0.6f;
// With steps of 0.15 to 0.22 this takes five to seven of them: 4 x 0.22 = 0.88 falls short, 7 x
// 0.15 = 1.05 passes.
constexpr float kComplete = 0.99f;

ADManager& Ads() { return Require(ADManager::instance, "LoadingWindowScript: ADManager.instance"); }

}  // namespace

void LoadingWindowScript::Start() {
    Ads().ShowBanner();
    musicSource = GetComponent<AudioSource>();
    Require(musicSource, "LoadingWindowScript.musicSource").volume = Settings().GetFloat(keys::kMusicVolume);
    ShowHint();
    commercialShown = false;
    Require(progressBar, "LoadingWindowScript.progressBar").SetFillAmount(0.0f);
    StartRoutine(ProgressRoutine());
}

void LoadingWindowScript::ShowHint() {
    if (hints.empty()) throw NullReferenceError("LoadingWindowScript.hints is empty");
    // Hiding every hint first leaves exactly one shown, whichever were active in the scene.
    for (GameObject* hint : hints) Require(hint, "LoadingWindowScript.hints").SetActive(false);
    hintIndex = Random::Range(0, static_cast<int>(hints.size()));
    hints[static_cast<std::size_t>(hintIndex)]->SetActive(true);
}

void LoadingWindowScript::ShowCommercial() {
    commercialShown = true;
    Ads().ShowSimpleAd();
}

// Returns true once the load is requested, and the routine must then end or it would request it
// again.
bool LoadingWindowScript::CompleteIfFull() {
    if (progressBar->fillAmount() < kComplete) return false;
    Ads().HideBanner();
    SceneManager::LoadScene(std::to_string(MenuScript::selectedLevel));
    return true;
}

Routine LoadingWindowScript::ProgressRoutine() {
    if (CompleteIfFull()) co_return;
    for (;;) {
        co_await WaitSeconds{Random::Range(kWaitMin, kWaitMax)};
        progressBar->SetFillAmount(progressBar->fillAmount() + Random::Range(kStepMin, kStepMax));
        // The flag limits this to one request per visit; the third step is the earliest to reach
        // it (3 x 0.22 = 0.66).
        if (!commercialShown && progressBar->fillAmount() >= kCommercialAt && !ADManager::remoteAdsOff)
            ShowCommercial();
        if (CompleteIfFull()) co_return;
    }
}

}  // namespace qh
