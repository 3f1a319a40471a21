/*
 * Gathers the per-area functions of this folder into one call for types and one for services.
 */
#include "content/wiring/Wiring.h"

namespace qh {

void RegisterAllTypes() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAdsTypes();
    RegisterPlayerTypes();
    RegisterWorldTypes();
    RegisterFlowTypes();
    RegisterInputTypes();
}

// The call order is the frame order, so a new service goes where its work belongs between input
// and rendering.
void InstallAllServices(World& world, const RunOptions& options) {
    InstallInputServices(world, options);
    InstallPhysicsServices(world, options);
    InstallNavServices(world, options);
    InstallAnimServices(world, options);
    InstallAudioServices(world, options);
    InstallUiServices(world, options);
    InstallAdsServices(world, options);
    InstallRenderServices(world, options);
}

}  // namespace qh
