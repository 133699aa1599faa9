/*
 * Checks how partial centres are averaged, how far points and lines lie from the result, and what
 * the whole solve returns for two, three and too few suspensions. The small tests come first and
 * feed hand-made solutions and lines to one step at a time. The SolveCentre tests then run
 * complete measurements, and the one with three suspensions reuses the numbers of the small tests,
 * so a failure there alone points at how the steps are joined. Results are compared exactly where
 * they are whole numbers or where the rounding itself is under test.
 */
#include "cogcalc/core/solve_centre.h"

#include "common/exceptions.h"
#include "tests/cogcalc/core/solver_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace cogcalc {
namespace {

using testing::Line;

// Puts M in all three points of the solution, so that a test needs to state only the partial
// centre.
PairSolution At(Point M) {
    return {M, M, M};
}

TEST(CentreOfGravity, IsTheMeanOfThePartialCentres) {
    // The y values 1, 0, 2 and the z values 0, 4, 2 add up to 3 and 6, so the means are whole and
    // can be compared exactly.
    const std::vector<PairSolution> solutions = {At({0, 1, 0}), At({0, 0, 4}), At({0, 2, 2})};
    const Point T = CentreOfGravity(solutions);
    EXPECT_EQ(T.x.value(), 0);
    EXPECT_EQ(T.y.value(), 1);
    EXPECT_EQ(T.z.value(), 2);
}

TEST(CentreOfGravity, RoundsEachRunningSumToDoubleInPairOrder) {
    // In x, 1 + 2^-53 rounds back to 1 each time; summed in extended it would
    // be 1 + 2^-52, as it is in y, where the small terms come first.
    const std::vector<PairSolution> solutions = {At({1, 0x1p-53, 0}), At({0x1p-53, 0x1p-53, 0}),
                                                 At({0x1p-53, 1, 0})};
    const Point T = CentreOfGravity(solutions);
    EXPECT_EQ(T.x.value(), 1.0 / 3);
    // Here 2^-53 + 2^-53 gives 2^-52 without loss, and adding 1 gives the next double after 1.
    // Reversing the solutions would swap the two expectations.
    EXPECT_EQ(T.y.value(), (1 + 0x1p-52) / 3);
}

TEST(Deviation, IsMeasuredFromTheUnroundedCentre) {
    const Point T = CentreOfGravity(std::vector{At({1, 0, 0}), At({0, 0, 0}), At({0, 0, 0})});
    EXPECT_EQ(T.x.value(), 1.0 / 3);
    // The distances are 1 - 1/3 and 1/3. A centre cut to 0.33 would give 0.67 and 0.33 and fail.
    EXPECT_DOUBLE_EQ(Deviation({1, 0, 0}, T).value(), 2.0 / 3);
    EXPECT_DOUBLE_EQ(Deviation({0, 0, 0}, T).value(), 1.0 / 3);
}

TEST(Deviation, SquaresInExtendedPrecision) {
    // (10^200)² is beyond the double range but not beyond extended.
    EXPECT_DOUBLE_EQ(Deviation({1e200, 1e200, 0}, {0, 0, 0}).value(), std::sqrt(2.0) * 1e200);
    EXPECT_EQ(Deviation({0, 3, 4}, {0, 0, 0}).value(), 5);
}

TEST(Deviation, BeyondTheDoubleRangeOverflows) {
    // The squares fit extended, but the root, about 2.6·10^308, is above the largest double, about
    // 1.8·10^308.
    EXPECT_THROW(Deviation({1.5e308, 1.5e308, 1.5e308}, {0, 0, 0}), common::EOverflow);
}

TEST(LineDistance, IsTheDistanceToTheFootOfThePerpendicular) {
    // T is 1 from the z axis, 1 in y and 2 in z from the line y = 2, z = 0, and 2 from the line x
    // = 0, z = 4.
    const Point T = {0, 1, 2};
    EXPECT_EQ(LineDistance(Line({0, 0, 0}, {0, 0, 1}), T).value(), 1);
    EXPECT_DOUBLE_EQ(LineDistance(Line({0, 2, 0}, {1, 2, 0}), T).value(), std::sqrt(5.0));
    EXPECT_EQ(LineDistance(Line({0, 0, 4}, {0, 1, 4}), T).value(), 2);
    // The length of the direction does not matter; T on the line gives 0.
    EXPECT_EQ(LineDistance(Line({8, 1, 2}, {-8, 1, 2}), T).value(), 0);
    // The foot is (0.5, 0.5, 0), so the distance is the root of 0.25 + 0.25; the tiny length of
    // the direction has to cancel out.
    EXPECT_DOUBLE_EQ(LineDistance(Line({0, 0, 0}, {1e-100, 1e-100, 0}), {1, 0, 0}).value(),
                     std::sqrt(0.5));
}

// T lies on this line, so the distance itself would be 0: it is the intermediate value that
// overflows.
TEST(LineDistance, OverflowsWhenThePlaneConstantIsNoDouble) {
    // G = -T·d = -3·10^308.
    EXPECT_THROW(LineDistance(Line({0, 0, 0}, {1e308, 0, 0}), {3, 0, 0}), common::EOverflow);
}

TEST(LineDistanceSum, RoundsEachRunningSumAndDividesByTheCount) {
    LineDistanceSum sum;
    sum.Add(1);
    sum.Add(0x1p-53);
    sum.Add(0x1p-53);
    EXPECT_EQ(sum.Mean(3).value(), 1.0 / 3);

    LineDistanceSum large;
    large.Add(1e308);
    // The second Add throws already, before a mean is asked for.
    EXPECT_THROW(large.Add(1e308), common::EOverflow);
}

// The count is taken as given and not from the number of lines, so a test can state one that does
// not match. Pass no more lines than the set has slots.
MeasurementSet Measurement(int count, std::initializer_list<SuspensionLine> lines) {
    MeasurementSet set;
    set.count = count;
    std::size_t k = 0;
    for (const SuspensionLine& line : lines)
        set.suspensions[k++] = line;
    return set;
}

TEST(SolveCentre, TwoSuspensions) {
    // The nearest points of the two lines are (0, 0, 0) and (0, 4, 0), and M is expected halfway
    // between them. With a single pair T equals M, so D is 0.
    const GravityResult r =
        SolveCentre(Measurement(2, {Line({0, 0, 0}, {0, 0, 1}), Line({0, 4, 0}, {1, 4, 0})}));
    ASSERT_EQ(r.pairCount, 1);
    // The suspensions of a pair are numbered from 1, while the result arrays are indexed from 0.
    EXPECT_EQ(r.pairs[0].i, 1);
    EXPECT_EQ(r.pairs[0].j, 2);
    EXPECT_EQ(r.solutions[0].M.y.value(), 2);
    EXPECT_EQ(r.T.x.value(), 0);
    EXPECT_EQ(r.T.y.value(), 2);
    EXPECT_EQ(r.T.z.value(), 0);
    EXPECT_EQ(r.D[0].value(), 0);
    ASSERT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.L[0].value(), 2);
    EXPECT_EQ(r.L[1].value(), 2);
    EXPECT_EQ(r.mean.value(), 2);
}

