#include "common/files/file_platform.h"

#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/files/cancellation.h"
#include "common/files/file_writer.h"
#include "common/files/hidden_names.h"
#include "common/files/open_retrying.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal> // kill
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace common::file_platform {
namespace {

constexpr int kInvalidFilename = 3;
constexpr int kSharingViolation = 32;
constexpr int kAccessDenied = 5;
constexpr int kNameAttempts = 100;
constexpr std::string_view kLockFileSuffix = ".zamek";
constexpr std::chrono::milliseconds kLockRetry{20};
// A wait is cut into slices, so that a cancel is heard within one.
constexpr int kWaitSliceMilliseconds = 100;

bool& UnnamedFilesAllowed() {
    static bool allowed = true;
    return allowed;
}

bool& KernelLocksAllowed() {
    static bool allowed = true;
    return allowed;
}

SystemWrite& WriteFunction() {
    static SystemWrite write = ::write;
    return write;
}

SystemFlush& FlushFunction() {
    static SystemFlush flush = ::fsync;
    return flush;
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
        ThrowIfCancelled();
        pollfd ready{fd, POLLOUT, 0};
        const Clock::time_point start = Clock::now();
        const int slice = std::min(waitLeft, kWaitSliceMilliseconds);
        const int status = ::poll(&ready, 1, slice);
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        waitLeft -= static_cast<int>(std::min<long long>(waited, waitLeft));
        if (status > 0)
            return true; // ready, or a hang-up or error the next write reports
        if (status == 0 && waited < slice)
            waitLeft -= std::min(waitLeft, slice - static_cast<int>(waited));
        else if (status < 0 && errno != EINTR)
            return true;
    }
    return false;
}

int FsyncRetrying(int fd) {
    int status;
    do
        status = FlushFunction()(fd);
    while (status != 0 && errno == EINTR);
    return status;
}

// A rename is on disk only once its folder is; a folder we may not open
// (no read permission) cannot be flushed by us at all. Returns the errno of
// a failed flush, 0 otherwise.
int FlushFolder(const std::string& folder) noexcept {
    const int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int err = 0;
    if (FsyncRetrying(fd) != 0 && errno != EINVAL && errno != EROFS)
        err = errno;
    ::close(fd);
    return err;
}

[[noreturn]] void ThrowNotRegular(const std::string& name) {
    throw EInOutError(kAccessDenied, "Soubor " + name +
                                         " není obyčejný soubor (je to roura, zásuvka nebo "
                                         "zařízení); ukládání ho nepoužije.");
}

// What the name itself is, for a message only: nothing is opened by it.
bool NamesSpecialFile(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) &&
           !S_ISDIR(st.st_mode);
}

// Creating in a folder: a missing folder is an invalid name.
[[noreturn]] void ThrowCreateError(int err) {
    if (err == ENOENT)
        throw EInOutError(kInvalidFilename);
    ThrowInOutError(err);
}

// The names of a file's extended attributes; empty where the file system
// has none. nullopt when they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(int fd, const std::string* path) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size =
            path ? ::llistxattr(path->c_str(), nullptr, 0) : ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t n = path ? ::llistxattr(path->c_str(), list.data(), list.size())
                               : ::flistxattr(fd, list.data(), list.size());
        if (n < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (n < 0)
            return std::nullopt;
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end == std::string::npos ? list.size() : end + 1;
        }
        return names;
    }
    return std::nullopt;
}

std::optional<std::string> AttributeValue(const std::string& path, const std::string& name) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t n = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (n < 0 && errno == ERANGE)
            continue;
        if (n < 0)
            return std::nullopt;
        value.resize(static_cast<std::size_t>(n));
        return value;
    }
    return std::nullopt;
}

