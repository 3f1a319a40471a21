#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qh {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
    std::string filePath;
    std::string fileError;
};
LogState& S() {
    static LogState s;
    return s;
}
// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t Utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto tail = [&](size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!tail(1) || !tail(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0;  // a UTF-16 surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!tail(1) || !tail(2) || !tail(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;
        if (c == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

// Text from outside (a page body, a file quoted in an error) reaches the terminal, the log
// file and the state document: bytes that are not UTF-8 and control characters other than
// tab and newline are written as \xNN, so none can drive the terminal or break the JSON.
void AppendPrintable(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto escape = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    while (!text.empty()) {
        const size_t n = Utf8Length(text);
        const auto c = static_cast<unsigned char>(text[0]);
        if (n == 0) {
            escape(c);
            text.remove_prefix(1);
        } else if (n == 1) {
            if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
                escape(c);
            else
                out += static_cast<char>(c);
            text.remove_prefix(1);
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            escape(c);  // a C1 control such as U+009B, which some terminals take for ESC [
            escape(static_cast<unsigned char>(text[1]));
            text.remove_prefix(2);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
}

void Write(std::string_view prefix, std::string_view line) {
    auto& s = S();
    std::string text(prefix);
    AppendPrintable(text, line);
    if (s.echo) std::fprintf(stderr, "%s\n", text.c_str());
    if (s.file && (std::fprintf(s.file.get(), "%s\n", text.c_str()) < 0 || std::fflush(s.file.get()) != 0)) {
        // Said once, on stderr, which is still there; the run's exit status reports it too.
        s.fileError = "cannot write the log file " + s.filePath + ": " + std::strerror(errno);
        std::fprintf(stderr, "quiet-halls: %s\n", s.fileError.c_str());
        s.file.reset();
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
    S().filePath = path;
    S().fileError.clear();
    return true;
}
const std::string& Debug::FileError() { return S().fileError; }
void Debug::Clear() { S().lines.clear(); }

}  // namespace qh
