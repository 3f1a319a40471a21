#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qh {

// Replaces `file` so that a crash at any moment leaves either the old or the new contents:
// a temporary file (mode 0600) in the same directory is written and synced, renamed over
// `file`, and the directory is synced. Returns an empty string on success.
std::string WriteFileDurably(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qh