// Gives the new file what the old one carries: its group, its exact mode and
// every extended attribute (the POSIX ACL is one), and drops what the new
// file got from its folder alone (a default ACL). False where any of it
// cannot be kept: the old file is then written in place instead.
bool CarryOver(int fd, const std::string& oldPath, const struct stat& old) {
    const auto oldNames = AttributeNames(-1, &oldPath);
    const auto newNames = AttributeNames(fd, nullptr);
    if (!oldNames || !newNames)
        return false;
    for (const std::string& name : *newNames)
        if (std::find(oldNames->begin(), oldNames->end(), name) == oldNames->end() &&
            ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    // The group before the bits, as a change of group clears the set-group-ID bit.
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 ||
        ::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    // Set after the bits: an ACL's mask is the group bits, which the mode
    // already holds, and the bits would otherwise rewrite the mask.
    for (const std::string& name : *oldNames) {
        const auto value = AttributeValue(oldPath, name);
        if (!value || ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

// A work file of ours is group-writable in a group-writable folder,
// whatever the umask, or the group's next member could not save there.
void OpenToTheGroup(int fd, const std::string& name) noexcept {
    struct stat folder {};
    struct stat file {};
    if (::stat(FolderOf(name).c_str(), &folder) == 0 && (folder.st_mode & S_IWGRP) != 0 &&
        ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::geteuid() &&
        (file.st_mode & S_IWGRP) == 0) [[maybe_unused]]
        const int bits = ::fchmod(fd, (file.st_mode & 07777) | S_IWGRP);
}

int CreateWorkFile(const std::string& name, bool exclusive) {
    const int fd = OpenRetrying(name, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                                          (exclusive ? O_EXCL : 0));
    if (fd < 0)
        ThrowCreateError(errno);
    OpenToTheGroup(fd, name);
    return fd;
}

bool Writable(const std::string& name) {
    return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
}

// A work file we may not write, removed where the folder lets us and made
// anew; false where it stays.
bool ReplaceUnwritable(const std::string& name) {
    if (NamesSpecialFile(name) || ::unlink(name.c_str()) != 0)
        return false;
    try {
        ::close(CreateWorkFile(name, true));
    } catch (const EInOutError&) {
        // another save made it first: that one is locked next
    }
    return true;
}

// 0 locked, EWOULDBLOCK held by another, any other errno: no such locks here.
int KernelLock(int fd, int& recordFd, const std::string& path) {
    if (!KernelLocksAllowed())
        return ENOLCK;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EINTR)
            break;
    }
    if (errno == EWOULDBLOCK)
        return EWOULDBLOCK;
    // Record locks need a file open for writing, and an open file
    // description of their own, so that two windows of one process exclude
    // each other too.
    if (recordFd < 0) {
        recordFd = OpenRetrying(path, O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat a {};
        struct stat b {};
        if (recordFd >= 0 && (::fstat(fd, &a) != 0 || ::fstat(recordFd, &b) != 0 ||
                              a.st_dev != b.st_dev || a.st_ino != b.st_ino)) {
            ::close(recordFd);
            recordFd = -1;
        }
        if (recordFd < 0)
            return ENOLCK;
    }
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(recordFd, F_OFD_SETLK, &range) == 0)
            return 0;
        if (errno != EINTR)
            break;
    }
    return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : errno;
}

std::mutex& LockFilesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The lock files this process holds, by their descriptors.
std::map<int, std::string>& LockFiles() {
    static std::map<int, std::string> files;
    return files;
}

std::string HostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A lock file names its holder ("pid host"); one of this machine whose
// process is gone was left by a crash and is removed.
bool RemoveIfStale(const std::string& lockPath) {
    const int fd = OpenRetrying(lockPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    char text[300] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return false; // being written by its holder
    const std::string holder(text, static_cast<std::size_t>(n));
    const std::size_t blank = holder.find(' ');
    if (blank == std::string::npos || holder.substr(blank + 1) != HostName() + "\n")
        return false;
    const long pid = std::strtol(holder.c_str(), nullptr, 10);
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
        return false;
    return ::unlink(lockPath.c_str()) == 0 || errno == ENOENT;
}

constexpr Handle kLockBusy = -2;

// The lock file's descriptor; kLockBusy while another holds it, kNoHandle
// where the folder takes no lock file.
Handle TryLockFile(const std::string& lockPath) {
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd =
            OpenRetrying(lockPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0 && (errno != EEXIST || !RemoveIfStale(lockPath)))
            break;
    }
    if (fd < 0)
        return errno == EEXIST ? kLockBusy : kNoHandle;
    const std::string holder = std::to_string(::getpid()) + " " + HostName() + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, holder.data(), holder.size());
    const std::lock_guard<std::mutex> guard(LockFilesMutex());
    LockFiles()[fd] = lockPath;
    return fd;
}

} // namespace

