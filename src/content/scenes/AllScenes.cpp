#include <string>

#include "content/level/LevelScenes.h"
#include "content/scenes/FlowScenes.h"
#include "content/wiring/Wiring.h"
#include "flow/SceneNames.h"
#include "platform/scene/SceneManager.h"

namespace qh {

void RegisterAllScenes() {
    RegisterFlowScenes();
    RegisterLevelScenes();
    // The game loads these by name while it runs: each must have a builder.
    for (const char* name : {scenes::kSplash, scenes::kMainMenu, scenes::kLoading, scenes::kExtras})
        SceneManager::Checked(name);
    for (int n = 1; n <= scenes::LEVEL_COUNT; ++n) SceneManager::Checked(std::to_string(n));
}

}  // namespace qh
