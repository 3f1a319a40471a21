#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qh {

// The debug log: kept in memory for tests and the state dump, echoed to stderr and to
// an optional file.
class Debug {
public:
    static void Log(std::string_view line);
    static void LogWarning(std::string_view line);
    static void LogError(std::string_view line);
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view fragment);

    static void SetEcho(bool toStderr);
    static bool SetFile(const std::string& path);  // false when it cannot be opened
    // Why writing the log file failed (it is then closed), or empty.
    static const std::string& FileError();
    static void Clear();
};

// Raised where a scene reference that must exist is missing; the runtime logs it.
struct NullReferenceError : std::exception {
    explicit NullReferenceError(std::string what) : message(std::move(what)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

template <class T>
T& Require(T* ptr, const char* what) {
    if (!ptr) throw NullReferenceError(std::string("NullReferenceException: ") + what);
    return *ptr;
}

}  // namespace qh
