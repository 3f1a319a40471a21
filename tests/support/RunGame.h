#pragma once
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

void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace qh::test
