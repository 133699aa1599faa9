#include "cogcalc/core/closest_points.h"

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

const char* const kZeroDivide = "Floating point division by zero";

void ExpectPoint(const Point& actual, Point expected, const char* what) {
    EXPECT_BITS_EQ(actual.x, expected.x) << what << ".x";
    EXPECT_BITS_EQ(actual.y, expected.y) << what << ".y";
    EXPECT_BITS_EQ(actual.z, expected.z) << what << ".z";
}

std::vector<std::pair<int, int>> Pairs(int count) {
    std::vector<std::pair<int, int>> pairs;
    for (const SuspensionPair& pair : PairList(count))
        pairs.emplace_back(pair.i, pair.j);
    return pairs;
}

TEST(PairList, ListsThePairsByTheirLargerNumber) {
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Pairs(2), (P{{1, 2}}));
    EXPECT_EQ(Pairs(3), (P{{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(Pairs(4), (P{{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(Pairs(5),
              (P{{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}));
}

TEST(PairList, AnInvalidCountHasTheOnePairOfNoSuspension) {
    for (int count : {-1, 0, 1, 6})
        EXPECT_EQ(Pairs(count), (std::vector<std::pair<int, int>>{{0, 0}})) << count;
}

struct WorkedPair {
    const char* name;
    SuspensionLine line_i, line_j;
    Point Pi, Pj, M;
};

// The pairs of the two-suspension and three-suspension measurements.
const WorkedPair kWorkedPairs[] = {
    {"count2_pair12",
     Line({0, 0, 0}, {0, 0, 1}),
     Line({0, 4, 0}, {1, 4, 0}),
     {0, 0, 0},
     {0, 4, 0},
     {0, 2, 0}},
    {"count3_pair12",
     Line({0, 0, 0}, {0, 0, 1}),
     Line({0, 2, 0}, {1, 2, 0}),
     {0, 0, 0},
     {0, 2, 0},
     {0, 1, 0}},
    // t = 4: P_i lies four direction lengths out along line i.
    {"count3_pair13_lines_meet",
     Line({0, 0, 0}, {0, 0, 1}),
     Line({0, 0, 4}, {0, 1, 4}),
     {0, 0, 4},
     {0, 0, 4},
     {0, 0, 4}},
    // u = 2: P_j lies two direction lengths out along line j.
    {"count3_pair23",
     Line({0, 2, 0}, {1, 2, 0}),
     Line({0, 0, 4}, {0, 1, 4}),
     {0, 2, 0},
     {0, 2, 4},
     {0, 2, 2}},
    // Skew lines, closest at (1, 1, 0) and (1, 1, 2), on their common perpendicular.
    {"skew_lines_common_perpendicular",
     Line({0, 0, 0}, {2, 2, 0}),
     Line({0, 2, 2}, {2, 0, 2}),
     {1, 1, 0},
     {1, 1, 2},
     {1, 1, 1}},
};

void PrintTo(const WorkedPair& c, std::ostream* os) {
    *os << c.name;
}

class ClosestPointsWorked : public ::testing::TestWithParam<WorkedPair> {};

TEST_P(ClosestPointsWorked, FindsBothPointsAndTheirMidpoint) {
    const WorkedPair& c = GetParam();
    const PairSolution s = ClosestPoints(c.line_i, c.line_j);
    ExpectPoint(s.Pi, c.Pi, "P_i");
    ExpectPoint(s.Pj, c.Pj, "P_j");
    ExpectPoint(s.M, c.M, "M");
}

INSTANTIATE_TEST_SUITE_P(Measurements, ClosestPointsWorked, ::testing::ValuesIn(kWorkedPairs),
                         [](const auto& info) { return std::string(info.param.name); });

// Line i runs along x through (0, 1, 0); line j through the origin with
// direction (1, e, 0). They meet at (1/e, 1, 0), with n = (0, 0, e) and
// det = -e² exactly, so a power of two e steers det through the double range.
SuspensionLine OffsetXLine() {
    return Line({0, 1, 0}, {1, 1, 0});
}
SuspensionLine SlopedLine(double e) {
    return Line({0, 0, 0}, {1, e, 0});
}

struct NearlyParallel {
    const char* name;
    double e;
};

void PrintTo(const NearlyParallel& c, std::ostream* os) {
    *os << c.name;
}

class NearlyParallelSolved : public ::testing::TestWithParam<NearlyParallel> {};

TEST_P(NearlyParallelSolved, MeetFarOutAlongTheLines) {
    const double e = GetParam().e;
    const PairSolution s = ClosestPoints(OffsetXLine(), SlopedLine(e));
    ExpectPoint(s.Pi, {1 / e, 1, 0}, "P_i");
    ExpectPoint(s.Pj, {1 / e, 1, 0}, "P_j");
    ExpectPoint(s.M, {1 / e, 1, 0}, "M");
}

INSTANTIATE_TEST_SUITE_P(
    Slopes, NearlyParallelSolved,
    ::testing::Values(NearlyParallel{"e_2pow_minus26", 0x1p-26},
                      // det = -2^-1022, the smallest normal double: 1 / det still fits.
                      NearlyParallel{"e_2pow_minus511_det_smallest_normal", 0x1p-511}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosestPoints, ADetTooSmallForItsReciprocalOverflows) {
    // det = -2^-1024 and -2^-1074 are subnormal: n is not zero, 1 / det is no double.
    for (double e : {0x1p-512, 0x1p-537, 0x1.8p-520}) {
        SCOPED_TRACE(e);
        ExpectFailure<common::EOverflow>([&] { ClosestPoints(OffsetXLine(), SlopedLine(e)); },
                                         "Floating point overflow");
    }
}

TEST(ClosestPoints, ADetBelowTheSmallestSubnormalIsStoredAsZero) {
    // n = (0, 0, 2^-538) is not zero, but det = -2^-1076 rounds to zero.
    ExpectFailure<common::EZeroDivide>([] { ClosestPoints(OffsetXLine(), SlopedLine(0x1p-538)); },
                                       kZeroDivide);
}

TEST(ClosestPoints, ParallelOrDegenerateLinesDivideByZero) {
    const SuspensionLine line = Line({0, 0, 0}, {1, 2, 3});
    const struct {
        const char* name;
        SuspensionLine other;
    } cases[] = {
        {"equal direction", Line({5, 0, 0}, {6, 2, 3})},
        {"opposite direction", Line({5, 0, 0}, {4, -2, -3})},
        {"the same line", line},
        {"two coinciding points", Line({5, 1, 0}, {5, 1, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFailure<common::EZeroDivide>([&] { ClosestPoints(line, c.other); }, kZeroDivide);
        ExpectFailure<common::EZeroDivide>([&] { ClosestPoints(c.other, line); }, kZeroDivide);
    }
    const SuspensionLine none{}; // both lines of the pair (0, 0)
    ExpectFailure<common::EZeroDivide>([&] { ClosestPoints(none, none); }, kZeroDivide);
}

TEST(ClosestPoints, ProductsAreSummedInExtendedPrecision) {
    // a_y·b_z = 1 + 2^-29 + 2^-60 is exact in extended but not in double, so
    // n_x = 2^-60 and det = -2^-120, where double arithmetic gives zero and
    // the solve would divide by it.
    const double p30 = 1 + 0x1p-30, p29 = 1 + 0x1p-29;
    const PairSolution s =
        ClosestPoints(Line({0, 0, 0}, {0, p30, 1}), Line({1, 0, 0}, {1, p29, p30}));
    ExpectPoint(s.M, {0.5, 0, 0}, "M");
}

TEST(ClosestPoints, TheOffsetBetweenTheLinesIsNeverRoundedToDouble) {
    // c_x = 1 - 2^-60 is no double; rounded to 1 it would make t = 0 and
    // P_i = A_i. The stored a_x, on the other hand, is rounded: 1 - 2^-60
    // becomes 1, so t = -2^-60 takes P_i exactly to the origin.
    const PairSolution s =
        ClosestPoints(Line({0x1p-60, 0, 0}, {1, 0, 0}), Line({1, 1, 0}, {2, 2, 0}));
    ExpectPoint(s.Pi, {0, 0, 0}, "P_i");
    ExpectPoint(s.Pj, {0, 0, 0}, "P_j");
}

} // namespace
} // namespace cogcalc
