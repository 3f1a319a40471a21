/*
 * Seeds the settings store once; a nonzero flag returns early, so later starts keep whatever the
 * player has chosen since.
 */
#include "flow/FirstRun.h"

#include "flow/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"

namespace qh {

void RunFirstTimeInit(SettingsStore& store) {
    if (store.GetInt(keys::kFirstTimeInGame) != 0) return;
    store.SetInt(keys::kFirstTimeInGame, 1);
    store.SetFloat(keys::kSensitivity, 4.9f);
    store.SetInt(keys::kLanguage, 0);
    store.SetFloat(keys::kVolume, 1.0f);
    store.SetFloat(keys::kMusicVolume, 1.0f);
}

}  // namespace qh
