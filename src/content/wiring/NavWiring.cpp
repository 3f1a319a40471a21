#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AssetDir.h"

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

namespace {
// One folder per shipped level, as the build bakes them.
std::vector<std::string> BakedNavmeshFolders() {
    std::vector<std::string> folders;
    std::error_code ec;
    const std::filesystem::path root(QH_BAKED_NAVMESH_DIR);
    if (root.empty()) return folders;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.is_directory(ec)) folders.push_back(entry.path().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}
}  // namespace

// A shipped level's navmesh was baked with the build; any other is built once and then read
// from the data folder (or from --navmesh-dir, which is how the build bakes them).
void InstallNavServices(World& world, const RunOptions& options) {
    if (world.GetService<NavService>()) return;
    auto* nav = world.AddService(std::make_unique<NavService>(world));
    if (!options.navmeshDir.empty()) {
        nav->SetCacheDirectory(options.navmeshDir);
        return;
    }
    if (!options.dataDir.empty()) nav->SetCacheDirectory(options.dataDir + "/navmesh");
    nav->SetBakedDirectories(BakedNavmeshFolders());
}

}  // namespace qh
