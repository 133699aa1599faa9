// Writing a file: the one way the programs put bytes into a file. The log,
// the work file, the coordinate file, the picture and the report are all
// written here, with the same waiting bound, the same failure injection in
// tests and the same messages (os_error.h).
//
// Two ways of writing:
//
//   Overwrite  the file is created or emptied and written as the bytes come
//              (the work file "temp.tmp"); a failure leaves what was written.
//   Replace    the file holds its old contents or the new ones, whole:
//
//   the name leads to (links followed)          written how
//   nothing yet                                 a new file, named when whole
//   a regular file we own, with one link, in    a new file beside it, which
//     a folder where we may create and rename     takes the name when whole
//   any other regular file (another owner's,    in place: the new size is
//     a second hard link, a folder that           reserved first, then the
//     refuses new files)                          bytes go in at once, so the
//                                                 owner, mode and links stay
//   a device, FIFO or socket                    in place, as the bytes come
//
// The new file is written unnamed where the file system can do that and
// named only when whole; elsewhere it has a hidden name (".name." and six
// random characters), and our own such files of the same target that no
// running save holds are removed at the next save. A new file gets the
// permission bits of the file it replaces.
//
// A disk full is found before the old contents are touched: in place by the
// reservation, beside the old file by the write. Beside the old file it is
// told as 101 with a message saying the disk needs room for the new file
// beside the old one, which is kept (never destroyed to make room).
//
// Nothing waits for ever: opens are non-blocking, a FIFO that nobody reads is
// refused at once (code 6), and a file that takes no bytes is given
// kMaxWaitMilliseconds in all (code 110). An empty name, one holding a NUL or
// one of more than kMaxFileNameLength characters is 3 "Invalid filename", as
// is a missing folder.
//
// A file that is neither committed nor discarded is discarded when it is
// destroyed: Replace keeps the old file whole (an in-place write that has
// begun cannot be taken back; a failure there is reported, as any other).
#pragma once

#include "common/files/file_platform.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr int kMaxFileNameLength = 259;
inline constexpr int kMaxWaitMilliseconds = 2000;

enum class WriteWay { Overwrite, Replace };

// Raises 3 "Invalid filename" for a name no file may have here: empty,
// holding a NUL, or over kMaxFileNameLength characters (never cut short).
void CheckFileName(const std::string& name);

class FileWriter {
  public:
    static FileWriter Open(const std::string& fileName, WriteWay way);

    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // Raises EInOutError; after a failure the file is discarded (Replace)
    // or closed (Overwrite).
    void Write(std::string_view bytes);
    // Finishes the file: in place, reserves and writes what was held back;
    // beside the old file, flushes it to disk and gives it the name.
    // Raises EInOutError, and the file is discarded.
    void Commit();
    void Discard() noexcept;
    WriteWay Way() const noexcept { return way_; }
    bool IsOpen() const noexcept {
        return handle_ != file_platform::kNoHandle || newFile_.handle != file_platform::kNoHandle;
    }

  private:
    enum class Mode { Stream, HeldBack, Beside };
    FileWriter() = default;

    WriteWay way_ = WriteWay::Overwrite;
    Mode mode_ = Mode::Stream;
    file_platform::Target target_;
    file_platform::Handle handle_ = file_platform::kNoHandle;
    file_platform::NewFile newFile_;
    std::string heldBack_; // the contents of an in-place replacement
    int waitLeft_ = kMaxWaitMilliseconds;
};

// Replaces fileName by bytes, whole (WriteWay::Replace).
void WriteWholeFile(const std::string& fileName, std::string_view bytes);

// An exclusive lock on a file, held for the life of the object, so that only
// one save at a time uses it. The file is created when missing (where the
// folder refuses, or the name is no regular file, no lock is needed: the save
// fails or writes a device). Waits up to waitMilliseconds for another holder,
// then raises EInOutError(32, busyMessage).
class FileLock {
  public:
    static FileLock Acquire(const std::string& fileName, int waitMilliseconds,
                            const std::string& busyMessage);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    explicit FileLock(file_platform::Handle handle) noexcept : handle_(handle) {}
    file_platform::Handle handle_ = file_platform::kNoHandle;
};

// Every write of file contents goes through one replaceable function, the
// system's write by default: tests make a disk fill up part-way with it.
using SystemWrite = ssize_t (*)(int fd, const void* bytes, std::size_t count);
// Returns the previous function; nullptr restores the system's write.
SystemWrite SetSystemWrite(SystemWrite write);

} // namespace common
