/*
 * Loads, one second after start, the scene named by the selected level's number: 3 loads "3".
 */
#include "flow/LevelOpener.h"

#include <string>

#include "flow/MenuScript.h"
#include "platform/scene/SceneManager.h"

namespace qh {

void LevelOpener::Start() { Invoke(&LevelOpener::OpenSelectedLevel, 1.0f); }

void LevelOpener::OpenSelectedLevel() { SceneManager::LoadScene(std::to_string(MenuScript::selectedLevel)); }

}  // namespace qh
