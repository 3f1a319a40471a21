/*
 * A file is opened first, then checked and read through the same descriptor, so what was checked
 * is what gets read even if the path is replaced meanwhile. The size limit is applied to the
 * reported size and again as bytes arrive. Each failure returns a fresh result, so partly read
 * bytes are never handed back.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qh {
namespace {

FileText Unreadable(std::string why, FileText::Status status = FileText::Status::Unreadable) {
    FileText result;
    result.status = status;
    result.error = std::move(why);
    return result;
}

FileText TooLarge(std::size_t maxBytes) {
    return Unreadable("is larger than " + std::to_string(maxBytes) + " bytes", FileText::Status::TooLarge);
}

}  // namespace

FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A default FileText already has status Missing, with no error text.
        if (errno == ENOENT) return {};
        return Unreadable(std::strerror(errno));
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Unreadable(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Unreadable("is not a regular file");
    // Refusing by size first also bounds the reserve below.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    FileText result;
    result.status = FileText::Status::Ok;
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arriving before any data was read is no failure; the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Unreadable(std::strerror(errno));
        // Zero bytes means end of file, the one way out with status Ok.
        if (n == 0) return result;
        // A file that grows while it is read still stops at the limit.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) return TooLarge(maxBytes);
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace qh
