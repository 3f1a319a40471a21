#include "content/level/LevelScenes.h"

#include <string>

#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace qh {

void RegisterLevelScenes() {
    for (int n = 1; n <= 15; ++n)
        SceneManager::Register(std::to_string(n), [](World& world) { world.CreateObject("Level"); });
}

}  // namespace qh
