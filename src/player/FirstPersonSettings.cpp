/*
 * Carries sensitivity and volumes between the settings store, the sliders and the running game.
 * CheckStartSettings and ApplyStoredVolumes go from store to sliders; UpdateSensitOptions goes the
 * other way. The loading must come first, or UpdateSensitOptions would save whatever the sliders
 * show over the player's stored choices.
 */
#include "flow/SettingsKeys.h"
#include "flow/UIControls.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "player/FirstPersonController.h"
#include "world/SoundContr.h"

namespace qh {
namespace {
constexpr float kSensitivityTop = 40.0f;
constexpr float kSensitivityAtFirstLook = 5.0f;
constexpr float kVerticalLookShare = 0.6f;

AudioSource& MusicSource(SoundContr* controller) {
    // Checks the controller and then its source, each with its own message, so a failure tells
    // which one is absent.
    return Require(Require(controller, "the player has no SoundContr").source, "SoundContr.source");
}
}  // namespace

void FirstPersonController::CheckStartSettings() {
    Slider& sensitivity = Require(ui->sensitivitySlider, "UIControls.sensitivitySlider");
    // Limits are set before values, so that a stored value is placed in the final range. The
    // stored sensitivity is written last and is the one that stays.
    sensitivity.SetMaxValue(kSensitivityTop);
    Require(ui->soundVolumeSlider, "UIControls.soundVolumeSlider").SetMaxValue(1.0f);
    sensitivity.SetValue(kSensitivityAtFirstLook);
    sensitivity.SetValue(Settings().GetFloat(keys::kSensitivity));
}

void FirstPersonController::ApplyStoredVolumes() {
    SettingsStore& store = Settings();
    m_PlayerAudio->volume = store.GetFloat(keys::kVolume);
    ui->soundVolumeSlider->SetValue(store.GetFloat(keys::kVolume));
    Require(ui->musicVolumeSlider, "UIControls.musicVolumeSlider").SetValue(store.GetFloat(keys::kMusicVolume));
    MusicSource(soundController).volume = store.GetFloat(keys::kMusicVolume);
}

void FirstPersonController::UpdateSensitOptions() {
    SettingsStore& store = Settings();
    store.SetFloat(keys::kSensitivity, ui->sensitivitySlider->value());
    m_MouseLook.XSensitivity = ui->sensitivitySlider->value();
    // Vertical look is slower: a slider at 10 gives 10 sideways and 6 up and down.
    m_MouseLook.YSensitivity = ui->sensitivitySlider->value() * kVerticalLookShare;
    store.SetFloat(keys::kVolume, ui->soundVolumeSlider->value());
    store.SetFloat(keys::kMusicVolume, ui->musicVolumeSlider->value());
    MusicSource(soundController).volume = store.GetFloat(keys::kMusicVolume);
    m_PlayerAudio->volume = store.GetFloat(keys::kVolume);
}

}  // namespace qh
