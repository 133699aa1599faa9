// The operating system's error numbers (POSIX errno) translated into the codes
// of the input/output error table, so that the user reads the same words on
// every platform.
//
//   errno                           code   message
//   ENOENT                          2      File not found
//   ENOTDIR, ENAMETOOLONG           3      Invalid filename
//   EMFILE, ENFILE                  4      Too many open files
//   EACCES, EPERM, EISDIR, EROFS    5      File access denied
//   ENOSPC, EDQUOT                  101    Disk full
//   any other, e.g. ETXTBSY (26)    errno  I/O error 26
//   EIO (5), ENETUNREACH (101) ...  31     I/O error 31
//
// An errno not listed whose number the table gives another meaning would
// show the wrong words (EIO is 5, "File access denied"), so it takes 31, the
// code of a failing device. A missing folder on the path also gives ENOENT;
// the opening code tells it apart (see text_file.h).
#pragma once

namespace common {

int InOutErrorCode(int errnoValue);

// Raises EInOutError with the code for errnoValue.
[[noreturn]] void ThrowInOutError(int errnoValue);

} // namespace common
