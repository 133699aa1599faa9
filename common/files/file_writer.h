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
//   the name leads to                           written how
//   nothing yet                                 a new file, named when whole
//   a regular file we own, with one link, in    a new file beside it, which
//     a folder where we may create and rename     takes the name when whole,
//     and whose mode, group and extended          carrying them all
//     attributes (ACL) the new file can carry
//   any other regular file (another owner's,    in place: the new size is
//     a second hard link, a symbolic link as      reserved first, then the
//     the name, a folder that refuses new         bytes go in at once, so the
//     files, attributes a new file would lose)    owner, mode and links stay
//   a device, FIFO or socket                    in place, as the bytes come
//
// The name is opened as given and the system follows its links, with its
// rules for links and FIFOs in shared sticky folders; what the system
// refuses is 5 "File access denied".
//
// The new file is written unnamed where the file system can do that and
// named only when whole; elsewhere it has a hidden name (".name." and six
// random characters), and our own such files of the same target that no
// running save holds are removed at the next save. A failed flush to disk of
// the new file or of its folder is a failed save.
//
// A disk full (101 "Disk full") or a size limit is found before the old
// contents are touched: beside the old file by the write, in place by the
// reservation, which writes the new bytes past the old end where the file
// system cannot reserve and cuts the file back to its old size on a
// failure.
//
// Nothing waits for ever: opens are non-blocking, a FIFO that nobody reads is
// refused at once (code 6), and a file that takes no bytes is given
// kMaxWaitMilliseconds in all (code 110). An empty name, one holding a NUL or
// one of more than kMaxFileNameLength characters is 3 "Invalid filename", as
// is a missing folder (file_names.h).
//
// Work that runs off the window's thread can be cancelled (cancellation.h):
// the writer stops where every old file is still whole: before it opens,
// between chunks written beside the old file, in waits, before the rename,
// and in place before the old contents are touched (a reservation written
// past the old end is cut off again).
//
// A file that is neither committed nor discarded is discarded when it is
// destroyed: Replace keeps the old file whole (an in-place write that has
// begun cannot be taken back; a failure there is reported, as any other).
#pragma once

#include "common/files/file_names.h"
#include "common/files/file_platform.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr int kMaxWaitMilliseconds = 2000;

enum class WriteWay { Overwrite, Replace };

class FileWriter {
  public:
    static FileWriter Open(const std::string& fileName, WriteWay way);
    // The work file of a save (Overwrite): a regular file only, which is
    // checked not to be the file keptApart names (the log it is copied
    // into) before it is emptied; that is refused with 32. See
    // file_platform::OpenWorkFile for the rest.
    static FileWriter OpenWorkFile(const std::string& fileName, const std::string& keptApart);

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
    // Raises EInOutError, and the file is discarded; after a failed write
    // beside the old file it raises 103, as nothing whole is left to commit.
    void Commit();
    void Discard() noexcept;
    WriteWay Way() const noexcept { return way_; }
    bool IsOpen() const noexcept {
        return handle_ != file_platform::kNoHandle || newFile_.handle != file_platform::kNoHandle;
    }

  private:
    enum class Mode { Stream, HeldBack, Beside };
    FileWriter() = default;
    void CommitInPlace();

    WriteWay way_ = WriteWay::Overwrite;
    Mode mode_ = Mode::Stream;
    file_platform::Target target_;
    file_platform::Handle handle_ = file_platform::kNoHandle;
    file_platform::NewFile newFile_;
    std::string heldBack_; // the contents of an in-place replacement
    int waitLeft_ = kMaxWaitMilliseconds;
    bool failed_ = false; // a write beside the old file failed: nothing to commit
};

// Replaces fileName by bytes, whole (WriteWay::Replace).
void WriteWholeFile(const std::string& fileName, std::string_view bytes);

// An exclusive lock on a file, held for the life of the object, so that only
// one save at a time uses it. The file is created when missing; flock, else
// record locks, else a lock file beside it (file_platform::Lock). Waits up to
// waitMilliseconds for another holder, then raises EInOutError(32,
// busyMessage); a name that leads to no regular file raises 5.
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

// The same for every flush to disk of a file or a folder (fsync on POSIX):
// tests make the folder's flush fail with it.
using SystemFlush = int (*)(int fd);
SystemFlush SetSystemFlush(SystemFlush flush);

} // namespace common
