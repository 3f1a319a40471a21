#pragma once

namespace qh {

class World;

// The scenes around the levels: splash, main menu, loading, extras.
void RegisterFlowScenes();
void BuildSplashScene(World& world);
void BuildMainMenuScene(World& world);
void BuildLoadingScene(World& world);
void BuildExtrasScene(World& world);

}  // namespace qh
