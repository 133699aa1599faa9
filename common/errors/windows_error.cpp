#include "common/errors/windows_error.h"

#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"

#include <cerrno>
#include <string>

namespace common {
namespace {

constexpr int kInvalidFilename = 3;
constexpr int kSharingViolation = 32;

struct Twin {
    unsigned long windowsError;
    int errnoValue; // 0: the table's code itself, below
    int code;
};

// Numbers as winerror.h gives them; the file is portable, so the table is
// tested on every platform.
constexpr Twin kTwins[] = {
    {2, ENOENT, 0},             // ERROR_FILE_NOT_FOUND
    {3, 0, kInvalidFilename},   // ERROR_PATH_NOT_FOUND: a missing folder
    {15, 0, kInvalidFilename},  // ERROR_INVALID_DRIVE
    {123, 0, kInvalidFilename}, // ERROR_INVALID_NAME
    {161, 0, kInvalidFilename}, // ERROR_BAD_PATHNAME
    {206, 0, kInvalidFilename}, // ERROR_FILENAME_EXCED_RANGE
    {267, 0, kInvalidFilename}, // ERROR_DIRECTORY
    {4, EMFILE, 0},             // ERROR_TOO_MANY_OPEN_FILES
    {5, EACCES, 0},             // ERROR_ACCESS_DENIED
    {19, EROFS, 0},             // ERROR_WRITE_PROTECT
    {21, EACCES, 0},            // ERROR_NOT_READY
    {82, EACCES, 0},            // ERROR_CANNOT_MAKE
    {32, 0, kSharingViolation}, // ERROR_SHARING_VIOLATION
    {33, 0, kSharingViolation}, // ERROR_LOCK_VIOLATION
    {39, ENOSPC, 0},            // ERROR_HANDLE_DISK_FULL
    {112, ENOSPC, 0},           // ERROR_DISK_FULL
    {1295, ENOSPC, 0},          // ERROR_DISK_QUOTA_EXCEEDED
};

// Code of a failing device (ERROR_GEN_FAILURE), for a number the table
// has other words for.
constexpr int kDeviceFailure = 31;

} // namespace

int InOutErrorCodeOfWindowsError(unsigned long windowsError) {
    for (const Twin& twin : kTwins)
        if (twin.windowsError == windowsError)
            return twin.errnoValue != 0 ? InOutErrorCode(twin.errnoValue) : twin.code;
    const int code = static_cast<int>(windowsError);
    const bool wordless = EInOutError::messageFor(code) == "I/O error " + std::to_string(code);
    return wordless ? code : kDeviceFailure;
}

void ThrowWindowsError(unsigned long windowsError) {
    throw EInOutError(InOutErrorCodeOfWindowsError(windowsError));
}

} // namespace common
