#include "cogcalc/core/centre_of_gravity.h"

#include "common/errors/exceptions.h"
#include "tests/cogcalc/core/solver_fixtures.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace cogcalc {
namespace {

using common::testing::ExpectFailure;
using testing::Line;

PairSolution At(Point M) {
    return {M, M, M};
}

TEST(CentreOfGravity, IsTheMeanOfThePartialCentres) {
    const std::vector<PairSolution> solutions = {At({0, 1, 0}), At({0, 0, 4}), At({0, 2, 2})};
    const Point T = CentreOfGravity(solutions);
    EXPECT_BITS_EQ(T.x.value(), 0);
    EXPECT_BITS_EQ(T.y.value(), 1);
    EXPECT_BITS_EQ(T.z.value(), 2);
}

TEST(CentreOfGravity, RoundsEachRunningSumToDoubleInPairOrder) {
    // In x, 1 + 2^-53 rounds back to 1 each time; summed in extended it would
    // be 1 + 2^-52, as it is in y, where the small terms come first.
    const std::vector<PairSolution> solutions = {At({1, 0x1p-53, 0}), At({0x1p-53, 0x1p-53, 0}),
                                                 At({0x1p-53, 1, 0})};
    const Point T = CentreOfGravity(solutions);
    EXPECT_BITS_EQ(T.x.value(), 1.0 / 3);
    EXPECT_BITS_EQ(T.y.value(), (1 + 0x1p-52) / 3);
}

TEST(Deviation, IsMeasuredFromTheUnroundedCentre) {
    const Point T = CentreOfGravity(std::vector{At({1, 0, 0}), At({0, 0, 0}), At({0, 0, 0})});
    EXPECT_BITS_EQ(T.x.value(), 1.0 / 3);
    // Exactly 1 - T.x, one unit in the last place above the double nearest 2/3.
    EXPECT_BITS_EQ(Deviation({1, 0, 0}, T).value(), 0x1.5555555555556p-1);
    EXPECT_BITS_EQ(Deviation({0, 0, 0}, T).value(), 1.0 / 3);
}

TEST(Deviation, SquaresInExtendedPrecision) {
    // (10^200)² is beyond the double range but not beyond extended; the root
    // of the extended sum, stored, is √2·10^200.
    EXPECT_BITS_EQ(Deviation({1e200, 1e200, 0}, {0, 0, 0}).value(), 0x1.d8f9811335b57p+664);
    EXPECT_BITS_EQ(Deviation({0, 3, 4}, {0, 0, 0}).value(), 5);
}

TEST(Deviation, BeyondTheDoubleRangeOverflows) {
    ExpectFailure<common::EOverflow>(
        [] {
            (void)Deviation({1.5e308, 1.5e308, 1.5e308}, {0, 0, 0});
        },
        "Floating point overflow");
}

TEST(LineDistance, IsTheDistanceToTheFootOfThePerpendicular) {
    const Point T = {0, 1, 2};
    EXPECT_BITS_EQ(LineDistance(Line({0, 0, 0}, {0, 0, 1}), T).value(), 1);
    // The root of 5 in extended, stored.
    EXPECT_BITS_EQ(LineDistance(Line({0, 2, 0}, {1, 2, 0}), T).value(),
                   static_cast<double>(std::sqrt(5.0L)));
    EXPECT_BITS_EQ(LineDistance(Line({0, 0, 4}, {0, 1, 4}), T).value(), 2);
    // The length of the direction does not matter; T on the line gives 0.
    EXPECT_BITS_EQ(LineDistance(Line({8, 1, 2}, {-8, 1, 2}), T).value(), 0);
    EXPECT_BITS_EQ(LineDistance(Line({0, 0, 0}, {1e-100, 1e-100, 0}), {1, 0, 0}).value(),
                   0x1.6a09e667f3bcdp-1); // √0.5
}

TEST(LineDistance, OverflowsWhenThePlaneConstantIsNoDouble) {
    // G = -T·d = -3·10^308.
    ExpectFailure<common::EOverflow>(
        [] {
            (void)LineDistance(Line({0, 0, 0}, {1e308, 0, 0}), {3, 0, 0});
        },
        "Floating point overflow");
}

} // namespace
} // namespace cogcalc
