#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qh::test {

// A fresh, empty folder under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct GameRun {
    int status = -1;
    std::string stderrText;
    nlohmann::json state;  // the --state-out document, if one was written
};

// Runs the game binary headless with these arguments (plus --headless and a --state-out in
// `dir`), waits for it, and reads the state document.
GameRun RunGameBinary(const TempDir& dir, std::vector<std::string> args, bool headless = true);

// The same run started and left going: its process id (0 if it could not start). Its stderr
// and state document are read by FinishedRun once it has ended with `waitStatus`.
pid_t SpawnGameBinary(const TempDir& dir, std::vector<std::string> args, bool headless = true);
GameRun FinishedRun(const TempDir& dir, int waitStatus);

void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace qh::test
