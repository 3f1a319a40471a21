#include <memory>

#include "content/wiring/Wiring.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavService.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {

void RegisterNavTypes() {
    Registry::Register<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Handler("Stop", &NavAgent::Stop)
        .Handler("Resume", &NavAgent::Resume)
        .Handler("ResetPath", &NavAgent::ResetPath);
}

// A level's navmesh is built once and then read from the data folder.
void InstallNavServices(World& world, const RunOptions& options) {
    if (world.GetService<NavService>()) return;
    auto* nav = world.AddService(std::make_unique<NavService>(world));
    if (!options.dataDir.empty()) nav->SetCacheDirectory(options.dataDir + "/navmesh");
}

}  // namespace qh
