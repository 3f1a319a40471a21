/*
 * Runs one level tool from the parsed options and turns its outcome into an exit status. Both
 * tools load a level file through the same helper, which hands back its error as text; then one
 * prints verdicts and the other writes a picture.
 */
#include "app/LevelTools.h"

#include <cstdio>
#include <string>

#include "content/level/LevelChecker.h"
#include "content/level/LevelMap.h"
#include "content/level/LevelParser.h"
#include "content/level/LevelScenes.h"
#include "content/wiring/Wiring.h"
#include "flow/SceneNames.h"
#include "platform/render/PngFile.h"

namespace qh {
namespace {

int Fail(const std::string& reason) {
    std::fprintf(stderr, "quiet-halls: %s\n", reason.c_str());
    return 2;
}

bool Load(const std::string& path, LevelData& level, std::string& error) {
    LevelError err;
    if (LoadLevelFile(path, level, err)) return true;
    error = err.ToString();
    return false;
}

// Status 1 means the level was read but a check failed; 2 means it could not be read at all.
int CheckLevelFile(const std::string& path) {
    LevelData level;
    std::string error;
    if (!Load(path, level, error)) return Fail(error);
    RegisterAllTypes();
    const LevelCheckReport report = CheckLevel(level);
    for (const LevelVerdict& v : report.verdicts) std::printf("%s\n", v.Line().c_str());
    return report.ok() ? 0 : 1;
}

// --level-file names the file; --scene N the shipped level N.
bool MapSource(const AppOptions& o, std::string& path, std::string& error) {
    if (!o.levelFile.empty()) {
        path = o.levelFile;
        return true;
    }
    // Comparing with the written number accepts exact names only: "7" matches, "07" and "Splash"
    // do not. The scene text therefore enters the path below only when it is a plain level number,
    // and "7" gives 7.toml in the level directory.
    for (int n = 1; n <= scenes::LEVEL_COUNT; ++n)
        if (o.scene == std::to_string(n)) {
            path = LevelDirectory() + "/" + o.scene + ".toml";
            return true;
        }
    error =
        "--map-png draws a level: --scene takes 1.." + std::to_string(scenes::LEVEL_COUNT) + ", not '" + o.scene + "'";
    return false;
}

int DrawMap(const AppOptions& o) {
    std::string path, error;
    if (!MapSource(o, path, error)) return Fail(error);
    LevelData level;
    if (!Load(path, level, error)) return Fail(error);
    const LevelMap map = DrawLevelMap(level);
    if (!WritePng(o.mapPngPath, map.width, map.height, map.rgba)) return Fail("cannot write the map " + o.mapPngPath);
    return 0;
}

}  // namespace

// When both tools are asked for, the check runs and the map is not drawn.
int RunLevelTools(const AppOptions& o) {
    if (!o.checkLevelPath.empty()) return CheckLevelFile(o.checkLevelPath);
    if (!o.mapPngPath.empty()) return DrawMap(o);
    return -1;
}

}  // namespace qh
