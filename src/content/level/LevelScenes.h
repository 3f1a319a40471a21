#pragma once
#include <string>

#include "content/level/LevelBuilder.h"
#include "content/level/LevelData.h"
#include "content/level/LevelError.h"

namespace qh {

// Registers the level scenes "1".."15". Each reads levels/N.toml from the level
// directory when it loads: a missing file plays an empty lit room, a malformed one logs
// "file:line: problem" and goes back to "MainMenu".
void RegisterLevelScenes();

// Who makes the player in level scenes; null restores BuildPlayer.
void SetLevelPlayerBuilder(PlayerBuilder builder);

// Practice: levels are built without their enemy (its waypoints stay, unused).
void SetLevelsWithoutEnemy(bool without);
bool LevelsWithoutEnemy();

// Where the level files are read from; QH_ASSET_DIR/levels unless set.
void SetLevelDirectory(std::string directory);
const std::string& LevelDirectory();

// Makes the scene named by the file's level number play that file (--level-file). False,
// with the reason in err, when the file is unreadable or malformed.
bool PlayLevelFileAsScene(const std::string& path, std::string& sceneName, LevelError& err);

// The level the running scene was built from, or null outside a level (its texts are
// here for the in-game menus).
const LevelData* ActiveLevel();

}  // namespace qh
