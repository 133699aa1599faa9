// Replacing a file whole or not at all: the new contents are written to a new
// file in the same folder, which takes the file's name only once it is
// complete and on disk. A failure on the way removes the new file, and the
// old one stays byte for byte as it was.
//
//   FileReplacement r = FileReplacement::Begin("log.dat");
//   if (r.InPlace()) { ...write "log.dat" itself, as any file... }
//   else { ...write to r.Descriptor() (or to r.NewFile() by name)...; r.Commit(); }
//
// What the name leads to decides the way:
//
//   the name is                     written to                       InPlace()
//   a regular file                  a new file beside it, renamed    false
//   not taken yet                   a new file, renamed to the name  false
//   a symbolic link (chain)         as for the file it leads to:     false
//                                   the file is replaced, the link stays
//   a device, FIFO, socket, folder  the name itself, as before       true
//   a regular file whose folder     the file itself (no new file     true
//     refuses a new file            can stand beside it)
//
// The new file gets the permission bits of the file it replaces (and its
// owner and group where the system allows); a new name gets what creating a
// file gives under the process's umask. Its name is the replaced file's
// name with a leading "." and a random tail, so a leftover after a crash is
// hidden and recognisable.
//
// Failures raise EInOutError with the codes of os_error.h; an existing file
// that could not be opened for writing is refused as opening it would refuse
// (a read-only file: 5 "File access denied"), so replacing never writes what
// writing could not. A missing folder is 3 "Invalid filename", and so is an
// empty name or one holding a NUL byte.
#pragma once

#include <string>

namespace common {

class FileReplacement {
  public:
    static FileReplacement Begin(const std::string& fileName);

    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement(); // discards what was not committed

    bool InPlace() const noexcept { return inPlace_; }
    // The file that is replaced: the name with its symbolic links followed.
    const std::string& Target() const noexcept { return target_; }
    // The new file, open for writing at Descriptor(); empty in place.
    const std::string& NewFile() const noexcept { return newFile_; }
    int Descriptor() const noexcept { return fd_; }

    // Flushes the new file to disk, closes it and renames it over the
    // target. On a failure the new file is removed first, then EInOutError
    // is raised. Does nothing in place or once committed or discarded.
    void Commit();
    // Closes and removes the new file; the target stays as it was.
    void Discard() noexcept;

  private:
    FileReplacement() = default;

    std::string target_;
    std::string newFile_;
    int fd_ = -1;
    bool inPlace_ = false;
    bool done_ = false; // committed or discarded
};

} // namespace common
