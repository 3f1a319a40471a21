/*
 * Scans the source tree line by line with regular expressions and fails for each include that
 * crosses a forbidden layer boundary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include "AssetDir.h"

namespace {

namespace fs = std::filesystem;

// Game code reaches the libraries only through the platform, and the platform never
// reaches back into the game.
TEST(LayeringTest, GameCodeIncludesNoLibraryAndPlatformIncludesNoGameCode) {
    const fs::path src = fs::path(QH_ASSET_DIR).parent_path() / "src";
    const std::regex library(
        R"(#include\s*[<"](SDL|epoxy|GL|EGL|bullet|btBullet|Bullet|Recast|Detour|DetourCrowd|AL/|al\.h|alc\.h|curl/))");
    // The folder must follow the opening quote directly, so "world/Door.h" matches and
    // "platform/world/Door.h" does not.
    const std::regex game(R"(#include\s*"(player|world|flow|ads|input|content|autoplay|app)/)");
    const char* gameFolders[] = {"player", "world", "flow", "ads", "input"};
    std::vector<std::string> offenders;
    auto scan = [&](const fs::path& folder, const std::regex& forbidden) {
        // Iterating a folder that does not exist would throw, so it is skipped.
        if (!fs::exists(folder)) return;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, forbidden))
                    offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
        }
    };
    for (const char* f : gameFolders) scan(src / f, library);
    scan(src / "platform", game);
    // Offenders are gathered first and reported together, each as path, line number and text, so
    // one run shows them all.
    for (const auto& o : offenders) ADD_FAILURE() << o;
}

}  // namespace
