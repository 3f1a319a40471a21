#pragma once
#include "platform/core/RunOptions.h"

namespace qh {

class World;

// Component types by area; each is defined in its own file in this folder.
void RegisterCoreTypes();
void RegisterPhysicsTypes();
void RegisterNavTypes();
void RegisterAnimTypes();
void RegisterAudioTypes();
void RegisterRenderTypes();
void RegisterUiTypes();
void RegisterAdsTypes();
void RegisterPlayerTypes();
void RegisterWorldTypes();
void RegisterFlowTypes();
void RegisterInputTypes();  // and the input names (RegisterInputNames)
// Tells the runtime which virtual input names the desktop's keys, mouse and gamepad feed.
void RegisterInputNames();
void RegisterAllTypes();

// Platform services, installed in frame order: input first, rendering last.
void InstallInputServices(World& world, const RunOptions& options);
void InstallPhysicsServices(World& world, const RunOptions& options);
void InstallNavServices(World& world, const RunOptions& options);
void InstallAnimServices(World& world, const RunOptions& options);
void InstallAudioServices(World& world, const RunOptions& options);
void InstallUiServices(World& world, const RunOptions& options);
void InstallAdsServices(World& world, const RunOptions& options);
void InstallRenderServices(World& world, const RunOptions& options);
void InstallAllServices(World& world, const RunOptions& options);

// Every scene of the game, in build order.
void RegisterAllScenes();

}  // namespace qh
