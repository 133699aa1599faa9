// The portable parts of the Windows platform code: the error table, the
// device names and the UTF-16 conversions, tested on every platform.
#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/errors/windows_error.h"
#include "common/files/windows_names.h"
#include "common/text/wide_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// A Windows failure reads as the same failure on Linux.
TEST(WindowsErrors, ReadAsTheirErrnoTwins) {
    // No code is written in these rows: the expected one is computed from the errno twin, so a
    // change to that translation can move both sides together.
    const struct {
        unsigned long windowsError;
        int errnoTwin;
    } twins[] = {
        {2, ENOENT},   // FILE_NOT_FOUND
        {4, EMFILE},   // TOO_MANY_OPEN_FILES
        {5, EACCES},   // ACCESS_DENIED
        {19, EROFS},   // WRITE_PROTECT
        {39, ENOSPC},  // HANDLE_DISK_FULL
        {112, ENOSPC}, // DISK_FULL
    };
    for (const auto& twin : twins) {
        SCOPED_TRACE(twin.windowsError);
        EXPECT_EQ(common::InOutErrorCodeOfWindowsError(twin.windowsError),
                  common::InOutErrorCode(twin.errnoTwin));
    }
}

TEST(WindowsErrors, GiveTheTablesCodesAndWords) {
    const struct {
        unsigned long windowsError;
        int code;
        const char* message;
    } cases[] = {
        {3, 3, "Invalid filename"},   // PATH_NOT_FOUND: a missing folder
        {123, 3, "Invalid filename"}, // INVALID_NAME
        {206, 3, "Invalid filename"}, // FILENAME_EXCED_RANGE
        {1295, 101, "Disk full"},     // DISK_QUOTA_EXCEEDED
        {32, 32, "I/O error 32"},     // SHARING_VIOLATION, as Windows numbers it
        {33, 32, "I/O error 32"},     // LOCK_VIOLATION
        {80, 80, "I/O error 80"},     // FILE_EXISTS: no twin, its own number
        {106, 31, "I/O error 31"},    // a number the table has other words for
        {100, 31, "I/O error 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsError);
        EXPECT_EQ(common::InOutErrorCodeOfWindowsError(c.windowsError), c.code);
        try {
            common::ThrowWindowsError(c.windowsError);
            // Reached only when the call returns; without it a call that throws nothing would pass
            // unnoticed. An exception of another class is not caught here and fails the test.
            ADD_FAILURE() << "nothing raised";
        } catch (const common::EInOutError& e) {
            EXPECT_EQ(e.code(), c.code);
            // EXPECT_STREQ compares the characters; EXPECT_EQ would compare two pointers.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(WindowsDeviceNames, AreToldFromFileNames) {
    const struct {
        const char* name;
        bool device;
    } cases[] = {
        {"CON", true},
        {"con", true},
        {"nul.txt", true},
        {"C:\\data\\COM1 .dat", true},
        {"sub/Aux", true},
        {"LPT9", true},
        {"CONOUT$", true},
        {"C:prn", true},
        {"\\\\.\\pipe\\mechcalc", true},
        {"//./COM3", true},
        {"\\\\?\\GLOBALROOT\\Device\\Null", true},
        {"", false},
        {"CONSOLE", false},
        {"COM0", false},
        {"COM10", false},
        {"my.con", false},
        {"log.dat", false},
        {"\\\\server\\share\\con.d\\log.dat", false},
        {"Zavěšení.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::NamesWindowsDevice(c.name), c.device) << c.name;
}

TEST(WideText, KeepsEveryCharacterBothWays) {
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"log.dat", u"log.dat"},
        {"Zavěšení Ť", u"Zav\u011B\u0161en\u00ED \u0164"},
        {"\xE2\x80\xB0", u"\u2030"},               // three bytes
        {"a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"}, // beyond the BMP: a pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},     // the last code point
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(common::Utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
    }
}

// Each direction has its own table, since a replaced piece cannot be turned back. The z after an
// escape ends it; a letter from a to f would be read as one more hex digit.
TEST(WideText, MakesEachIllFormedPieceOneReplacementCharacter) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } fromUtf8[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"cut sequence at the end", "a\xC4", u"a\uFFFD"},
        {"cut sequence before ASCII", "\xE2\x80z", u"\uFFFD\uFFFDz"},
        {"over-long slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"byte FF", "\xFF", u"\uFFFD"},
    };
    // A sequence of full length but forbidden value gives one mark for all its bytes: ED A0 80,
    // which would be U+D800, becomes a single U+FFFD.
    for (const auto& c : fromUtf8)
        EXPECT_EQ(common::Utf16FromUtf8(c.utf8), c.utf16) << c.name;

    // U+FFFD is EF BF BD in UTF-8. Of two high surrogates only the first is replaced: the second
    // pairs with DC00 and gives U+10000, F0 90 80 80.
    const struct {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    } fromUtf16[] = {
        {"lone high surrogate", u"a\xD800z", "a\xEF\xBF\xBDz"},
        {"lone low surrogate", u"\xDC00", "\xEF\xBF\xBD"},
        {"high surrogate at the end", u"a\xDBFF", "a\xEF\xBF\xBD"},
        {"two high surrogates", u"\xD800\xD800\xDC00", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
    };
    for (const auto& c : fromUtf16)
        EXPECT_EQ(common::Utf8FromUtf16(c.utf16), c.utf8) << c.name;
}

} // namespace
