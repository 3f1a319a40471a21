/*
 * Puts a whole file's contents in place through a temporary file and a rename, and reports the
 * first step that failed as text with the system's reason. WriteFileDurably does the steps in
 * order, with WriteAll pushing the bytes out and Fd holding each descriptor so that early returns
 * close it. An error before the rename completes leaves the target as it was and removes the
 * temporary file.
 */
#include "platform/settings/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserStorage.h"
#endif

namespace qh {
namespace {

std::string Failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal can interrupt the write before any byte went out, so it is simply tried again.
        // A short write continues below with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string WriteFileDurably(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    std::string temp = (dir / (file.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));  // creates the file with mode 0600
    if (fd.get() < 0) return Failure("cannot create a temporary file in", dir);

    std::string error;
    if (!WriteAll(fd.get(), bytes))
        error = Failure("cannot write", temp);
    else if (::fsync(fd.get()) != 0)
        error = Failure("cannot sync", temp);
    else if (::close(fd.release()) != 0)
        error = Failure("cannot close", temp);
    else if (::rename(temp.c_str(), file.c_str()) != 0)
        error = Failure("cannot rename over", file);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }

    // The rename is an entry in the directory, so it needs a sync of its own. A failure here is
    // reported although the new contents already stand under the final name.
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0 || ::fsync(dirFd.get()) != 0) return Failure("cannot sync the directory", dir);
#ifdef __EMSCRIPTEN__
    SaveBrowserStorage();
#endif
    return {};
}

}  // namespace qh
