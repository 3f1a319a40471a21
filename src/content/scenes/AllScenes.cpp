#include "content/level/LevelScenes.h"
#include "content/scenes/FlowScenes.h"
#include "content/wiring/Wiring.h"

namespace qh {

void RegisterAllScenes() {
    RegisterFlowScenes();
    RegisterLevelScenes();
}

}  // namespace qh
