#include "common/files/file_platform.h"

#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/files/file_writer.h"
#include "common/files/open_retrying.h"
#include "common/text/utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>
#include <utility>

namespace common::file_platform {
namespace {

constexpr int kInvalidFilename = 3;
constexpr int kSharingViolation = 32;
constexpr int kMaxLinkHops = 40; // as the system's own limit (ELOOP)
constexpr int kNameAttempts = 100;
// Room for ".", the random tail and the suffix within a name of 255 bytes.
constexpr std::size_t kMaxKeptNameBytes = 200;
constexpr std::size_t kTailLength = 6;
constexpr std::string_view kHiddenSuffix = ".novy";
constexpr std::chrono::milliseconds kLockRetry{20};

bool& UnnamedFilesAllowed() {
    static bool allowed = true;
    return allowed;
}

SystemWrite& WriteFunction() {
    static SystemWrite write = ::write;
    return write;
}

int Fd(Handle handle) {
    return static_cast<int>(handle);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The hidden name's fixed part: ".name." with the name cut at a character.
std::string HiddenStem(const std::string& target) {
    return "." + Utf8Prefix(NameOf(target), kMaxKeptNameBytes) + ".";
}

bool IsHiddenNameOf(const std::string& entry, const std::string& stem) {
    if (entry.size() != stem.size() + kTailLength + kHiddenSuffix.size() ||
        entry.compare(0, stem.size(), stem) != 0 ||
        entry.compare(entry.size() - kHiddenSuffix.size(), kHiddenSuffix.size(), kHiddenSuffix) !=
            0)
        return false;
    const auto tail = entry.begin() + static_cast<std::ptrdiff_t>(stem.size());
    return std::all_of(tail, tail + kTailLength,
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string RandomTail() {
    static std::mt19937_64 random{std::random_device{}() ^
                                  (static_cast<std::uint64_t>(::getpid()) << 32)};
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string tail(kTailLength, 'x');
    for (char& c : tail)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return tail;
}

// A link's text is relative to the folder the link stands in.
std::string FollowLinks(const std::string& name) {
    std::string path = name;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return path; // a new name (a missing folder is found on creation)
            ThrowInOutError(errno);
        }
        if (!S_ISLNK(st.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            ThrowInOutError(errno);
        link.resize(static_cast<std::size_t>(n));
        if (link.empty() || link.front() == '/' || path.find('/') == std::string::npos)
            path = link;
        else
            path = FolderOf(path).append("/").append(link);
    }
    ThrowInOutError(ELOOP);
}

// We may create and rename in the folder, and its sticky bit, if set,
// lets us rename over a file of ours.
bool FolderTakesRenames(const std::string& folder, uid_t fileOwner) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 ||
        ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t me = ::geteuid();
    return (st.st_mode & S_ISVTX) == 0 || me == 0 || st.st_uid == me || fileOwner == me;
}

[[noreturn]] void ThrowNoReader() {
    throw EInOutError(InOutErrorCode(ENXIO), "Soubor je roura, ze které nikdo nečte.");
}

[[noreturn]] void ThrowTimedOut() {
    throw EInOutError(InOutErrorCode(ETIMEDOUT), "Soubor nepřijímá data, zápis byl po 2 s vzdán.");
}

// Waits until fd takes bytes, within what is left of the waiting time.
bool WaitUntilWritable(int fd, int& waitLeft) {
    using Clock = std::chrono::steady_clock;
    while (waitLeft > 0) {
        pollfd ready{fd, POLLOUT, 0};
        const Clock::time_point start = Clock::now();
        const int status = ::poll(&ready, 1, waitLeft);
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        waitLeft -= static_cast<int>(std::min<long long>(waited, waitLeft));
        if (status > 0)
            return true; // ready, or a hang-up or error the next write reports
        if (status == 0)
            waitLeft = 0;
        else if (errno != EINTR)
            return true;
    }
    return false;
}

int FsyncRetrying(int fd) {
    int status;
    do
        status = ::fsync(fd);
    while (status != 0 && errno == EINTR);
    return status;
}

void FlushFolder(const std::string& folder) noexcept {
    const int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        FsyncRetrying(fd);
        ::close(fd);
    }
}

// Creating in a folder: a missing folder is an invalid name.
[[noreturn]] void ThrowCreateError(int err) {
    if (err == ENOENT)
        throw EInOutError(kInvalidFilename);
    ThrowInOutError(err);
}

} // namespace

bool AllowUnnamedFiles(bool allowed) {
    return std::exchange(UnnamedFilesAllowed(), allowed);
}

Target Inspect(const std::string& name) {
    Target target;
    target.path = FollowLinks(name);
    struct stat st {};
    if (::stat(target.path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            ThrowInOutError(errno);
        return target;
    }
    if (S_ISDIR(st.st_mode))
        ThrowInOutError(EISDIR);
    if (!S_ISREG(st.st_mode)) {
        target.kind = TargetKind::Other;
        return target;
    }
    target.kind = TargetKind::Regular;
    // Replacing must refuse what writing the file would refuse. The probe is
    // non-blocking and never empties the file.
    const int probe = OpenRetrying(target.path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0)
        ThrowInOutError(errno);
    ::close(probe);
    target.replaceable = st.st_uid == ::geteuid() && st.st_nlink == 1 &&
                         FolderTakesRenames(FolderOf(target.path), st.st_uid);
    return target;
}

Handle OpenInPlace(const Target& target, bool truncate) {
    // O_CREAT only for a new name: in a sticky folder the system refuses it
    // for another user's existing file (protected_regular), which we may write.
    const int fd = OpenRetrying(
        target.path, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (truncate ? O_TRUNC : 0) |
                         (target.kind == TargetKind::Missing ? O_CREAT : 0));
    if (fd >= 0)
        return fd;
    const int err = errno;
    struct stat st {};
    if (err == ENXIO && ::stat(target.path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
        ThrowNoReader();
    ThrowCreateError(err);
}

NewFile CreateBeside(const Target& target) {
    const bool exists = target.kind != TargetKind::Missing;
    struct stat old {};
    if (exists && ::stat(target.path.c_str(), &old) != 0)
        ThrowInOutError(errno);
    const mode_t mode = exists ? (old.st_mode & 0777) : 0666;
    const std::string folder = FolderOf(target.path);

    NewFile file;
    int err = 0;
    if (UnnamedFilesAllowed()) {
        int fd;
        do
            fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0)
            file.handle = fd;
        else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            err = errno; // the folder's own answer, not a file system without unnamed files
    }
    if (file.handle == kNoHandle && err == 0) {
        const std::string stem = folder + "/" + HiddenStem(target.path);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string candidate = stem + RandomTail() + std::string(kHiddenSuffix);
            const int fd =
                ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            if (fd >= 0) {
                file.handle = fd;
                file.hiddenName = std::move(candidate);
                break;
            }
            if (errno != EEXIST && errno != EINTR) {
                err = errno;
                break;
            }
        }
        if (file.handle == kNoHandle && err == 0)
            err = EEXIST;
    }
    if (file.handle == kNoHandle) {
        // A writable file in a folder that takes no new file is written in
        // place: refusing would break a save that always worked.
        if (exists && (err == EACCES || err == EPERM))
            return file;
        ThrowCreateError(err);
    }
    // Held while it is written, so that a later save leaves it alone.
    ::flock(Fd(file.handle), LOCK_EX | LOCK_NB);
    if (exists) {
        // A file we own: its group is kept where we are its member; the bits
        // go on after, as a change of group clears the set-group-ID bit.
        [[maybe_unused]] const int group =
            ::fchown(Fd(file.handle), static_cast<uid_t>(-1), old.st_gid);
        [[maybe_unused]] const int bits = ::fchmod(Fd(file.handle), old.st_mode & 07777);
    }
    return file;
}

void Publish(NewFile& file, const Target& target) {
    int err = 0;
    if (FsyncRetrying(Fd(file.handle)) != 0)
        err = errno;
    if (err == 0 && file.hiddenName.empty()) {
        // Named where it lies: the target itself when it is missing (linkat
        // never replaces), else, and when another save named it meanwhile,
        // a hidden name that the rename then moves over it.
        const std::string self = "/proc/self/fd/" + std::to_string(file.handle);
        const auto link = [&](const std::string& name) {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        if (target.kind != TargetKind::Missing || !link(target.path)) {
            if (target.kind == TargetKind::Missing && errno != EEXIST) {
                err = errno;
            } else {
                std::string hidden = FolderOf(target.path) + "/" + HiddenStem(target.path) +
                                     RandomTail() + std::string(kHiddenSuffix);
                if (link(hidden))
                    file.hiddenName = std::move(hidden);
                else
                    err = errno;
            }
        }
    }
    if (err == 0 && !file.hiddenName.empty() &&
        ::rename(file.hiddenName.c_str(), target.path.c_str()) != 0)
        err = errno;
    if (err != 0) {
        Abandon(file);
        ThrowCreateError(err);
    }
    file.hiddenName.clear();
    // Linux releases the descriptor even when close reports EINTR; the
    // rename is done, so a late report would wrongly fail a completed save.
    ::close(Fd(std::exchange(file.handle, kNoHandle)));
    // Flushing the folder only makes the rename survive a power cut sooner.
    FlushFolder(FolderOf(target.path));
}

void Abandon(NewFile& file) noexcept {
    if (!file.hiddenName.empty())
        ::unlink(file.hiddenName.c_str());
    file.hiddenName.clear();
    if (file.handle != kNoHandle)
        ::close(Fd(std::exchange(file.handle, kNoHandle)));
}

void RemoveStaleNewFiles(const Target& target) noexcept {
    const std::string folder = FolderOf(target.path);
    const std::string stem = HiddenStem(target.path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsHiddenNameOf(name, stem))
            continue;
        const std::string path = std::string(folder).append("/").append(name);
        const int fd = OpenRetrying(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A save that still runs holds its file locked.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

bool Reserve(Handle handle, std::uint64_t size) {
    if (size == 0)
        return true;
    int status;
    do
        status = ::fallocate(Fd(handle), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    while (status != 0 && errno == EINTR);
    if (status == 0)
        return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS || errno == ENODEV || errno == ESPIPE)
        return false;
    ThrowInOutError(errno);
}

void Write(Handle handle, std::string_view bytes, int& waitLeftMilliseconds) {
    while (!bytes.empty()) {
        const ssize_t n = WriteFunction()(Fd(handle), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN && WaitUntilWritable(Fd(handle), waitLeftMilliseconds))
                continue;
            if (errno == EAGAIN)
                ThrowTimedOut();
            ThrowInOutError(errno);
        }
        if (n == 0)
            ThrowInOutError(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Truncate(Handle handle, std::uint64_t size) {
    int status;
    do
        status = ::ftruncate(Fd(handle), static_cast<off_t>(size));
    while (status != 0 && errno == EINTR);
    if (status != 0)
        ThrowInOutError(errno);
}

void Flush(Handle handle) {
    if (FsyncRetrying(Fd(handle)) != 0 && errno != EINVAL && errno != EROFS)
        ThrowInOutError(errno);
}

void Close(Handle handle) {
    // Linux releases the descriptor even when close reports EINTR.
    if (::close(Fd(handle)) != 0 && errno != EINTR)
        ThrowInOutError(errno);
}

void CloseSilently(Handle handle) noexcept {
    ::close(Fd(handle));
}

Handle Lock(const std::string& path, int waitMilliseconds, const std::string& busyMessage) {
    // Read access suffices for the lock and never disturbs a FIFO's reader.
    const int fd = OpenRetrying(path, O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return kNoHandle; // creating the file itself fails next, with its message
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kNoHandle;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return kNoHandle; // a file system without locks
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            throw EInOutError(kSharingViolation, busyMessage);
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    return fd;
}

void Unlock(Handle handle) noexcept {
    ::close(Fd(handle)); // releases the lock
}

} // namespace common::file_platform

namespace common {

SystemWrite SetSystemWrite(SystemWrite write) {
    return std::exchange(file_platform::WriteFunction(), write ? write : ::write);
}

} // namespace common
