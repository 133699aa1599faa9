#include "common/files/file_reading.h"

#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/files/open_retrying.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace common::file_reading {
namespace {

constexpr int kInvalidFilename = 3;

[[noreturn]] void ThrowTimedOut() {
    throw EInOutError(InOutErrorCode(ETIMEDOUT),
                      "Soubor neposlal žádná data, čtení bylo po 2 s vzdáno.");
}

bool FolderOfNameExists(const std::string& name) {
    std::string path = name;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The system says ENOENT both for a missing file and for a missing folder on
// its path; the user is told which.
[[noreturn]] void ThrowOpenError(int err, const std::string& name) {
    if (err == ENOENT && !FolderOfNameExists(name))
        throw EInOutError(kInvalidFilename);
    ThrowInOutError(err);
}

// Waits until fd can be read, within what is left of the waiting time.
bool WaitUntilReadable(int fd, int& waitLeft) {
    using Clock = std::chrono::steady_clock;
    while (waitLeft > 0) {
        pollfd ready{fd, POLLIN, 0};
        const Clock::time_point start = Clock::now();
        const int status = ::poll(&ready, 1, waitLeft);
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        waitLeft -= static_cast<int>(std::min<long long>(waited, waitLeft));
        if (status > 0)
            return true; // ready, or a hang-up or error the next read reports
        if (status == 0)
            waitLeft = 0;
        else if (errno != EINTR)
            return true;
    }
    return false;
}

} // namespace

Opened Open(const std::string& name) {
    const int fd = OpenRetrying(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        ThrowOpenError(errno, name);
    // Linux opens a folder for reading; it is no file.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        ThrowInOutError(err);
    }
    return {fd, S_ISFIFO(st.st_mode)};
}

int OpenStandardInput() {
    const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        ThrowInOutError(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        ThrowInOutError(err);
    }
    return fd;
}

std::size_t Read(int fd, char* buffer, std::size_t size, int& waitLeftMilliseconds) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            ThrowInOutError(errno);
        if (!WaitUntilReadable(fd, waitLeftMilliseconds))
            ThrowTimedOut();
    }
}

void Close(int fd) {
    // Linux releases the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowInOutError(errno);
}

void CloseSilently(int fd) noexcept {
    ::close(fd);
}

} // namespace common::file_reading
