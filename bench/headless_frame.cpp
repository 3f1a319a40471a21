// Steady-state headless frames with every service a headless run has. Goals: level 1 under
// 25 µs median; a 4-floor level 100 m across with 200 sleeping boxes under 100 µs, and 600
// more sleeping boxes adding under 10 µs; the 99th percentile under 1 ms; no allocation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "content/level/LevelScenes.h"
#include "content/level/ThingBuilder.h"
#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/RunOptions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {

constexpr const char* kDirName = "qh-bench-headless-frame";
const std::filesystem::path kDir = std::filesystem::temp_directory_path() / kDirName;

constexpr int kFileBoxes = 200;  // a level file holds at most 512 things

// Where box i of a 4-floor level stands: the rooms' inner cells 2..8 each way, so every
// box stands on free floor.
void BoxCell(int i, int& floor, int& col, int& row) {
    floor = i % 4;
    const int k = i / 4, room = k % 25, slot = k / 25;
    col = (room % 5) * 10 + 2 + (slot % 7);
    row = (room / 5) * 10 + 2 + (slot / 7) % 7;
}

// 50 × 50 cells of 2 m on each of four floors: rooms of 10 cells with a door in each wall,
// the player on the ground floor and `boxes` loose boxes spread over all floors.
std::string GeneratedLevel(int boxes) {
    constexpr int kSize = 50, kFloors = 4;
    std::string text = "level = 9\ncell = 2.0\nfloor_height = 3.0\n";
    for (int f = 0; f < kFloors; ++f) {
        text += "[[floors]]\ngrid = '''\n";
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                const bool edge = r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1;
                const bool wallRow = r % 10 == 0, wallCol = c % 10 == 0;
                char ch = '.';
                if (edge || wallRow || wallCol) ch = '#';
                if (!edge && wallRow && !wallCol && c % 10 == 5) ch = 'D';
                if (!edge && wallCol && !wallRow && r % 10 == 5) ch = 'D';
                text += ch;
            }
            text += '\n';
        }
        text += "'''\nthings = [\n";
        if (f == 0) text += "  { kind = \"player\", cell = [3, 3], yaw = 90 },\n";
        for (int i = 0; i < boxes; ++i) {
            int floor = 0, col = 0, row = 0;
            BoxCell(i, floor, col, row);
            if (floor != f) continue;
            text +=
                "  { kind = \"box\", cell = [" + std::to_string(col + 1) + ", " + std::to_string(row + 1) + "] },\n";
        }
        text += "]\n";
    }
    return text;
}

// Loads the scene, lets everything settle, then times each frame of the benchmark loop. With
// an enemy on its rounds, the level is loaded afresh (outside the timing, the same random
// numbers each time) every `framesPerLoad` frames, before it could catch the player standing
// at the start: the frames after a catch are not the level's own.
void RunFrames(benchmark::State& state, const std::string& levelFile, const std::string& scene, int extraBoxes = 0,
               int framesPerLoad = 0) {
    bench::HeadlessGame game(kDirName);
    World& world = game.world;
    std::string name = scene;
    if (!levelFile.empty()) {
        LevelError err;
        if (!PlayLevelFileAsScene(levelFile, name, err)) {
            state.SkipWithError(err.ToString().c_str());
            return;
        }
    }
    game.Load(name);
    if (extraBoxes > 0) {
        // Beyond what a level file may hold: built like the level's own boxes.
        const LevelData& level = *ActiveLevel();
        ThingContext context;
        world.BeginBatch();
        for (int i = kFileBoxes; i < kFileBoxes + extraBoxes; ++i) {
            LevelThing box;
            box.kind = ThingKind::Box;
            box.name = DefaultObjectName(ThingKind::Box);
            BoxCell(i, box.floor, box.col, box.row);
            box.position = level.CellCenter(box.floor, box.col, box.row);
            BuildThing(world, level, box, context);
        }
        world.EndBatch();
    }
    auto frame = [&game] { game.Frame(); };
    constexpr int kSettleFrames = 600;
    for (int i = 0; i < kSettleFrames; ++i) frame();  // loose bodies come to rest and sleep
    int bodies = 0, asleep = 0;
    for (const auto& o : world.objects())
        if (auto* rb = o->GetComponent<Rigidbody>()) {
            ++bodies;
            asleep += rb->IsSleeping() ? 1 : 0;
        }

    bench::FrameTimes frameUs;
    const auto* player = world.FindComponent<FirstPersonController>();
    bool caught = false;
    const std::size_t allocations = bench::TimeFrames(state, frameUs, framesPerLoad, frame, [&] {
        caught = caught || (player && player->state.isCaught);
        Random::InitState(1);
        game.Load(name);
        for (int i = 0; i < kSettleFrames; ++i) frame();
        player = world.FindComponent<FirstPersonController>();
    });
    state.counters["median_us"] = frameUs.Quantile(0.5);
    state.counters["p99_us"] = frameUs.Quantile(0.99);
    state.counters["worst_us"] = frameUs.Quantile(1.0);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["bodies"] = bodies;
    state.counters["asleep"] = asleep;
    state.counters["objects"] = static_cast<double>(world.objects().size());
    caught = caught || (player && player->state.isCaught);
    state.counters["caught"] = caught ? 1.0 : 0.0;  // must read 0
}

// Level 1 from its start, the enemy on its rounds; it would catch the idle player about 19 s in.
void BM_LevelOneFrame(benchmark::State& state) { RunFrames(state, "", "1", 0, 500); }
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_FourFloorLevelFrame(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    std::filesystem::create_directories(kDir);
    const auto file = kDir / ("level-" + std::to_string(boxes) + ".toml");
    std::ofstream(file) << GeneratedLevel(std::min(boxes, kFileBoxes));
    RunFrames(state, file.string(), "", boxes - std::min(boxes, kFileBoxes));
}
BENCHMARK(BM_FourFloorLevelFrame)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace qh