bool AllowUnnamedFiles(bool allowed) {
    return std::exchange(UnnamedFilesAllowed(), allowed);
}

bool AllowKernelLocks(bool allowed) {
    return std::exchange(KernelLocksAllowed(), allowed);
}

Target Inspect(const std::string& name) {
    Target target;
    target.path = name;
    struct stat self {};
    target.viaLink = ::lstat(name.c_str(), &self) == 0 && S_ISLNK(self.st_mode);
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        if (errno != ENOENT)
            ThrowInOutError(errno);
        return target; // a new name (a missing folder is found on creation)
    }
    if (S_ISDIR(st.st_mode))
        ThrowInOutError(EISDIR);
    if (!S_ISREG(st.st_mode)) {
        target.kind = TargetKind::Other;
        return target;
    }
    target.kind = TargetKind::Regular;
    // Replacing must refuse what writing the file would refuse, the system's
    // rules on links in shared folders among it. The probe is non-blocking
    // and never empties the file.
    const int probe = OpenRetrying(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0)
        ThrowInOutError(errno);
    const bool known = ::fstat(probe, &st) == 0;
    ::close(probe);
    target.replaceable = known && !target.viaLink && S_ISREG(st.st_mode) &&
                         st.st_uid == ::geteuid() && st.st_nlink == 1 &&
                         FolderTakesRenames(FolderOf(name), st.st_uid);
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
    // The name is no link (Inspect): lstat reads the file itself.
    if (exists && (::lstat(target.path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)))
        return NewFile{};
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
        const std::string stem = folder + "/" + HiddenStem(NameOf(target.path));
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string candidate = NewHiddenName(stem, ::getpid());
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
    if (exists && !CarryOver(Fd(file.handle), target.path, old)) {
        Abandon(file);
        return NewFile{};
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
                std::string hidden = FolderOf(target.path) + "/" +
                                     NewHiddenName(HiddenStem(NameOf(target.path)), ::getpid());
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
    // Until its folder is on disk the rename may be lost, and the old file
    // come back after a power cut: a save that cannot say it is kept fails.
    if (const int folderErr = FlushFolder(FolderOf(target.path)); folderErr != 0)
        ThrowInOutError(folderErr);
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
    const std::string stem = HiddenStem(NameOf(target.path));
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

std::uint64_t ReserveByWriting(Handle handle, std::string_view bytes, int& waitLeftMilliseconds) {
    struct stat st {};
    if (::fstat(Fd(handle), &st) != 0)
        ThrowInOutError(errno);
    const auto oldSize = static_cast<std::uint64_t>(st.st_size);
    if (!S_ISREG(st.st_mode) || bytes.size() <= oldSize)
        return oldSize;
    try {
        if (::lseek(Fd(handle), static_cast<off_t>(oldSize), SEEK_SET) < 0)
            ThrowInOutError(errno);
        Write(handle, bytes.substr(oldSize), waitLeftMilliseconds);
    } catch (const EInOutError&) {
        // Only what lay past the old end is cut away.
        int status;
        do
            status = ::ftruncate(Fd(handle), static_cast<off_t>(oldSize));
        while (status != 0 && errno == EINTR);
        throw;
    }
    if (::lseek(Fd(handle), 0, SEEK_SET) < 0)
        ThrowInOutError(errno);
    return oldSize;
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

Handle OpenWorkFile(const std::string& name) {
    const int fd = OpenRetrying(name, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (NamesSpecialFile(name) || err == ENXIO)
            ThrowNotRegular(name); // ENXIO: a FIFO that nobody reads
        if (err == ENOENT)
            return CreateWorkFile(name, false); // through a link too, by the system's rules
        // Another member's file, or one we made read-only: a new one takes
        // its place where the folder lets us remove it (never in another
        // user's sticky folder, nor for another user's link there).
        if ((err == EACCES || err == EPERM) && ::unlink(name.c_str()) == 0)
            return CreateWorkFile(name, true);
        ThrowCreateError(err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        ThrowNotRegular(name);
    }
    OpenToTheGroup(fd, name); // one the lock has just created, say
    return fd;
}

bool SameFile(Handle handle, const std::string& name) noexcept {
    struct stat open {};
    struct stat named {};
    return !name.empty() && ::fstat(Fd(handle), &open) == 0 && ::stat(name.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

Handle Lock(const std::string& path, int waitMilliseconds, const std::string& busyMessage) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    const auto waitOrGiveUp = [&] {
        ThrowIfCancelled();
        if (std::chrono::steady_clock::now() >= deadline)
            throw EInOutError(kSharingViolation, busyMessage);
        std::this_thread::sleep_for(kLockRetry);
    };
    // A lock on a file that another save then replaces would guard nothing:
    // a file we may not write (the work file of another member of a group
    // folder) is replaced before it is locked, and a lock taken on a file
    // that the name no longer leads to is given up and taken again.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        // Read access suffices for flock and never disturbs a FIFO's reader.
        const int fd = OpenRetrying(path, O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            const int err = errno;
            if (NamesSpecialFile(path))
                ThrowNotRegular(path);
            if ((err == EACCES || err == EPERM) && ReplaceUnwritable(path))
                continue;
            break;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            ThrowNotRegular(path);
        }
        int recordFd = -1;
        int status;
        while ((status = KernelLock(fd, recordFd, path)) == EWOULDBLOCK) {
            try {
                waitOrGiveUp();
            } catch (...) {
                ::close(fd);
                if (recordFd >= 0)
                    ::close(recordFd);
                throw;
            }
        }
        const bool replaced =
            status == 0 && (!SameFile(fd, path) || (!Writable(path) && ReplaceUnwritable(path)));
        if (status == 0 && !replaced) {
            if (recordFd < 0)
                return fd;
            ::close(fd); // the record lock lives on in its own description
            return recordFd;
        }
        ::close(fd);
        if (recordFd >= 0)
            ::close(recordFd);
        if (!replaced)
            break; // a file system without locks
    }
    // No lock on the file itself: a lock file beside it, which only one
    // save at a time can create.
    const std::string lockPath =
        FolderOf(path) + "/." + NameOf(path) + std::string(kLockFileSuffix);
    for (;;) {
        const Handle lock = TryLockFile(lockPath);
        if (lock != kLockBusy)
            return lock; // kNoHandle: creating the file itself fails next, with its message
        waitOrGiveUp();
    }
}

void Unlock(Handle handle) noexcept {
    {
        const std::lock_guard<std::mutex> guard(LockFilesMutex());
        const auto file = LockFiles().find(Fd(handle));
        if (file != LockFiles().end()) {
            ::unlink(file->second.c_str());
            LockFiles().erase(file);
        }
    }
    ::close(Fd(handle)); // releases a kernel lock
}

} // namespace common::file_platform

namespace common {

SystemWrite SetSystemWrite(SystemWrite write) {
    return std::exchange(file_platform::WriteFunction(), write ? write : ::write);
}

SystemFlush SetSystemFlush(SystemFlush flush) {
    return std::exchange(file_platform::FlushFunction(), flush ? flush : ::fsync);
}

} // namespace common
