// The shared test helpers must fail where they should: a check that passes
// everything would quietly weaken every test that uses it.
#include "tests/common/case_name.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/temp_folder.h"

#include "common/errors/exceptions.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using common::testing::ExpectFailure;
using common::testing::ExpectInOutError;

// EInOutError carries a numeric code besides its message, so the helper's result is kept and its
// code read as well. ASSERT_TRUE must come before the dereference, because a failed expectation
// would leave nothing to look at.
TEST(ExpectFailure, PassesOnTheClassWithItsMessageAndHandsItBack) {
    const auto failure =
        ExpectFailure<common::EInOutError>([] { throw common::EInOutError(32); }, "I/O error 32");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), 32);
    ExpectInOutError([] { throw common::EInOutError(2); }, 2, "File not found");
}

TEST(ExpectFailure, ReportsEveryOtherOutcome) {
    // EXPECT_NONFATAL_FAILURE wants exactly one non-fatal failure whose text contains the given
    // part, so each statement here must fail once and say why.
    EXPECT_NONFATAL_FAILURE(ExpectFailure<common::EZeroDivide>([] {}, "x"), "got no failure");
    // The class is compared as well as the text: an EZeroDivide is not accepted where EMathError
    // is asked for.
    EXPECT_NONFATAL_FAILURE(ExpectFailure<common::EMathError>([] { throw common::EZeroDivide(); },
                                                              "Floating point division by zero"),
                            "got common::EZeroDivide");
    EXPECT_NONFATAL_FAILURE(ExpectFailure<common::EZeroDivide>([] { throw common::EOverflow(); },
                                                               "Floating point division by zero"),
                            "got common::EOverflow \"Floating point overflow\"");
    // The class is right here and only the quoted text differs, '1x' against '1y'.
    EXPECT_NONFATAL_FAILURE(
        ExpectFailure<common::EConvertError>([] { throw common::EConvertError("1x"); },
                                             "'1y' is not a valid floating point value"),
        "got common::EConvertError \"'1x' is not");
    // An int has no what(), so the helper needs a branch of its own for things that are not a
    // std::exception.
    EXPECT_NONFATAL_FAILURE(ExpectFailure<std::runtime_error>([] { throw 7; }, "7"),
                            "no std::exception");
    // The message is right and the code is not, so the code must be checked separately.
    EXPECT_NONFATAL_FAILURE(
        ExpectInOutError([] { throw common::EInOutError(2); }, 3, "File not found"),
        "with the code 2, expected 3");
}

// what() ends at the NUL; the texts differ only after it.
std::string WithNul(char last) {
    // The explicit length 2 keeps the NUL; without it the literal would end at the 1. The result
    // has three bytes, for example '1', NUL, 'x'.
    return std::string("1\0", 2) + last;
}
std::string ConvertMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

TEST(ExpectFailure, ComparesTheWholeMessagePastANulByte) {
    ExpectFailure<common::EConvertError>([] { throw common::EConvertError(WithNul('x')); },
                                         ConvertMessage(WithNul('x')));
    // Cut at the NUL, both messages would read '1 and look equal, so this fails as wanted only if
    // the full strings are compared.
    EXPECT_NONFATAL_FAILURE(
        ExpectFailure<common::EConvertError>([] { throw common::EConvertError(WithNul('x')); },
                                             ConvertMessage(WithNul('y'))),
        "got common::EConvertError");
}

TEST(ExpectBitsEq, TellsApartWhatEqualityTakesForTheSame) {
    // The sum is one unit in the last place above the double nearest to 0.3, so the expected value
    // is written in hexadecimal.
    EXPECT_BITS_EQ(0.1 + 0.2, 0x1.3333333333334p-2);
    EXPECT_BITS_EQ(common::Double(0.5), 0.5);
    // The operator == calls the two zeros equal; only the sign bit tells them apart.
    EXPECT_NONFATAL_FAILURE(EXPECT_BITS_EQ(-0.0, 0.0), "-0x0p+0");
    EXPECT_NONFATAL_FAILURE(EXPECT_BITS_EQ(1.0, 0x1.0000000000001p+0), "0x1.0000000000001p+0");
    // The last of the 64 significand bits of long double counts.
    EXPECT_NONFATAL_FAILURE(EXPECT_BITS_EQ(1.0L, 1.0L + 0x1p-63L), "is");
    // A NaN is unequal to itself under ==, yet its bits match, so the macro must accept it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_BITS_EQ(nan, nan);
}

TEST(ScopedCurrentDirectory, ComesBackToTheEarlierDirectory) {
    // The current directory belongs to the whole process, so a guard that failed to restore it
    // would disturb later tests. The folder is declared outside both blocks and so outlives both
    // guards.
    const std::filesystem::path before = std::filesystem::current_path();
    common::testing::TempFolder folder;
    {
        const common::testing::ScopedCurrentDirectory inFolder(folder.Path());
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.Path()));
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
    {
        // No folder is passed this time: the change is made behind the guard's back, and it must
        // still be undone.
        const common::testing::ScopedCurrentDirectory keep;
        std::filesystem::current_path(folder.Path()); // as a file dialog would
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(ScopedLocale, ComesBackToTheEarlierLocale) {
    // Passing nullptr only queries the locale. The answer is copied into a string because later
    // setlocale calls may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    {
        const common::testing::ScopedLocale comma(common::testing::ScopedLocale::kDecimalComma);
        // Whether a comma locale is installed depends on the machine; without one the guard must
        // be inactive and leave the locale as it was.
        if (comma.Active())
            EXPECT_STREQ(std::localeconv()->decimal_point, ",");
        else
            EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    const char* const none[] = {"no_SUCH.locale"};
    const common::testing::ScopedLocale missing(none);
    EXPECT_FALSE(missing.Active());
}

TEST(CaseName, SpellsOutWhatATestNameCannotHold) {
    using common::testing::CaseName;
    // GoogleTest names may hold only letters, digits and underscores, so the space, the sign and
    // the point are each replaced.
    EXPECT_EQ(CaseName(" -1.5E3"), "_minus1dot5E3");
    EXPECT_EQ(CaseName(""), "empty");
    EXPECT_EQ(CaseName("1\xD9"), "1x_D9");
    EXPECT_EQ(CaseName("+1,5"), "plus1comma5");
    // The sign of a negative zero must survive, or the cases for 0.0 and -0.0 would get the same
    // name.
    EXPECT_EQ(common::testing::ValueName(-0.0), "minus0");
    EXPECT_EQ(common::testing::ValueName(0.1), "0dot1");
    EXPECT_EQ(common::testing::SeparatorName("\xD9\xAB"), "arabic");
}

} // namespace
