#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.inc"
#include "HeadlessGame.h"
#include "ShippedLevels.h"
#include "autoplay/Autoplay.h"
#include "content/level/LevelScenes.h"
#include "flow/FirstRun.h"
#include "platform/scene/Service.h"
#include "platform/scene/World.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {

// The bot's own share of each frame: its look, its planning and its steering, timed around
// its frame-start call, apart from the game's frame that it drives.
class TimedBot : public Service {
public:
    TimedBot(World& world, std::uint32_t seed) : bot_(world, seed, false) {}
    void OnSceneLoaded() override { bot_.OnSceneLoaded(); }
    void OnSceneUnloading() override { bot_.OnSceneUnloading(); }
    void OnFrameStart() override {
        const bench::Sample s = bench::Measure([this] { bot_.OnFrameStart(); });
        ++frames;
        totalUs += s.us;
        worstUs = std::max(worstUs, s.us);
        // Its first seconds find the level's things and plan the first routes; after that
        // nothing it does may allocate.
        if (frames > kSettle) steadyAllocations += s.allocations;
    }
    const Autoplay& bot() const { return bot_; }

    static constexpr long kSettle = 120;
    long frames = 0;
    double totalUs = 0.0, worstUs = 0.0;
    std::size_t steadyAllocations = 0;

private:
    Autoplay bot_;
};

// A whole run of the bot on the largest shipped level, up to ten minutes of game time or
// the end of the level: with the enemy (state.range(0) = 1) and without it.
void BM_BotPlaysTheLargestLevel(benchmark::State& state) {
    const bool enemy = state.range(0) != 0;
    const bench::ShippedLevel largest = bench::LargestShippedLevel();
    SetLevelsWithoutEnemy(!enemy);
    bench::HeadlessGame game("qh-bench-bot");
    auto* timed = game.world.AddService(std::make_unique<TimedBot>(game.world, 1u));
    RunFirstTimeInit(*game.store);  // as a start straight into a level: the look's sensitivity above all
    game.Load(largest.scene);
    auto* player = game.world.FindComponent<FirstPersonController>();
    if (!player) {
        state.SkipWithError("the largest level has no player");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 36000 && timed->bot().report().wonAt < 0.0 && timed->bot().report().caughtAt < 0.0; ++i)
            game.Frame();
    }
    SetLevelsWithoutEnemy(false);
    const double frames = static_cast<double>(timed->frames);
    state.counters["level"] = std::stod(largest.scene);
    state.counters["frames"] = frames;
    state.counters["bot_us/frame"] = timed->totalUs / frames;
    state.counters["bot_worst_us"] = timed->worstUs;
    state.counters["bot_allocs/frame"] =
        static_cast<double>(timed->steadyAllocations) / std::max(1.0, frames - TimedBot::kSettle);
    state.counters["replans"] = timed->bot().report().replans;
    state.counters["won"] = timed->bot().report().wonAt >= 0.0 ? 1.0 : 0.0;
}
BENCHMARK(BM_BotPlaysTheLargestLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qh
