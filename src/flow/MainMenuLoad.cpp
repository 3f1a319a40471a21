/*
 * Start only schedules the load; the main menu opens when the delayed call runs.
 */
#include "flow/MainMenuLoad.h"

#include "flow/SceneNames.h"
#include "platform/scene/SceneManager.h"

namespace qh {

void MainMenuLoad::Start() { Invoke(&MainMenuLoad::LoadMainMenuScene, 2.8f); }

void MainMenuLoad::LoadMainMenuScene() { SceneManager::LoadScene(scenes::kMainMenu); }

}  // namespace qh
