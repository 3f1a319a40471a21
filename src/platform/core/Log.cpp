#include "platform/core/Log.h"

#include <cstdio>
#include <memory>

namespace qh {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};
LogState& S() {
    static LogState s;
    return s;
}
void Write(std::string_view prefix, std::string_view line) {
    auto& s = S();
    std::string text(prefix);
    text.append(line);
    if (s.echo) std::fprintf(stderr, "%s\n", text.c_str());
    if (s.file) {
        std::fprintf(s.file.get(), "%s\n", text.c_str());
        std::fflush(s.file.get());
    }
    s.lines.push_back(std::move(text));
}
}  // namespace

void Debug::Log(std::string_view line) { Write("", line); }
void Debug::LogWarning(std::string_view line) { Write("Warning: ", line); }
void Debug::LogError(std::string_view line) { Write("Error: ", line); }
const std::vector<std::string>& Debug::Lines() { return S().lines; }
bool Debug::Contains(std::string_view fragment) {
    for (const auto& l : S().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void Debug::SetEcho(bool toStderr) { S().echo = toStderr; }
bool Debug::SetFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    S().file.reset(f);
    return true;
}
void Debug::Clear() { S().lines.clear(); }

}  // namespace qh
