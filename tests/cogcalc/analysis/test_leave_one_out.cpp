// The leave-one-out fits and the outlier test of each line against the
// others, checked against fitting the others afresh.
#include "cogcalc/analysis/line_analysis.h"

#include "tests/cogcalc/analysis/line_fixtures.h"

#include <Eigen/Dense>
#include <boost/math/distributions/fisher_f.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace cogcalc {
namespace {

using testing::Lines;
using testing::Polar;
using testing::Through;

// Six lines through (20, 30, 40) with seeded noise of 0.05 on their points.
Lines SixNoisyLines() {
    const Eigen::Vector3d p = {20, 30, 40};
    const Eigen::Vector3d directions[] = {Polar(0, 0),    Polar(50, 10),  Polar(45, 130),
                                          Polar(60, 250), Polar(30, 300), Polar(70, 60)};
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0, 0.05);
    Lines lines;
    for (const Eigen::Vector3d& d : directions) {
        MeasuredLine line = Through(p, d, 300, -200);
        for (int k = 0; k < 3; ++k) {
            line.a[k] += noise(random);
            line.b[k] += noise(random);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<bool> Outliers(const LineAnalysis& a) {
    std::vector<bool> out;
    for (const LineFit& fit : a.lines)
        out.push_back(fit.outlier);
    return out;
}

// The line moved across itself by `distance` along a fixed perpendicular.
MeasuredLine MovedOff(const MeasuredLine& line, double distance) {
    const Eigen::Vector3d across = (line.b - line.a).normalized().unitOrthogonal() * distance;
    return {line.a + across, line.b + across};
}

TEST(OutlierTest, MarksOnlyTheLineMovedOff) {
    const std::vector<bool> none(6, false);
    EXPECT_EQ(Outliers(AnalyseLines(SixNoisyLines())), none);
    for (std::size_t moved = 0; moved < 6; ++moved) {
        Lines lines = SixNoisyLines();
        // 2 mm across the line, 40 times the noise.
        lines[moved] = MovedOff(lines[moved], 2.0);
        const LineAnalysis a = AnalyseLines(lines);
        std::vector<bool> expected = none;
        expected[moved] = true;
        EXPECT_EQ(Outliers(a), expected) << "moved " << moved;
        // The moved line also shifts the centre most.
        for (std::size_t k = 0; k < 6; ++k) {
            if (k != moved) {
                EXPECT_GT(*a.lines[moved].looShift, *a.lines[k].looShift) << "moved " << moved;
            }
        }
    }
}

// What the test should give for line i, from a fit of the other lines made
// afresh: the miss w of line i from their centre, its cofactor matrix
// Q = P + P M_-i^-1 P, and F = w^T Q^+ w / (2 s_-i^2) on F(2, 2N - 5).
struct Expected {
    double shift, F, P;
};

Expected FromRefit(const Lines& lines, std::size_t i, const LineAnalysis& whole) {
    Lines others = lines;
    others.erase(others.begin() + std::ptrdiff_t(i));
    const LineAnalysis refit = AnalyseLines(others);
    const Eigen::Vector3d d = (lines[i].b - lines[i].a).normalized();
    const Eigen::Matrix3d P = Eigen::Matrix3d::Identity() - d * d.transpose();
    const Eigen::Vector3d w = P * (refit.centre - lines[i].a);
    const Eigen::Matrix3d othersInverse = refit.covariance / (refit.s0 * refit.s0);
    const Eigen::Matrix3d Q = P + P * othersInverse * P;
    const double F =
        w.dot(Q.completeOrthogonalDecomposition().pseudoInverse() * w) / (2 * refit.s0 * refit.s0);
    const double n = double(lines.size()), nu = 2 * n - 5;
    const double tail = boost::math::cdf(boost::math::complement(boost::math::fisher_f(2, nu), F));
    return {(whole.centre - refit.centre).norm(), F, std::min(1.0, n * tail)};
}

// As one line is moved off step by step, its P falls through 0.05; the
// downdated fits agree with the refits all the way.
TEST(OutlierTest, AgreesWithRefitsAsOneLineMovesOff) {
    int marked = 0;
    for (int step = 0; step <= 30; ++step) {
        Lines lines = SixNoisyLines();
        lines[2] = MovedOff(lines[2], 0.02 * step);
        const LineAnalysis whole = AnalyseLines(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(step) + ", line " + std::to_string(i));
            const Expected e = FromRefit(lines, i, whole);
            const LineFit& fit = whole.lines[i];
            ASSERT_TRUE(fit.looShift && fit.outlierStatistic && fit.outlierP);
            EXPECT_NEAR(*fit.looShift, e.shift, 1e-9 * (1 + e.shift));
            EXPECT_NEAR(*fit.outlierStatistic, e.F, 1e-9 * (1 + e.F));
            EXPECT_NEAR(*fit.outlierP, e.P, 1e-9);
            EXPECT_EQ(fit.outlier, e.P < 0.05);
            marked += fit.outlier;
        }
    }
    // The steps cross the threshold.
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, 31);
}

// Lines through one point exactly leave the others no scatter: no F or P.
// A line off them by more than the rounding of the data is marked; one off
// by less is not.
struct ConcurrentCase {
    const char* name;
    double offBy; // of the extent
    bool marked;
};

const ConcurrentCase kConcurrent[] = {
    {"AllThrough", 0, false},
    {"OneOffBelowTheRounding", 1e-11, false},
    {"OneOffAboveTheRounding", 1e-7, true},
    {"OneWellOff", 1e-3, true},
};

class ConcurrentOutlierTest : public ::testing::TestWithParam<ConcurrentCase> {};

TEST_P(ConcurrentOutlierTest, MarksWhatLiesAboveTheRounding) {
    const ConcurrentCase& c = GetParam();
    // Points at 3u and -5u from p, so the extent is 8 times the largest
    // coordinate of u: 8 * 6 = 48.
    const Eigen::Vector3d p = {120.5, -40.25, 310.75};
    const Eigen::Vector3d u[] = {{0, 0, 6}, {3, 1, 5}, {-2, 4, 6}, {5, -3, 4}, {-1, -6, 5}};
    Lines lines;
    for (const Eigen::Vector3d& v : u)
        lines.push_back({p + 3 * v, p - 5 * v});
    lines[3] = MovedOff(lines[3], c.offBy * 48);
    const LineAnalysis a = AnalyseLines(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(a.lines[i].outlier, i == 3 && c.marked);
    }
    // Leaving out the line off the others leaves lines through one point.
    EXPECT_FALSE(a.lines[3].outlierStatistic);
    EXPECT_FALSE(a.lines[3].outlierP);
    ASSERT_TRUE(a.lines[3].looShift);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConcurrentOutlierTest, ::testing::ValuesIn(kConcurrent),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutlierTest, ThreeLinesShowInfluenceButAreNotTested) {
    const Lines lines = {Through({0, 0, 0}, Polar(0, 0), 100, -100),
                         Through({0, 0, 0}, Polar(60, 0), 100, -100),
                         Through({0, 50, 0}, Polar(60, 120), 100, -100)};
    const LineAnalysis a = AnalyseLines(lines);
    for (const LineFit& fit : a.lines) {
        EXPECT_TRUE(fit.looShift);
        EXPECT_FALSE(fit.outlierStatistic);
        EXPECT_FALSE(fit.outlierP);
        EXPECT_FALSE(fit.outlier);
    }
}

// Leaving out the one line that crosses parallel ones leaves no single
// nearest point: that shift and test are empty, the others are not.
TEST(OutlierTest, UndefinedFitOfTheOthersHasNoShiftAndNoTest) {
    const Lines lines = {{{0, 0, 0}, {0, 0, 1}},
                         {{4, 0, 0}, {4, 0, 1}},
                         {{1, 3, 0}, {1, 3, 1}},
                         {{0, 1, 5}, {1, 1, 5}}};
    const LineAnalysis a = AnalyseLines(lines);
    EXPECT_FALSE(a.lines[3].looShift);
    EXPECT_FALSE(a.lines[3].outlierStatistic);
    EXPECT_FALSE(a.lines[3].outlier);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(a.lines[i].looShift) << i;
        EXPECT_TRUE(a.lines[i].outlierP) << i;
    }

    const Lines three = {lines[0], lines[1], lines[3]};
    const LineAnalysis b = AnalyseLines(three);
    EXPECT_TRUE(b.lines[0].looShift);
    EXPECT_TRUE(b.lines[1].looShift);
    EXPECT_FALSE(b.lines[2].looShift);
    EXPECT_NEAR(b.centre[0], 2, 1e-12);
    EXPECT_NEAR(b.centre[1], 1.0 / 3, 1e-12);
    EXPECT_NEAR(b.centre[2], 5, 1e-12);
}

} // namespace
} // namespace cogcalc
