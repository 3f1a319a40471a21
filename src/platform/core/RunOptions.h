#pragma once
#include <cstdint>
#include <string>

namespace qh {

// How this run was started; the platform services read it when they are installed.
struct RunOptions {
    bool headless = false;
    std::string dataDir;     // settings.json lives here
    std::string configPath;  // config.toml; empty = dataDir/config.toml when present
    std::string navmeshDir;  // where built navmeshes are kept; empty = dataDir/navmesh, beside the baked ones
    std::uint32_t seed = 1;
    float frameDt = 1.0f / 60.0f;  // fixed frame time of headless runs
    int width = 1280;
    int height = 720;
    std::string screenshotPath;
    long screenshotFrame = -1;
};

}  // namespace qh
