/*
 * Polls the escape key and loads the extras scene on the frame it goes down.
 */
#include "flow/SceneExit.h"

#include "flow/SceneNames.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace qh {

void SceneExit::Update() {
    if (Input::GetKeyDown("escape")) SceneManager::LoadScene(scenes::kExtras);
}

}  // namespace qh
