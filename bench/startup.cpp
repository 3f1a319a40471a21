/*
 * Times whole runs of the game binary as child processes, one per iteration, so each figure
 * includes process creation, loading and exit. The benchmarks differ only in the arguments they
 * hand to RunGame and in their iteration counts.
 */
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Wall time and peak memory of a whole headless run of the game binary.
void RunGame(benchmark::State& state, std::vector<std::string> args) {
    const auto dir = std::filesystem::temp_directory_path() / "qh-bench-startup";
    std::filesystem::create_directories(dir);
    args.insert(args.begin(), {QH_BINARY, "--headless", "--data-dir", dir.string()});
    // These pointers lead into the strings of args, so args must stay unchanged until the last
    // spawn. The closing null marks the end of the list for posix_spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        posix_spawn(&pid, QH_BINARY, &actions, nullptr, argv.data(), environ);
        int status = 0;
        rusage usage{};
        // Waits for this child alone and takes its own usage, so the peak is the largest single
        // run.
        wait4(pid, &status, 0, &usage);
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    // ru_maxrss is in kilobytes on Linux: 204800 becomes 200.
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

void BM_MainMenuOneFrame(benchmark::State& state) { RunGame(state, {"--scene", "MainMenu", "--frames", "1"}); }
BENCHMARK(BM_MainMenuOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_Level1SixHundredFrames(benchmark::State& state) { RunGame(state, {"--scene", "1", "--frames", "600"}); }
BENCHMARK(BM_Level1SixHundredFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
