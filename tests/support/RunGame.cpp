/*
 * Starts the game as a child process with its output directed into a temporary folder, then turns
 * the wait status and the files found there into a GameRun. RunGameBinary chains the steps: spawn,
 * waitpid, FinishedRun. A caller that must act on the live process uses the two halves and waits
 * in between. Both halves must get the same folder, as they meet only through state.json and
 * stderr.txt.
 */
#include "support/RunGame.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace qh::test {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("qh-test-" + std::to_string(rd()) + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

pid_t SpawnGameBinary(const TempDir& dir, std::vector<std::string> args, bool headless) {
    const auto statePath = dir / "state.json";
    const auto errPath = dir / "stderr.txt";
    // Otherwise FinishedRun could take an earlier run's document for this one's.
    std::filesystem::remove(statePath);
    std::vector<std::string> full{QH_BINARY};
    if (headless) full.emplace_back("--headless");
    full.emplace_back("--state-out");
    full.push_back(statePath.string());
    for (auto& a : args) full.push_back(std::move(a));
    // argv points into the strings of full, so full must not change from here on.
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, QH_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

GameRun FinishedRun(const TempDir& dir, int waitStatus) {
    GameRun run;
    // Death by a signal becomes 128 plus its number, as in shells: signal 11 gives 139.
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    run.stderrText = ReadFile(dir / "stderr.txt");
    // With exceptions off, malformed JSON gives a discarded value instead of a throw.
    if (std::filesystem::exists(dir / "state.json"))
        run.state = nlohmann::json::parse(ReadFile(dir / "state.json"), nullptr, false);
    return run;
}

GameRun RunGameBinary(const TempDir& dir, std::vector<std::string> args, bool headless) {
    const pid_t pid = SpawnGameBinary(dir, std::move(args), headless);
    // waitpid with 0 would wait for any child of the process group.
    if (pid == 0) return GameRun{};
    int status = 0;
    waitpid(pid, &status, 0);
    return FinishedRun(dir, status);
}

}  // namespace qh::test
