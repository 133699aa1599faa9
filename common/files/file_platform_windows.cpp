#include "common/files/file_platform.h"

#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/errors/windows_error.h"
#include "common/files/cancellation.h"
#include "common/files/file_writer.h"
#include "common/files/hidden_names.h"
#include "common/files/windows_names.h"
#include "common/text/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>
#include <utility>

// Files are opened with CreateFileW on their UTF-16 names and then held as
// C runtime descriptors (_open_osfhandle), so that every write goes through
// the one replaceable write function, as on Linux. A lock is a HANDLE.
namespace common::file_platform {
namespace {

constexpr int kInvalidFilename = 3;
constexpr int kSharingViolation = 32;
constexpr int kNameAttempts = 100;
constexpr std::chrono::milliseconds kLockRetry{20};
// The lock is taken on one byte far beyond any content: a byte-range lock
// would otherwise refuse the save's own writes into the locked file.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kDiskQuotaExceeded = 1295; // ERROR_DISK_QUOTA_EXCEEDED, not in MinGW's headers

ssize_t CrtWrite(int fd, const void* bytes, std::size_t count) {
    return ::_write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}

SystemWrite& WriteFunction() {
    static SystemWrite write = CrtWrite;
    return write;
}

// Windows flushes with FlushFileBuffers; the POSIX flush of the tests is kept
// only so that the tests build alike.
SystemFlush& FlushFunction() {
    static SystemFlush flush = nullptr;
    return flush;
}

int Fd(Handle handle) {
    return static_cast<int>(handle);
}

HANDLE OsHandle(Handle handle) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(Fd(handle)));
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The folder part of a name ("." for a bare name; "C:" stays a drive's
// current folder).
std::string FolderOf(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    if (sep == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    return sep == 0 || (sep == 2 && path[1] == ':') ? path.substr(0, sep + 1) : path.substr(0, sep);
}

std::string NameOf(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    if (sep == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
    return path.substr(sep + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (IsSeparator(folder.back()) || folder.back() == ':'))
        return folder + name;
    return folder + "\\" + name;
}

[[noreturn]] void ThrowLastError() {
    ThrowWindowsError(::GetLastError());
}

[[noreturn]] void ThrowDevice() {
    throw EInOutError(InOutErrorCode(ENXIO),
                      "Soubor je zařízení nebo roura, ne soubor na disku; zápis byl odmítnut.");
}

HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition,
            DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return ::CreateFileW(WideFromUtf8(path).c_str(), access, share, nullptr, disposition, flags,
                         nullptr);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A descriptor for a HANDLE of a file on disk; anything else is closed and
// refused.
Handle Adopt(HANDLE handle, int flags) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        ThrowDevice();
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        ThrowInOutError(EMFILE);
    }
    return fd;
}

// The path a symbolic link or junction leads to; the name itself otherwise.
std::string FollowLinks(const std::string& name, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return name;
    HANDLE handle = Open(name, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowLastError();
    wchar_t path[MAX_PATH + 8] = {};
    const DWORD n = ::GetFinalPathNameByHandleW(handle, path, MAX_PATH + 8, FILE_NAME_NORMALIZED);
    ::CloseHandle(handle);
    if (n == 0 || n >= MAX_PATH + 8)
        return name;
    std::wstring_view followed(path, n);
    if (followed.starts_with(L"\\\\?\\UNC\\"))
        return "\\\\" + Utf8FromWide(followed.substr(8));
    if (followed.starts_with(L"\\\\?\\"))
        followed.remove_prefix(4);
    return Utf8FromWide(followed);
}

[[noreturn]] void ThrowCreateError(DWORD err) {
    if (err == ERROR_FILE_NOT_FOUND)
        throw EInOutError(kInvalidFilename);
    ThrowWindowsError(err);
}

} // namespace

bool AllowUnnamedFiles(bool allowed) {
    // Windows has no unnamed files: the new file always has a hidden name.
    static bool setting = true;
    return std::exchange(setting, allowed);
}

bool AllowKernelLocks(bool allowed) {
    // LockFileEx works on every volume Windows writes.
    static bool setting = true;
    return std::exchange(setting, allowed);
}

Target Inspect(const std::string& name) {
    if (NamesWindowsDevice(name))
        ThrowDevice();
    Target target;
    target.path = name;
    const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = ::GetLastError();
        if (err != ERROR_FILE_NOT_FOUND && err != ERROR_PATH_NOT_FOUND)
            ThrowWindowsError(err);
        return target; // a missing folder is found on creation
    }
    target.path = FollowLinks(name, attributes);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        ThrowInOutError(EISDIR);
    // Replacing must refuse what writing the file would refuse (a read-only
    // file, one another program holds): the probe opens it for writing
    // without emptying it.
    HANDLE probe = Open(target.path, GENERIC_WRITE, kShareAll, OPEN_EXISTING);
    if (probe == INVALID_HANDLE_VALUE)
        ThrowLastError();
    if (::GetFileType(probe) != FILE_TYPE_DISK) {
        ::CloseHandle(probe);
        ThrowDevice();
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(probe, &info) != 0;
    ::CloseHandle(probe);
    target.kind = TargetKind::Regular;
    // ReplaceFileW gives the new file the old one's attributes and security
    // (its owner and who may write it); a second hard link would lose the
    // shared contents, so such a file is written in place.
    target.replaceable = known && info.nNumberOfLinks == 1;
    return target;
}

Handle OpenInPlace(const Target& target, bool truncate) {
    if (NamesWindowsDevice(target.path))
        ThrowDevice();
    HANDLE handle =
        Open(target.path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowCreateError(::GetLastError());
    const Handle fd = Adopt(handle, _O_WRONLY);
    // Emptied here rather than by CREATE_ALWAYS, which would also reset the
    // file's attributes.
    if (truncate && ::_chsize_s(Fd(fd), 0) != 0) {
        const int err = errno;
        ::_close(Fd(fd));
        ThrowInOutError(err);
    }
    return fd;
}

NewFile CreateBeside(const Target& target) {
    const bool exists = target.kind != TargetKind::Missing;
    const std::string stem = Join(FolderOf(target.path), HiddenStem(NameOf(target.path)));
    NewFile file;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = NewHiddenName(stem, ::GetCurrentProcessId());
        // Shared for reading only while it is written: a later save cannot
        // delete it as a stale leftover.
        HANDLE handle = Open(candidate, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) {
            file.handle = Adopt(handle, _O_WRONLY);
            file.hiddenName = std::move(candidate);
            return file;
        }
        const DWORD err = ::GetLastError();
        if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS)
            continue;
        // A writable file in a folder that takes no new file is written in
        // place: refusing would break a save that always worked.
        if (exists && err == ERROR_ACCESS_DENIED)
            return file;
        if (err == ERROR_PATH_NOT_FOUND || err == ERROR_FILE_NOT_FOUND)
            throw EInOutError(kInvalidFilename);
        ThrowWindowsError(err);
    }
    ThrowInOutError(EEXIST);
}

void Publish(NewFile& file, const Target& target) {
    DWORD err = 0;
    if (!::FlushFileBuffers(OsHandle(file.handle)))
        err = ::GetLastError();
    ::_close(Fd(std::exchange(file.handle, kNoHandle)));
    const std::wstring from = WideFromUtf8(file.hiddenName);
    const std::wstring to = WideFromUtf8(target.path);
    if (err == 0) {
        // ReplaceFileW keeps the old file's attributes and security; where it
        // cannot (another volume's file system, a file that vanished), the
        // rename replaces as on Linux.
        const bool replaced = target.kind == TargetKind::Regular &&
                              ::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!replaced && !::MoveFileExW(from.c_str(), to.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            err = ::GetLastError();
    }
    if (err != 0) {
        Abandon(file);
        ThrowCreateError(err);
    }
    file.hiddenName.clear();
}

void Abandon(NewFile& file) noexcept {
    if (file.handle != kNoHandle)
        ::_close(Fd(std::exchange(file.handle, kNoHandle)));
    if (!file.hiddenName.empty())
        ::DeleteFileW(WideFromUtf8(file.hiddenName).c_str());
    file.hiddenName.clear();
}

void RemoveStaleNewFiles(const Target& target) noexcept {
    const std::string folder = FolderOf(target.path);
    const std::string stem = HiddenStem(NameOf(target.path));
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileW(WideFromUtf8(Join(folder, stem + "*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = Utf8FromWide(entry.cFileName);
        // A save that still runs holds its file without sharing its deletion.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsHiddenNameOf(name, stem))
            ::DeleteFileW(WideFromUtf8(Join(folder, name)).c_str());
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

bool Reserve(Handle handle, std::uint64_t size) {
    LARGE_INTEGER current{};
    if (!::GetFileSizeEx(OsHandle(handle), &current))
        ThrowLastError();
    // Setting an allocation below the file's size would cut the file.
    if (size <= static_cast<std::uint64_t>(current.QuadPart))
        return true;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (::SetFileInformationByHandle(OsHandle(handle), FileAllocationInfo, &allocation,
                                     sizeof allocation))
        return true;
    const DWORD err = ::GetLastError();
    if (err == ERROR_DISK_FULL || err == ERROR_HANDLE_DISK_FULL || err == kDiskQuotaExceeded)
        ThrowWindowsError(err);
    return false;
}

std::uint64_t ReserveByWriting(Handle handle, std::string_view bytes, int& waitLeftMilliseconds) {
    LARGE_INTEGER current{};
    if (!::GetFileSizeEx(OsHandle(handle), &current))
        ThrowLastError();
    const auto oldSize = static_cast<std::uint64_t>(current.QuadPart);
    if (bytes.size() <= oldSize)
        return oldSize;
    try {
        if (::_lseeki64(Fd(handle), static_cast<long long>(oldSize), SEEK_SET) < 0)
            ThrowInOutError(errno);
        Write(handle, bytes.substr(oldSize), waitLeftMilliseconds);
    } catch (const EInOutError&) {
        ::_chsize_s(Fd(handle), static_cast<long long>(oldSize));
        throw;
    }
    if (::_lseeki64(Fd(handle), 0, SEEK_SET) < 0)
        ThrowInOutError(errno);
    return oldSize;
}

// Files on disk take their bytes at once; devices and pipes are refused
// before they are opened, so there is nothing to wait for.
void Write(Handle handle, std::string_view bytes, int& /*waitLeftMilliseconds*/) {
    while (!bytes.empty()) {
        const ssize_t n = WriteFunction()(Fd(handle), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowInOutError(errno);
        }
        if (n == 0)
            ThrowInOutError(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Truncate(Handle handle, std::uint64_t size) {
    if (::_chsize_s(Fd(handle), static_cast<long long>(size)) != 0)
        ThrowInOutError(errno);
}

void Flush(Handle handle) {
    if (!::FlushFileBuffers(OsHandle(handle)))
        ThrowLastError();
}

void Close(Handle handle) {
    if (::_close(Fd(handle)) != 0)
        ThrowInOutError(errno);
}

void CloseSilently(Handle handle) noexcept {
    ::_close(Fd(handle));
}

Handle OpenWorkFile(const std::string& name) {
    if (NamesWindowsDevice(name))
        ThrowDevice();
    HANDLE handle = Open(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowCreateError(::GetLastError());
    return Adopt(handle, _O_WRONLY); // a device or pipe is refused there
}

bool SameFile(Handle handle, const std::string& name) noexcept {
    if (name.empty() || NamesWindowsDevice(name))
        return false;
    HANDLE other = Open(name, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (other == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = ::GetFileInformationByHandle(OsHandle(handle), &a) != 0 &&
                      ::GetFileInformationByHandle(other, &b) != 0 &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                      a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    ::CloseHandle(other);
    return same;
}

Handle Lock(const std::string& path, int waitMilliseconds, const std::string& busyMessage) {
    if (NamesWindowsDevice(path))
        return kNoHandle;
    HANDLE handle = Open(path, GENERIC_READ, kShareAll, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE)
        return kNoHandle; // creating the file itself fails next, with its message
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return kNoHandle;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        OVERLAPPED where{};
        where.OffsetHigh = kLockOffsetHigh;
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &where))
            return reinterpret_cast<Handle>(handle);
        const DWORD err = ::GetLastError();
        if (err != ERROR_LOCK_VIOLATION && err != ERROR_IO_PENDING) {
            ::CloseHandle(handle);
            return kNoHandle; // a file system without locks
        }
        try {
            ThrowIfCancelled();
        } catch (...) {
            ::CloseHandle(handle);
            throw;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::CloseHandle(handle);
            throw EInOutError(kSharingViolation, busyMessage);
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

void Unlock(Handle handle) noexcept {
    HANDLE lock = reinterpret_cast<HANDLE>(handle);
    OVERLAPPED where{};
    where.OffsetHigh = kLockOffsetHigh;
    ::UnlockFileEx(lock, 0, 1, 0, &where);
    ::CloseHandle(lock);
}

} // namespace common::file_platform

namespace common {

SystemWrite SetSystemWrite(SystemWrite write) {
    return std::exchange(file_platform::WriteFunction(), write ? write : file_platform::CrtWrite);
}

SystemFlush SetSystemFlush(SystemFlush flush) {
    return std::exchange(file_platform::FlushFunction(), flush);
}

} // namespace common
