#include "content/level/LevelScenes.h"

#include <filesystem>

#include "ads/AdManagerObject.h"
#include "content/level/LevelBuilder.h"
#include "content/level/LevelLayers.h"
#include "content/level/LevelParser.h"
#include "flow/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "AssetDir.h"

namespace qh {
namespace {

std::string& Directory() {
    static std::string dir = std::string(QH_ASSET_DIR) + "/levels";
    return dir;
}

PlayerBuilder& PlayerMaker() {
    static PlayerBuilder maker = &BuildPlayer;
    return maker;
}

bool& WithoutEnemy() {
    static bool without = false;
    return without;
}

LevelData& Active() {
    static LevelData level;
    return level;
}

// The room a level without its file gets, so that the menus and the flow still work.
LevelData EmptyRoom(int number) {
    LevelData room;
    room.number = number;
    room.file = "(empty room)";
    room.width = room.depth = 7;
    LevelFloor floor;
    floor.rows = {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"};
    floor.rowLines.assign(floor.rows.size(), 0);
    room.floors.push_back(floor);
    LevelThing start;
    start.name = "Player";
    start.col = start.row = 3;
    start.position = room.CellCenter(0, 3, 3);
    room.things.push_back(start);
    return room;
}

void BuildFrom(World& world, int number, const std::string& path, const std::string& label) {
    // A level can be the first scene of a run (--scene, --level-file), so it brings one too.
    BuildAdManagerObject(world);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Debug::LogWarning(label + " is missing: level " + std::to_string(number) + " is an empty room");
        Active() = EmptyRoom(number);
    } else {
        LevelData level;
        LevelError err;
        if (!LoadLevelFile(path, label, level, err)) {
            Debug::LogError(err.ToString());
            Active() = LevelData{};
            SceneManager::LoadScene(scenes::kMainMenu);
            return;
        }
        Active() = std::move(level);
    }
    if (WithoutEnemy()) std::erase_if(Active().things, [](const LevelThing& t) { return t.kind == ThingKind::Enemy; });
    BuildLevel(world, Active(), PlayerMaker());
}

}  // namespace

void RegisterLevelScenes() {
    // Named before any scene loads, so masks made from them at start-up are right.
    RegisterLevelLayers();
    for (int n = 1; n <= scenes::LEVEL_COUNT; ++n)
        SceneManager::Register(std::to_string(n), [n](World& world) {
            const std::string file = std::to_string(n) + ".toml";
            // Errors name shipped files as the game's assets see them: "levels/3.toml".
            const bool shipped = LevelDirectory() == std::string(QH_ASSET_DIR) + "/levels";
            const std::string path = LevelDirectory() + "/" + file;
            BuildFrom(world, n, path, shipped ? "levels/" + file : path);
        });
}

void SetLevelPlayerBuilder(PlayerBuilder builder) { PlayerMaker() = builder ? builder : &BuildPlayer; }

void SetLevelsWithoutEnemy(bool without) { WithoutEnemy() = without; }
bool LevelsWithoutEnemy() { return WithoutEnemy(); }

void SetLevelDirectory(std::string directory) { Directory() = std::move(directory); }
const std::string& LevelDirectory() { return Directory(); }

bool PlayLevelFileAsScene(const std::string& path, std::string& sceneName, LevelError& err) {
    LevelData level;
    if (!LoadLevelFile(path, level, err)) return false;
    // Read again on every load, so a restart plays the file as it is now.
    const int number = level.number;
    SceneManager::Register(std::to_string(number),
                           [number, path](World& world) { BuildFrom(world, number, path, path); });
    sceneName = std::to_string(level.number);
    return true;
}

const LevelData* ActiveLevel() {
    const LevelData& level = Active();
    if (level.number == 0 || SceneManager::activeSceneName() != std::to_string(level.number)) return nullptr;
    return &level;
}

}  // namespace qh
