/*
 * Loads the scene held in sceneName on a click, and polls the escape key each frame to quit.
 */
#include "flow/MenuButton.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace qh {

void MenuButton::Update() {
    if (Input::GetKey("escape")) Application::Quit();
}

void MenuButton::ButtonClick() { SceneManager::LoadScene(sceneName); }

}  // namespace qh
