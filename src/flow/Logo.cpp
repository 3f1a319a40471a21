#include "flow/Logo.h"

#include "flow/SceneNames.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

namespace qh {

void Logo::Start() { StartRoutine(Splash()); }

Routine Logo::Splash() {
    // Counts frames since the process started, not since the splash appeared.
    while (Time::frameCount() < 180) co_await NextFrame{};
    SceneManager::LoadScene(scenes::kMainMenu);
}

}  // namespace qh