TEST(SolveCentre, ThreeSuspensions) {
    const GravityResult r = SolveCentre(Measurement(
        3, {Line({0, 0, 0}, {0, 0, 1}), Line({0, 2, 0}, {1, 2, 0}), Line({0, 0, 4}, {0, 1, 4})}));
    ASSERT_EQ(r.pairCount, 3);
    const double M[3][3] = {{0, 1, 0}, {0, 0, 4}, {0, 2, 2}};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(r.solutions[p].M.x.value(), M[p][0]) << p;
        EXPECT_EQ(r.solutions[p].M.y.value(), M[p][1]) << p;
        EXPECT_EQ(r.solutions[p].M.z.value(), M[p][2]) << p;
    }
    EXPECT_EQ(r.T.x.value(), 0);
    EXPECT_EQ(r.T.y.value(), 1);
    EXPECT_EQ(r.T.z.value(), 2);
    EXPECT_EQ(r.D[0].value(), 2);
    EXPECT_DOUBLE_EQ(r.D[1].value(), std::sqrt(5.0));
    EXPECT_EQ(r.D[2].value(), 1);
    ASSERT_EQ(r.lineCount, 3);
    EXPECT_EQ(r.L[0].value(), 1);
    EXPECT_DOUBLE_EQ(r.L[1].value(), std::sqrt(5.0));
    EXPECT_EQ(r.L[2].value(), 2);
    EXPECT_DOUBLE_EQ(r.mean.value(), (3 + std::sqrt(5.0)) / 3);
}

TEST(SolveCentre, AnInvalidCountSolvesThePairOfNoSuspension) {
    for (int count : {-1, 0, 1}) {
        // Both lines are those of the test with two suspensions, which solves, so the exception
        // comes from the count alone.
        const MeasurementSet set =
            Measurement(count, {Line({0, 0, 0}, {0, 0, 1}), Line({0, 4, 0}, {1, 4, 0})});
        EXPECT_THROW(SolveCentre(set), common::EZeroDivide) << count;
    }
}

} // namespace
} // namespace cogcalc
