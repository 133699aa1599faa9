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

// What a name leads to. The system follows the links whenever the name is
// opened (its rules on links and FIFOs in shared folders apply); the program
// never opens a path it has resolved itself.
struct Target {
    std::string path; // the name as given (on Windows: its links followed)
    TargetKind kind = TargetKind::Missing;
    // The name itself is a symbolic link: the file it leads to is written in
    // place, through the name, and a missing one is created through it.
    bool viaLink = false;
    // A new file may take its place and nothing of the old is lost: a
    // regular file we own, with one link, no link as its name, in a folder
    // where we may create and rename (and whose sticky bit would not refuse
    // the rename).
    bool replaceable = false;
};

// A new file beside a target; hiddenName is empty while it has no name.
struct NewFile {
    Handle handle = kNoHandle;
    std::string hiddenName;
};

// Classifies what name leads to, asking the system about the name itself
// (stat) and opening it for writing as a probe, so that whatever the system
// refuses there (5) is refused before anything is written. A folder is
// refused (5). The name is not checked here.
Target Inspect(const std::string& name);

// Opens an existing target for writing in place, or creates a missing one
// (Overwrite), without blocking: open(O_NONBLOCK), then blocking writes are
// waited for by Write within its bound. truncate empties a regular file. A
// FIFO with no reader is refused at once with a message saying so (6).
Handle OpenInPlace(const Target& target, bool truncate);

// A new file in the target's folder, carrying what the target carries: its
// exact mode and group and every extended attribute (the POSIX ACL among
// them), and nothing else (no ACL inherited from the folder); a missing
// target's: what creating a file under the umask gives. Unnamed where the
// file system allows (O_TMPFILE), else under a hidden name held locked
// (flock) while it is written. Returns kNoHandle in handle when the target
// exists and the folder refuses new files (EACCES, EPERM, EROFS) or any of
// the target's attributes cannot be given to the new file: it is then
// written in place.
NewFile CreateBeside(const Target& target);

// Flushes the new file (fsync), closes it and gives it the target's name:
// linkat to a hidden name, then rename over the target. The folder is
// flushed after, and a failure there raises too: the rename may not be on
// disk. On a failure before the rename the new file is removed.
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

// Reserves by writing where Reserve cannot: the part of bytes beyond the
// file's old end is written there, then the position goes back to the start.
// A failure (a full disk, a size limit) cuts the file back to its old size,
// which leaves the old contents whole, and raises. Returns the old size.
std::uint64_t ReserveByWriting(Handle handle, std::string_view bytes, int& waitLeftMilliseconds);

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

// Opens the work file for writing without emptying it, creating it when
// missing. It must be a regular file: a FIFO, socket or device raises 5 with
// a message naming it. One that we may not write is replaced by a new one
// where the folder lets us remove it. A new one is group-writable in a
// group-writable folder, so that the group's other members can save there.
Handle OpenWorkFile(const std::string& name);

// Whether name leads to the very file that handle has open (same device and
// inode); false when name leads to nothing.
bool SameFile(Handle handle, const std::string& name) noexcept;

// An exclusive lock on path: the file opened (created when missing) and
// locked by flock, else, where the file system has no flock, by a POSIX
// record lock, else by a lock file beside it (".name.zamek", created
// exclusively, removed by Unlock; one left by a process of this machine that
// no longer runs is removed). Waits up to waitMilliseconds for another
// holder, then raises 32 with busyMessage. A FIFO, socket or device of that
// name raises 5 with a message naming it. Every save locks the file it then
// writes: one we may not write is replaced first (as OpenWorkFile would),
// and a lock on a file that the name no longer leads to is taken again. Returns kNoHandle where no
// lock can be had at all (the folder takes no file); creating the file fails next.
Handle Lock(const std::string& path, int waitMilliseconds, const std::string& busyMessage);
void Unlock(Handle handle) noexcept;

// For tests: false makes CreateBeside use a hidden name, as on a file system
// without unnamed files. Returns the previous setting.
bool AllowUnnamedFiles(bool allowed);

// For tests: false makes flock and the record locks fail with ENOLCK, as on
// a network disk without a lock service. Returns the previous setting.
bool AllowKernelLocks(bool allowed);

} // namespace common::file_platform
