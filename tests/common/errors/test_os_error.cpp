/*
 * Runs each errno value through the plain translation and then through the thrown exception, so
 * that both have to agree on the code and the exception has to carry the right words as well.
 */
#include "common/errors/os_error.h"

#include "common/errors/exceptions.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

struct Case {
    int errnoValue;
    int code;
    const char* message;
};

TEST(InOutErrorCode, TranslatesTheSystemsNumbersIntoTheUsersWords) {
    // The pass-through rows take their code from the macro but spell its usual Linux number in the
    // message: where ELOOP is not 40, that row fails.
    const Case cases[] = {
        {ENOENT, 2, "File not found"},
        {ENOTDIR, 3, "Invalid filename"},
        {ENAMETOOLONG, 3, "Invalid filename"},
        {EMFILE, 4, "Too many open files"},
        {ENFILE, 4, "Too many open files"},
        {EACCES, 5, "File access denied"},
        {EPERM, 5, "File access denied"},
        {EISDIR, 5, "File access denied"},
        {EROFS, 5, "File access denied"},
        {ENOSPC, 101, "Disk full"},
        {EDQUOT, 101, "Disk full"},
        {ETXTBSY, ETXTBSY, "I/O error 26"},
        {ELOOP, ELOOP, "I/O error 40"},
        {EBADF, EBADF, "I/O error 9"},
        // Numbers the table reads otherwise: EIO is 5 ("File access denied"),
        // ENETUNREACH 101 ("Disk full").
        {EIO, 31, "I/O error 31"},
        {EINTR, 31, "I/O error 31"},
        {ENETDOWN, 31, "I/O error 31"},
        {ENETUNREACH, 31, "I/O error 31"},
        {EISCONN, 31, "I/O error 31"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::InOutErrorCode(c.errnoValue), c.code) << "errno " << c.errnoValue;
        // The check below reports the same source line for every row; the trace tells which errno
        // failed.
        SCOPED_TRACE("errno " + std::to_string(c.errnoValue));
        common::testing::ExpectInOutError([&] { common::ThrowInOutError(c.errnoValue); }, c.code,
                                          c.message);
    }
}

} // namespace
