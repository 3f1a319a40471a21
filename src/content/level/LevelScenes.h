#pragma once

namespace qh {

// Registers the level scenes "1".."15".
void RegisterLevelScenes();

}  // namespace qh
