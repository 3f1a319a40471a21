#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qh {

// Small POSIX file helpers that report failures as text instead of throwing.
struct ReadResult {
    bool exists = false;
    std::string bytes;
    std::string error;  // set when the file exists but could not be read
};
ReadResult ReadWholeFile(const std::filesystem::path& file);

// Replaces `file` so that a crash at any moment leaves either the old or the new contents:
// a temporary file (mode 0600) in the same directory is written and synced, renamed over
// `file`, and the directory is synced. Returns an empty string on success.
std::string WriteFileDurably(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qh
