// Windows' error codes (GetLastError) read as their POSIX errno twins, so
// that a failure on Windows goes through the same table (os_error.h) and
// shows the same words as the same failure on Linux:
//
//   Windows error                                     errno twin   code
//   FILE_NOT_FOUND (2)                                ENOENT       2
//   PATH_NOT_FOUND (3), INVALID_NAME (123),           ENOENT, ...  3
//     BAD_PATHNAME (161), FILENAME_EXCED_RANGE (206),
//     DIRECTORY (267), INVALID_DRIVE (15)
//   TOO_MANY_OPEN_FILES (4)                           EMFILE       4
//   ACCESS_DENIED (5), WRITE_PROTECT (19),            EACCES       5
//     NOT_READY (21), CANNOT_MAKE (82)
//   SHARING_VIOLATION (32), LOCK_VIOLATION (33)       (none)       32
//   HANDLE_DISK_FULL (39), DISK_FULL (112),           ENOSPC       101
//     DISK_QUOTA_EXCEEDED (1295)
//   any other, e.g. FILE_EXISTS (80)                  (none)       80
//   any other the table has words for, e.g.           (none)       31
//     SEM_USER_LIMIT (106, "Invalid numeric input")
//
// Any other code keeps its Windows number, shown as "I/O error N" as on
// Windows itself, unless the table has other words for that number; then
// it is 31, the code of a failing device, as an errno would be. PATH_NOT_FOUND
// is a missing folder, the twin of the ENOENT that the opening code tells
// apart on Linux: it is 3 "Invalid filename" at once here.
#pragma once

namespace common {

// The code of the input/output error table for a Windows error code.
int InOutErrorCodeOfWindowsError(unsigned long windowsError);

// Raises EInOutError with that code.
[[noreturn]] void ThrowWindowsError(unsigned long windowsError);

} // namespace common
