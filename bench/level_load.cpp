// Loading a level: file to first frame, navmesh included. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/level/LevelGeometry.h"
#include "content/level/LevelParser.h"
#include "content/level/LevelScenes.h"
#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RunOptions.h"
#include "platform/core/Time.h"
#include "platform/nav/NavService.h"
#include "platform/physics/CharacterBody.h"
#include "platform/render/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"
#include "AssetDir.h"
#include "ShippedLevels.h"

namespace qh {
namespace {

const std::string kLevelOne = std::string(QH_ASSET_DIR) + "/levels/1.toml";

// The level's own cost: a body and an eye stand in for the full player and its HUD.
GameObject* PlainPlayer(World& world, Vec3 position, float yaw) {
    GameObject* player = world.CreateObject("Player");
    player->tag = "Player";
    player->transform().SetPositionAndRotation(position, QuatFromEuler({0.0f, yaw, 0.0f}));
    player->AddComponent<CharacterBody>()->center = {0.0f, 1.0f, 0.0f};
    GameObject* eye = world.CreateObject("MainCamera", player);
    eye->tag = "MainCamera";
    eye->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    eye->AddComponent<Camera>();
    return player;
}

void BM_ParseLevelOne(benchmark::State& state) {
    for (auto _ : state) {
        LevelData level;
        LevelError err;
        if (!LoadLevelFile(kLevelOne, level, err)) state.SkipWithError(err.ToString().c_str());
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_ParseLevelOne)->Unit(benchmark::kMillisecond);

void BM_GeometryLevelOne(benchmark::State& state) {
    LevelData level;
    LevelError err;
    if (!LoadLevelFile(kLevelOne, level, err)) state.SkipWithError(err.ToString().c_str());
    for (auto _ : state) {
        LevelGeometry g = BuildLevelGeometry(level);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_GeometryLevelOne)->Unit(benchmark::kMillisecond);

// The whole load as the game does it: scene "1" read from its file, objects built and
// woken, the navmesh built from the static colliders, then the first frame.
void BM_LoadLevelOneToFirstFrame(benchmark::State& state) {
    ProcessState::ResetAll();
    RegisterLevelScenes();
    SetLevelPlayerBuilder(&PlainPlayer);
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ProcessState::ResetAll();
        auto world = std::make_unique<World>();
        world->AddService(std::make_unique<PhysicsWorld>());
        auto* nav = world->AddService(std::make_unique<NavService>(*world));
        SceneManager::Attach(*world);
        state.ResumeTiming();

        SceneManager::LoadNow(*world, "1");
        world->Frame(1.0f / 60);

        state.PauseTiming();
        if (!nav->hasNavMesh()) state.SkipWithError("no navmesh");
        objects = world->objects().size();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadLevelOneToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same load with everything a headless run of the game has: the real player and its
// HUD, the settings store, audio, UI and the ad manager, each started in the first frame.
// The navmesh of a shipped level is the one baked with the build (`baked` reads 1).
void LoadWithEveryServiceToFirstFrame(benchmark::State& state, const std::string& scene) {
    const auto dir = std::filesystem::temp_directory_path() / "qh-bench-level-load";
    std::filesystem::create_directories(dir);
    Application::SetHeadless(true);
    Debug::SetEcho(false);
    ProcessState::ResetAll();
    SetLevelPlayerBuilder(nullptr);
    RegisterAllTypes();
    RegisterAllScenes();
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    size_t objects = 0;
    bool baked = true;
    for (auto _ : state) {
        state.PauseTiming();
        ProcessState::ResetAll();
        RegisterAllScenes();  // the reset forgets them
        auto world = std::make_unique<World>();
        world->AddService(std::make_unique<SettingsStore>(options.dataDir));
        InstallAllServices(*world, options);
        auto* nav = world->GetService<NavService>();
        SceneManager::Attach(*world);
        state.ResumeTiming();

        SceneManager::LoadNow(*world, scene);
        world->Frame(options.frameDt);

        state.PauseTiming();
        if (!nav || !nav->hasNavMesh()) state.SkipWithError("no navmesh");
        baked = baked && nav && nav->lastBuildLoadedFromCache();
        auto* player = world->FindComponent<FirstPersonController>();
        if (!player || !player->ui) state.SkipWithError("the player did not start with its HUD");
        objects = world->objects().size();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["baked"] = baked ? 1.0 : 0.0;
}

void BM_LoadLevelOneWithEveryServiceToFirstFrame(benchmark::State& state) {
    LoadWithEveryServiceToFirstFrame(state, "1");
}
BENCHMARK(BM_LoadLevelOneWithEveryServiceToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// The largest shipped level, found when the benchmark runs. Goals: under 10 ms on one core
// (taskset -c N), file to first frame under 50 ms.
void BM_LoadLargestLevelWithEveryServiceToFirstFrame(benchmark::State& state) {
    const bench::ShippedLevel largest = bench::LargestShippedLevel();
    LoadWithEveryServiceToFirstFrame(state, largest.scene);
    state.counters["level"] = std::stod(largest.scene);
}
BENCHMARK(BM_LoadLargestLevelWithEveryServiceToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace qh
