#include "common/file_replacement.h"

#include "common/exceptions.h"
#include "common/open_retrying.h"
#include "common/os_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <utility>

namespace common {
namespace {

constexpr int kInvalidFilename = 3;
constexpr int kMaxLinkHops = 40; // as the system's own limit (ELOOP)
constexpr int kNameAttempts = 100;
// Room for "." and the random tail within a name of at most 255 bytes.
constexpr std::size_t kMaxKeptNameBytes = 200;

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

// The name cut at a character boundary of its UTF-8 bytes.
std::string KeptPart(const std::string& name) {
    if (name.size() <= kMaxKeptNameBytes)
        return name;
    std::size_t end = kMaxKeptNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

std::string RandomTail() {
    static std::mt19937_64 random{std::random_device{}() ^
                                  (static_cast<std::uint64_t>(::getpid()) << 32)};
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string tail(6, 'x');
    for (char& c : tail)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return tail;
}

} // namespace

FileReplacement FileReplacement::Begin(const std::string& fileName) {
    if (fileName.empty() || fileName.find('\0') != std::string::npos)
        throw EInOutError(kInvalidFilename);
    FileReplacement replacement;
    replacement.target_ = FollowLinks(fileName);
    const std::string& target = replacement.target_;

    struct stat old {};
    bool exists = false;
    if (::stat(target.c_str(), &old) == 0) {
        exists = true;
        if (!S_ISREG(old.st_mode)) {
            replacement.inPlace_ = true;
            return replacement;
        }
        // Replacing must refuse what writing the file would refuse. The
        // probe is non-blocking and never empties the file.
        const int probe = OpenRetrying(target, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (probe < 0)
            ThrowInOutError(errno);
        ::close(probe);
    }

    const std::string stem = FolderOf(target) + "/." + KeptPart(NameOf(target)) + ".";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = stem + RandomTail();
        const int fd = OpenRetrying(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) {
            replacement.fd_ = fd;
            replacement.newFile_ = std::move(candidate);
            break;
        }
        if (errno == EEXIST)
            continue;
        // A writable file in a folder that takes no new file is written as
        // before, in place: refusing would break a save that always worked.
        if (exists && (errno == EACCES || errno == EPERM)) {
            replacement.inPlace_ = true;
            return replacement;
        }
        if (errno == ENOENT)
            throw EInOutError(kInvalidFilename);
        ThrowInOutError(errno);
    }
    if (replacement.fd_ < 0)
        ThrowInOutError(EEXIST);

    if (exists) {
        // Owner first: a change of owner clears the set-user-ID bits. Either
        // may be refused (another user's file, a file system without owners);
        // the new file then keeps what it was created with.
        if (::fchown(replacement.fd_, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int ignored =
                ::fchown(replacement.fd_, static_cast<uid_t>(-1), old.st_gid);
        }
        [[maybe_unused]] const int ignored = ::fchmod(replacement.fd_, old.st_mode & 07777);
    }
    return replacement;
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)), newFile_(std::move(other.newFile_)),
      fd_(std::exchange(other.fd_, -1)), inPlace_(other.inPlace_),
      done_(std::exchange(other.done_, true)) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        newFile_ = std::move(other.newFile_);
        fd_ = std::exchange(other.fd_, -1);
        inPlace_ = other.inPlace_;
        done_ = std::exchange(other.done_, true);
    }
    return *this;
}

FileReplacement::~FileReplacement() {
    Discard();
}

void FileReplacement::Commit() {
    if (inPlace_ || done_)
        return;
    int err = 0;
    int status;
    do
        status = ::fsync(fd_);
    while (status != 0 && errno == EINTR);
    if (status != 0)
        err = errno;
    // Linux releases the descriptor even when close reports EINTR.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR && err == 0)
        err = errno;
    if (err == 0 && ::rename(newFile_.c_str(), target_.c_str()) != 0)
        err = errno;
    if (err != 0) {
        Discard();
        ThrowInOutError(err);
    }
    done_ = true;
    // The rename is done; flushing the folder only makes it survive a power
    // cut sooner, and its failure would wrongly report a completed save.
    const int folder = OpenRetrying(FolderOf(target_), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void FileReplacement::Discard() noexcept {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!done_ && !newFile_.empty())
        ::unlink(newFile_.c_str());
    done_ = true;
}

} // namespace common
