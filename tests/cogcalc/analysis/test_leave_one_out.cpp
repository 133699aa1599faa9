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
// afresh with their weights held at the whole fit's: the miss v of line i
// from their centre, its cofactor Q = w_i' I + E^T M_-i^-1 E with w_i' the
// weight of line i at the others' centre, and F = v^T Q^-1 v / (2 s_-i^2) on
// F(2, 2N - 5).
struct Expected {
    double shift, F, P;
};

double WeightAt(const MeasuredLine& line, const Eigen::Vector3d& x) {
    const Eigen::Vector3d ab = line.b - line.a;
    const double t = (x - line.a).dot(ab) / ab.squaredNorm();
    return (1 - t) * (1 - t) + t * t;
}

Expected FromRefit(const Lines& lines, std::size_t i, const LineAnalysis& whole) {
    Eigen::Matrix3d M = Eigen::Matrix3d::Zero();
    Eigen::Vector3d rhs = Eigen::Vector3d::Zero();
    const auto projector = [](const MeasuredLine& line) {
        const Eigen::Vector3d d = (line.b - line.a).normalized();
        return Eigen::Matrix3d(Eigen::Matrix3d::Identity() - d * d.transpose());
    };
    for (std::size_t j = 0; j < lines.size(); ++j) {
        if (j == i)
            continue;
        const Eigen::Matrix3d P = projector(lines[j]);
        M += P / whole.lines[j].weight;
        rhs += P * lines[j].a / whole.lines[j].weight;
    }
    const Eigen::Matrix3d othersInverse = M.inverse();
    const Eigen::Vector3d c = othersInverse * rhs;
    double sum = 0;
    for (std::size_t j = 0; j < lines.size(); ++j)
        if (j != i)
            sum += (projector(lines[j]) * (c - lines[j].a)).squaredNorm() / whole.lines[j].weight;
    const double n = double(lines.size()), nu = 2 * n - 5;
    const double s2 = sum / nu;
    const Eigen::Vector3d d = (lines[i].b - lines[i].a).normalized();
    Eigen::Matrix<double, 3, 2> E;
    E.col(0) = d.unitOrthogonal();
    E.col(1) = d.cross(E.col(0));
    const Eigen::Matrix2d Q =
        WeightAt(lines[i], c) * Eigen::Matrix2d::Identity() + E.transpose() * othersInverse * E;
    const Eigen::Vector2d v = E.transpose() * (c - lines[i].a);
    const double F = v.dot(Q.inverse() * v) / (2 * s2);
    const double tail = boost::math::cdf(boost::math::complement(boost::math::fisher_f(2, nu), F));
    return {(whole.centre - c).norm(), F, std::min(1.0, n * tail)};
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
            // Holding the others' weights costs the test nothing a user
            // could read: a true refit of the others gives nearly the same.
            Lines others = lines;
            others.erase(others.begin() + std::ptrdiff_t(i));
            EXPECT_NEAR(*fit.looShift, (AnalyseLines(others).centre - whole.centre).norm(),
                        1e-3 * e.shift + 1e-9);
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
    // The two parallel lines are measured at z 0 and 1, far below the
    // centre at z 5 (t = 5, w = 41); the third at x 0 and 1 beside x 2
    // (t = 2, w = 5). It pulls y towards 1 with weight 1/5 against 2/41.
    EXPECT_NEAR(b.centre[0], 2, 1e-12);
    EXPECT_NEAR(b.centre[2], 5, 1e-12);
    EXPECT_NEAR(b.lines[0].weight, 41, 1e-9);
    EXPECT_NEAR(b.lines[2].weight, 5, 1e-9);
    EXPECT_NEAR(b.centre[1], (1.0 / 5) / (2.0 / 41 + 1.0 / 5), 1e-12);
}

} // namespace
} // namespace cogcalc
