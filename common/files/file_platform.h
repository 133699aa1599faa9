// What the file writer (file_writer.h) needs of the operating system, in
// words that hold on every platform. One implementation file per platform:
// file_platform_posix.cpp here (each call says what it uses there).
//
// Every call that can fail raises EInOutError with the code and message of
// the error table (os_error.h), so that the same failure reads the same on
// every platform; the calls marked noexcept report nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common::file_platform {

// An open file: a descriptor on POSIX, a HANDLE's bits on Windows.
using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

enum class TargetKind {
    Missing, // nothing of that name yet (its folder may be missing too)
    Regular,
    Other, // a device, FIFO or socket (a folder is refused by Inspect)
};

// What a name leads to, links followed.
struct Target {
    std::string path; // the name with its links followed
    TargetKind kind = TargetKind::Missing;
    // A new file may take its place and nothing of the old is lost: a
    // regular file we own, with one link, in a folder where we may create
    // and rename (and whose sticky bit would not refuse the rename).
    bool replaceable = false;
};

// A new file beside a target; hiddenName is empty while it has no name.
struct NewFile {
    Handle handle = kNoHandle;
    std::string hiddenName;
};

// Follows the links of name (lstat/readlink, 40 hops as ELOOP) and classifies
// what it leads to. A folder is refused (5). The name is not checked here.
Target Inspect(const std::string& name);

// Opens an existing target for writing in place, or creates a missing one
// (Overwrite), without blocking: open(O_NONBLOCK), then blocking writes are
// waited for by Write within its bound. truncate empties a regular file. A
// FIFO with no reader is refused at once with a message saying so (6).
Handle OpenInPlace(const Target& target, bool truncate);

// A new file in the target's folder, with the target's permission bits (and
// a missing target's: those of creating a file under the umask). Unnamed
// where the file system allows (O_TMPFILE), else under a hidden name held
// locked (flock) while it is written. Returns kNoHandle in handle when the
// folder refuses new files (EACCES, EPERM, EROFS) and the target exists.
NewFile CreateBeside(const Target& target);

// Flushes the new file (fsync), closes it and gives it the target's name:
// linkat to a hidden name, then rename over the target. The folder is
// flushed after. On a failure the new file is removed, then it raises.
void Publish(NewFile& file, const Target& target);

// Closes and removes a new file that is not published.
void Abandon(NewFile& file) noexcept;

// Removes the hidden files of earlier saves of target that are ours (our
// user's, regular, named as CreateBeside names them) and that no running
// save holds locked.
void RemoveStaleNewFiles(const Target& target) noexcept;

// Reserves room for size bytes from the start of the file without changing
// its contents or length (fallocate with FALLOC_FL_KEEP_SIZE). A disk
// without that room raises 101; false when the file system cannot reserve.
bool Reserve(Handle handle, std::uint64_t size);

// Writes all of bytes at the file's position through the replaceable system
// write (file_writer.h). A file that takes no bytes is waited for (poll)
// within waitLeftMilliseconds, which the wait uses up; then it raises 110.
void Write(Handle handle, std::string_view bytes, int& waitLeftMilliseconds);

// Cuts a regular file to size (ftruncate).
void Truncate(Handle handle, std::uint64_t size);

// Flushes a file to disk (fsync); a device or FIFO that cannot is no failure.
void Flush(Handle handle);

void Close(Handle handle);
void CloseSilently(Handle handle) noexcept;

// An exclusive lock on path (flock): the file opened (created when missing)
// and locked, waiting up to waitMilliseconds for another holder. Returns
// kNoHandle when the name leads to no regular file; raises 32 with
// busyMessage when the time runs out.
Handle Lock(const std::string& path, int waitMilliseconds, const std::string& busyMessage);
void Unlock(Handle handle) noexcept;

// For tests: false makes CreateBeside use a hidden name, as on a file system
// without unnamed files. Returns the previous setting.
bool AllowUnnamedFiles(bool allowed);

} // namespace common::file_platform
