/*
 * Gives the flow code one shared set of scene names and the number of levels.
 */
#pragma once

namespace qh::scenes {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kExtras = "SchoolSceneMenu";
inline constexpr const char* kSplash = "Splash";
inline constexpr int LEVEL_COUNT = 15;

}  // namespace qh::scenes
