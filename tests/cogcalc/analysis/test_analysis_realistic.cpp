// The verdicts and regions of the weighted analysis on seeded measurements
// made the way engineers make them: lines measured at mixed distances from
// the body, and flat bodies typed with y = 0. False alarms, power and
// coverage against known truth, and the reliability of each line.
#include "cogcalc/analysis/line_analysis.h"

#include "tests/cogcalc/analysis/line_fixtures.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace cogcalc {
namespace {

using testing::Lines;
using testing::MixedMeasurement;

const Eigen::Vector3d kTruth = {250, 0, 480};
constexpr double kSigma = 0.1;
constexpr int kTrials = 2000;

bool AnyMarked(const LineAnalysis& a) {
    return std::any_of(a.lines.begin(), a.lines.end(), [](const LineFit& f) { return f.outlier; });
}

// Whether the truth lies inside the joint 95 % region: the ellipsoid, or
// for a flat measurement the ellipse in its plane.
bool Covers(const LineAnalysis& a, const Eigen::Matrix3d& covariance, double k95) {
    const Eigen::Vector3d e = a.centre - kTruth;
    if (!a.planar)
        return e.dot(covariance.inverse() * e) <= k95 * k95;
    Eigen::Matrix<double, 3, 2> B;
    B.col(0) = a.planeNormal.unitOrthogonal();
    B.col(1) = a.planeNormal.cross(B.col(0));
    const Eigen::Vector2d e2 = B.transpose() * e;
    const Eigen::Matrix2d C2 = B.transpose() * covariance * B;
    return e2.dot(C2.inverse() * e2) <= k95 * k95;
}

struct SetCase {
    const char* name;
    int lines;
    bool flat;
};

class RealisticTest : public ::testing::TestWithParam<SetCase> {};

// Clean sets: any outlier mark on about 5 %, the variance test rejecting
// about 5 % at the true sigma, and both regions (from the scatter and from
// sigma) holding the truth in about 95 %.
TEST_P(RealisticTest, CleanSetsKeepTheirRates) {
    const SetCase& c = GetParam();
    std::mt19937_64 random(20261220 + 17 * c.lines + c.flat);
    int marked = 0, rejected = 0, covered = 0, coveredSigma = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const Lines lines = MixedMeasurement(c.lines, kTruth, kSigma, random, c.flat);
        const LineAnalysis a = AnalyseLines(lines, kSigma);
        ASSERT_EQ(a.planar, c.flat);
        marked += AnyMarked(a);
        rejected += !a.fromSigma->varianceTest->consistent;
        covered += Covers(a, a.covariance, a.k95);
        coveredSigma += Covers(a, a.fromSigma->covariance, a.fromSigma->k95);
    }
    RecordProperty("markRate", std::to_string(double(marked) / kTrials));
    RecordProperty("varianceRejectRate", std::to_string(double(rejected) / kTrials));
    RecordProperty("coverage", std::to_string(double(covered) / kTrials));
    EXPECT_GE(marked, 0.02 * kTrials);
    EXPECT_LE(marked, 0.08 * kTrials);
    EXPECT_GE(rejected, 0.02 * kTrials);
    EXPECT_LE(rejected, 0.08 * kTrials);
    EXPECT_GE(covered, 0.93 * kTrials);
    EXPECT_LE(covered, 0.97 * kTrials);
    EXPECT_GE(coveredSigma, 0.93 * kTrials);
    EXPECT_LE(coveredSigma, 0.97 * kTrials);
}

// The redundancies of the lines add up to the degrees of freedom.
TEST_P(RealisticTest, RedundanciesAddUpToTheDegreesOfFreedom) {
    const SetCase& c = GetParam();
    std::mt19937_64 random(5 + c.lines);
    for (int trial = 0; trial < 20; ++trial) {
        const LineAnalysis a =
            AnalyseLines(MixedMeasurement(c.lines, kTruth, kSigma, random, c.flat));
        double sum = 0;
        for (const LineFit& f : a.lines) {
            EXPECT_GE(f.redundancy, 0);
            EXPECT_LE(f.redundancy, c.flat ? 1 : 2);
            sum += f.redundancy;
        }
        EXPECT_NEAR(sum, a.dof, 1e-9 * a.dof);
        EXPECT_EQ(a.dof, c.flat ? c.lines - 2 : 2 * c.lines - 3);
    }
}

