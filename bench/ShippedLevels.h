#pragma once
#include <filesystem>
#include <string>

#include "AssetDir.h"
#include "content/level/LevelParser.h"

// The largest shipped level, looked up when the benchmark runs (levels are added over time):
// the most floors times cells of the files in the asset folder.
namespace qh::bench {

struct ShippedLevel {
    std::string path;
    std::string scene;  // its scene name: the file's number
    long size = 0;      // floors × cells
};

inline ShippedLevel LargestShippedLevel() {
    ShippedLevel best;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QH_ASSET_DIR) + "/levels")) {
        if (e.path().extension() != ".toml") continue;
        LevelData level;
        LevelError err;
        if (!LoadLevelFile(e.path().string(), level, err)) continue;
        const long size = static_cast<long>(level.floors.size()) * level.width * level.depth;
        if (size > best.size) best = {e.path().string(), e.path().stem().string(), size};
    }
    return best;
}

}  // namespace qh::bench
