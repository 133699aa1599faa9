#include "common/errors/os_error.h"

#include "common/errors/exceptions.h"

#include <cerrno>

namespace common {
namespace {

struct Translation {
    int errnoValue;
    int code;
};

// Codes as the input/output error table numbers them. ENOENT is "file not
// found" here; a missing folder is told apart where the file is opened.
constexpr Translation kTranslations[] = {
    {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4},   {ENFILE, 4},   {EACCES, 5},
    {EPERM, 5},  {EISDIR, 5},  {EROFS, 5},        {ENOSPC, 101}, {EDQUOT, 101},
};

// Code of a failing device (ERROR_GEN_FAILURE): for errno values whose number
// the table gives another meaning, such as EIO (5, "File access denied").
constexpr int kDeviceFailure = 31;

constexpr int kCodesWithMeaning[] = {2, 3, 4, 5, 100, 101, 106};

} // namespace

int InOutErrorCode(int errnoValue) {
    for (const Translation& t : kTranslations)
        if (t.errnoValue == errnoValue)
            return t.code;
    for (const int code : kCodesWithMeaning)
        if (code == errnoValue)
            return kDeviceFailure;
    return errnoValue;
}

void ThrowInOutError(int errnoValue) {
    throw EInOutError(InOutErrorCode(errnoValue));
}

} // namespace common
