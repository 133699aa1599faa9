/*
 * Pins down the wording of errors shown to the user: the closing full stop, the window title taken
 * from the program's path, and the messages carried by the exceptions. The first two are tables of
 * input and expected text that share one row type. The exceptions are built directly and their
 * stored message is read back.
 */
#include "common/errors/error_display.h"
#include "common/errors/exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Hands the row's name to the test framework, so names must be unique within a table.
std::string CaseName(const testing::TestParamInfo<TextCase>& info) {
    return info.param.name;
}

class MessageForDisplayTest : public testing::TestWithParam<TextCase> {};

// The last byte is compared with the full stop's code, 0x2E. A slash is 0x2F and gets a stop; a
// hyphen, 0x2D, a comma and a space do not. The Czech letter ends in byte 0xBE in UTF-8, which is
// above only when read as unsigned. Empty text stays empty.
TEST_P(MessageForDisplayTest, AppendsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(common::MessageForDisplay(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    LastCharacter, MessageForDisplayTest,
    testing::Values(TextCase{"Letter", "File not found", "File not found."},
                    TextCase{"Digit", "I/O error 32", "I/O error 32."},
                    TextCase{"Quote", "'Edit1' is not a valid floating point value",
                             "'Edit1' is not a valid floating point value."},
                    TextCase{"FullStop", "Done.", "Done."},
                    TextCase{"Hyphen", "minus -", "minus -"}, TextCase{"Comma", "a,", "a,"},
                    TextCase{"Space", "trailing ", "trailing "},
                    TextCase{"Slash", "path/", "path/."},
                    TextCase{"CzechLetter", "chyba souboru ž", "chyba souboru ž."},
                    TextCase{"Empty", "", ""}),
    CaseName);

class ApplicationTitleTest : public testing::TestWithParam<TextCase> {};

// The folder goes first, with either kind of slash, so a dot in a folder's name does not cut the
// title. The first letter keeps its case and the rest become small: "COGCALC.EXE" gives "Cogcalc",
// "DirCos" gives "Dircos".
TEST_P(ApplicationTitleTest, IsTheFileNameCutAtItsFirstDot) {
    EXPECT_EQ(common::ApplicationTitle(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TextCase{"UpperCaseWindowsName", "C:\\Programs\\COGCALC.EXE", "Cogcalc"},
                    TextCase{"PlainUnixName", "/usr/local/bin/cogcalc", "cogcalc"},
                    TextCase{"SecondProgram", "/opt/x/dircos", "dircos"},
                    TextCase{"SeveralDots", "/a/Dir.Cos.exe", "Dir"},
                    TextCase{"MixedCase", "DirCos", "Dircos"},
                    TextCase{"DotInFolderOnly", "/my.tools/cogcalc", "cogcalc"},
                    TextCase{"NoFolder", "cogcalc", "cogcalc"}),
    CaseName);

// Codes 32 and 28 have no wording of their own and fall back on the number.
TEST(InOutErrorMessages, FollowTheErrorTable) {
    const struct {
        int code;
        const char* message;
    } table[] = {{2, "File not found"},
                 {3, "Invalid filename"},
                 {4, "Too many open files"},
                 {5, "File access denied"},
                 {100, "Read beyond end of file"},
                 {101, "Disk full"},
                 {106, "Invalid numeric input"},
                 {32, "I/O error 32"},
                 {28, "I/O error 28"}};
    for (const auto& row : table) {
        const common::EInOutError error(row.code);
        EXPECT_STREQ(error.what(), row.message) << row.code;
        EXPECT_EQ(error.code(), row.code);
    }
}

// The spaces and the comma must come through untouched, so users recognise what they typed.
TEST(ConvertErrorMessage, QuotesTheTextAsEntered) {
    EXPECT_STREQ(common::EConvertError(" 1,5 ").what(),
                 "' 1,5 ' is not a valid floating point value");
}

} // namespace
