/*
 * Checks the wording, rounding and line ends of the result texts. Partial centres are written with
 * up to 15 significant digits; the centre, the deviations and the mean are rounded to thousandths
 * and raise EInvalidOp when the value is too large for that. The decimal separator is passed to
 * each function as its last argument.
 */
#include "cogcalc/core/result_texts.h"

#include "common/errors/exceptions.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

namespace cogcalc {
namespace {

using common::testing::ExpectFailure;

// Puts the same point into all three places, so the expected text does not depend on which of them
// is printed.
PairSolution At(Point M) {
    return {M, M, M};
}

TEST(ResultTexts, PartialCentresAreWrittenUnrounded) {
    const SuspensionPair pairs[] = {{1, 2}, {3, 5}};
    // 1e15 + 5 has 16 digits, 1000000000000005; cut to 15 it rounds up and appears as
    // 1.00000000000001E15.
    const PairSolution solutions[] = {At({1.0 / 3, -2.25, 0}), At({1e-5, 2.0 / 3, 1e15 + 5})};
    EXPECT_EQ(PartialCentresText(pairs, solutions, "."),
              "T(1:2) = (0.333333333333333; -2.25; 0)\n"
              "T(3:5) = (1E-5; 0.666666666666667; 1.00000000000001E15)\n");
}

TEST(ResultTexts, TheCentreIsRoundedToThousandths) {
    // -1.2345 is 1234.5 thousandths, a tie, and goes to the even 1234.
    EXPECT_EQ(CentreText({1.0 / 3, -1.2345, 12.3456789}, "."), "T = (0.333; -1.234; 12.346)");
    EXPECT_EQ(CentreText({0, 2, 0}, "."), "T = (0; 2; 0)");
    // Ties again go to the even side: 0.5 thousandths gives 0 and 1.5 gives 2. A negative value
    // that rounds to zero is written without its sign.
    EXPECT_EQ(CentreText({-0.0004, 0.0005, 0.0015}, "."), "T = (0; 0; 0.002)");
}

TEST(ResultTexts, TheCentreBeyondTheRoundingIsAnInvalidOperation) {
    // 1e16 is 1e19 thousandths, more than a signed 64-bit integer can hold (about 9.2e18).
    ExpectFailure<common::EInvalidOp>(
        [] {
            (void)CentreText({0, 1e16, 0}, ".");
        },
        "Invalid floating point operation");
}

TEST(ResultTexts, DeviationLinesHaveTwoSpacesAfterTheEqualsSign) {
    EXPECT_EQ(PartialDeviationLine({1, 3}, 2.2360679774997898, "."),
              "Odchylka teziste 1:3 =  2.236\n");
    // Below half a thousandth shows as 0.
    EXPECT_EQ(PartialDeviationLine({4, 5}, 0.00049, "."), "Odchylka teziste 4:5 =  0\n");
    // Exactly half a thousandth still goes down to the even 0; 0.00051 is the first of these to go
    // up.
    EXPECT_EQ(PartialDeviationLine({4, 5}, 0.0005, "."), "Odchylka teziste 4:5 =  0\n");
    EXPECT_EQ(PartialDeviationLine({4, 5}, 0.00051, "."), "Odchylka teziste 4:5 =  0.001\n");
    ExpectFailure<common::EInvalidOp>(
        [] {
            (void)PartialDeviationLine({1, 2}, 1e16, ".");
        },
        "Invalid floating point operation");
}

TEST(ResultTexts, LineDeviationsCloseWithTwoEmptyLinesAndTheMean) {
    EXPECT_EQ(LineDeviationLine(2, 2.2360679774997898, "."), "Odchylka primky 2: 2.236\n");
    EXPECT_EQ(LineDeviationLine(12, 0.5, ","), "Odchylka primky 12: 0,5\n");
    // The two empty lines are part of the mean's own text, which has no line feed at its end.
    EXPECT_EQ(MeanLine(1.7453559924999299, "."), "\n\nPrumer: 1.745");
    ExpectFailure<common::EInvalidOp>([] { (void)LineDeviationLine(1, -1e16, "."); },
                                      "Invalid floating point operation");
    ExpectFailure<common::EInvalidOp>([] { (void)MeanLine(1e300, "."); },
                                      "Invalid floating point operation");
}

TEST(ResultTexts, NumbersUseTheGivenSeparator) {
    const SuspensionPair pairs[] = {{1, 2}};
    const PairSolution solutions[] = {At({0.5, -1.0 / 3, 2})};
    // Coordinates are parted by semicolons, so a decimal comma inside them stays unambiguous.
    EXPECT_EQ(PartialCentresText(pairs, solutions, ","), "T(1:2) = (0,5; -0,333333333333333; 2)\n");
    EXPECT_EQ(CentreText({0.5, -1.0 / 3, 2}, ","), "T = (0,5; -0,333; 2)");
    EXPECT_EQ(PartialDeviationLine({1, 2}, 0.25, ","), "Odchylka teziste 1:2 =  0,25\n");
    EXPECT_EQ(LineDeviationLine(1, 0.125, ","), "Odchylka primky 1: 0,125\n");
    EXPECT_EQ(MeanLine(1.5, ","), "\n\nPrumer: 1,5");
}

} // namespace
} // namespace cogcalc
