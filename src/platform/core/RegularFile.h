#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace qh {

// Reads a file the game was pointed at without ever blocking on it: a FIFO, a device such
// as /dev/zero or a directory is refused, and so is a file larger than `maxBytes`.
struct FileText {
    enum class Status { Ok, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // why not Ok ("is not a regular file", "Permission denied", ...)
};
FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace qh