INSTANTIATE_TEST_SUITE_P(AnalyseLines, RealisticTest,
                         ::testing::Values(SetCase{"Mixed5", 5, false}, SetCase{"Mixed8", 8, false},
                                           SetCase{"Mixed20", 20, false}, SetCase{"Flat5", 5, true},
                                           SetCase{"Flat8", 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sigma stated three times too large or too small is found nearly always,
// and the test says which way.
TEST(RealisticVarianceTest, FindsSigmaStatedThreeTimesWrongEitherWay) {
    std::mt19937_64 random(314);
    int tooLarge = 0, tooSmall = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const Lines lines = MixedMeasurement(8, kTruth, kSigma, random);
        const VarianceTest large = *AnalyseLines(lines, 3 * kSigma).fromSigma->varianceTest;
        const VarianceTest small = *AnalyseLines(lines, kSigma / 3).fromSigma->varianceTest;
        tooLarge += !large.consistent && large.direction == VarianceDirection::Smaller;
        tooSmall += !small.consistent && small.direction == VarianceDirection::Larger;
    }
    RecordProperty("powerTooLarge", std::to_string(double(tooLarge) / kTrials));
    RecordProperty("powerTooSmall", std::to_string(double(tooSmall) / kTrials));
    EXPECT_GE(tooLarge, 0.90 * kTrials);
    EXPECT_GE(tooSmall, 0.90 * kTrials);
}

// The normal direction of line i in which its error shows least in its own
// residual (the eigenvector of rho_min of R_i), rebuilt from the weights.
Eigen::Vector3d WorstDirection(const Lines& lines, const LineAnalysis& a, std::size_t i) {
    Eigen::Matrix3d M = Eigen::Matrix3d::Zero();
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const Eigen::Vector3d d = (lines[j].b - lines[j].a).normalized();
        M += (Eigen::Matrix3d::Identity() - d * d.transpose()) / a.lines[j].weight;
    }
    const Eigen::Vector3d d = (lines[i].b - lines[i].a).normalized();
    Eigen::Matrix<double, 3, 2> E;
    E.col(0) = d.unitOrthogonal();
    E.col(1) = d.cross(E.col(0));
    const Eigen::Matrix2d R =
        Eigen::Matrix2d::Identity() - E.transpose() * M.inverse() * E / a.lines[i].weight;
    return E * Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d>(R).eigenvectors().col(0);
}

MeasuredLine Moved(const MeasuredLine& line, const Eigen::Vector3d& shift) {
    return {line.a + shift, line.b + shift};
}

// A line shifted by its MDB in its worst direction is found 4 times in 5,
// which checks lambda0; the same shift of an exact measurement moves the
// centre by no more than mdbEffect.
TEST(Reliability, MdbIsFoundFourTimesInFiveAndBoundsTheCentre) {
    std::mt19937_64 random(2718);
    std::normal_distribution<double> noise(0, kSigma);
    const int n = 8;
    int found = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const Lines exact = MixedMeasurement(n, kTruth, 0, random);
        const LineAnalysis e = AnalyseLines(exact, kSigma);
        ASSERT_TRUE(e.lambda0);
        const std::size_t i = std::size_t(trial % n);
        ASSERT_TRUE(std::isfinite(e.lines[i].mdb) && std::isfinite(e.lines[i].mdbEffect));
        const Eigen::Vector3d shift = e.lines[i].mdb * WorstDirection(exact, e, i);

        Lines shiftedExact = exact;
        shiftedExact[i] = Moved(exact[i], shift);
        const double moved = (AnalyseLines(shiftedExact).centre - e.centre).norm();
        EXPECT_LE(moved, e.lines[i].mdbEffect * (1 + 1e-3)) << "trial " << trial;

        Lines measured = shiftedExact;
        for (MeasuredLine& line : measured)
            for (int k = 0; k < 3; ++k) {
                line.a[k] += noise(random);
                line.b[k] += noise(random);
            }
        found += AnalyseLines(measured).lines[i].outlier;
    }
    RecordProperty("power", std::to_string(double(found) / kTrials));
    EXPECT_GE(found, 0.75 * kTrials);
    EXPECT_LE(found, 0.85 * kTrials);
}

// The test and the MDB speak of one quantity: a line of little redundancy
// has a large MDB, and the figures exist only where the test runs.
TEST(Reliability, FiguresExistWhereTheTestRuns) {
    std::mt19937_64 random(11);
    const LineAnalysis three = AnalyseLines(MixedMeasurement(3, kTruth, kSigma, random), kSigma);
    EXPECT_FALSE(three.lambda0);
    for (const LineFit& f : three.lines) {
        EXPECT_TRUE(std::isnan(f.mdb));
        EXPECT_TRUE(std::isnan(f.mdbEffect));
        EXPECT_GT(f.weight, 0.5 - 1e-12);
    }
    const LineAnalysis four = AnalyseLines(MixedMeasurement(4, kTruth, kSigma, random));
    ASSERT_TRUE(four.lambda0);
    EXPECT_EQ(four.outlierDof, 3);
    EXPECT_EQ(four.outlierDimensions, 2);
    for (const LineFit& f : four.lines) {
        ASSERT_TRUE(std::isfinite(f.mdb));
        // MDB^2 rho_min / (w s0^2) = lambda0, and rho_min <= r / 2.
        EXPECT_GE(f.mdb * f.mdb * f.redundancy / 2 / (f.weight * four.s0 * four.s0),
                  *four.lambda0 * (1 - 1e-9));
    }
}

} // namespace
} // namespace cogcalc
