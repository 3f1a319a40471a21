#pragma once

namespace qh::keys {

// Every key of the settings store. Absent keys read 0.
inline constexpr const char* kFirstTimeInGame = "1stTimeInGame";    // int, 1 once the first run set the defaults
inline constexpr const char* kSensitivity = "Sensitivity";          // float, look sensitivity (slider up to 40)
inline constexpr const char* kLanguage = "Language";                // int, 0..9
inline constexpr const char* kVolume = "Volume";                    // float, sound effects 0..1
inline constexpr const char* kMusicVolume = "MusicVolume";          // float, music 0..1
inline constexpr const char* kContrType = "ContrType";              // int, 0 swipe, 1 joystick
inline constexpr const char* kCompletedLevels = "CompletedLevels";  // int, highest level won
inline constexpr const char* kAdsRemoved = "AdsRemoved";            // int, ads off when not 0

}  // namespace qh::keys
