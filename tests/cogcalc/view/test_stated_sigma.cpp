/*
 * Pins down how typed text becomes a sigma: blank text gives no value, a comma or a point may mark
 * the decimals, and anything refused throws SigmaError with the same rule followed by the quoted
 * text.
 */
#include "cogcalc/view/stated_sigma.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cogcalc {
namespace {

struct SigmaCase {
    const char* name;
    std::string text;
    std::optional<double> sigma;
};

TEST(ParseStatedSigma, EitherMarkAndEmptyForNone) {
    const SigmaCase cases[] = {
        {"Empty", "", std::nullopt},
        {"OnlySpaces", "  \t ", std::nullopt},
        {"Comma", "0,05", 0.05},
        {"Point", "0.05", 0.05},
        {"SpacesAround", "  0,5 ", 0.5},
        {"Exponent", "2E-3", 0.002},
        {"Whole", "3", 3.0},
        {"Tiny", "1e-300", 1e-300},
    };
    for (const SigmaCase& c : cases)
        EXPECT_EQ(ParseStatedSigma(c.text), c.sigma) << c.name;
}

TEST(ParseStatedSigma, OneMessageForEveryRefusal) {
    // 1E400 is too large for a double and 1e-400 too small; both must be refused, not turned into
    // infinity or zero.
    const char* refused[] = {"0",      "0,0", "-1",  "-0.5", "abc",  "1,5.2", "1E400",
                             "1e-400", "inf", "nan", ",",    "0x10", "1 2",   "+"};
    for (const char* text : refused) {
        try {
            ParseStatedSigma(text);
            ADD_FAILURE() << text << " accepted";
        } catch (const SigmaError& e) {
            EXPECT_EQ(e.what(), std::string(kSigmaRule) + ", ne „" + text + "“.");
        }
    }
}

TEST(ParseStatedSigma, LongTextIsCutInTheMessage) {
    // The quote stops after 40 characters and an ellipsis, so the x that spoils the number does
    // not appear in the message.
    const std::string pasted(10000, '7');
    try {
        ParseStatedSigma(pasted + "x");
        FAIL() << "accepted";
    } catch (const SigmaError& e) {
        EXPECT_EQ(e.what(), std::string(kSigmaRule) + ", ne „" + std::string(40, '7') + "…“.");
    }
}

} // namespace
} // namespace cogcalc
