#include "cogcalc/analysis/line_analysis.h"

#include "cogcalc/core/centre_of_gravity.h"
#include "tests/cogcalc/analysis/line_fixtures.h"
#include "tests/common/expect_failure.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace cogcalc {
namespace {

using testing::Lines;
using testing::Polar;
using testing::Through;
constexpr double kEps = std::numeric_limits<double>::epsilon();

// Five skew suspension lines of a body measured in millimetres: they pass
// within a few tenths of a millimetre of (20, 30, 40).
Lines FiveSkewLines() {
    return {
        {{12.5, -3.25, 140.75}, {27.125, 62.5, -60.0}},
        {{-60.25, 48.5, 75.125}, {100.75, 11.0, 4.5}},
        {{5.5, -70.25, 90.0}, {34.75, 130.5, -10.25}},
        {{45.125, 20.5, 130.0}, {-4.75, 39.75, -50.5}},
        {{-20.0, -25.5, 110.25}, {60.0, 85.75, -30.125}},
    };
}

template <typename Action>
void ExpectAnalysisError(Action action, const std::string& message,
                         const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    common::testing::ExpectFailure<AnalysisError>(action, message, file, line);
}

// --- The centre ----------------------------------------------------------

// Lines through one exactly representable point, with their measured points
// on it exactly: A = p + 3u, B = p - 5u for small whole u.
struct ConcurrentCase {
    const char* name;
    Eigen::Vector3d p;
    std::vector<Eigen::Vector3d> u;
};

const ConcurrentCase kConcurrent[] = {
    {"TwoLines", {120.5, -40.25, 310.75}, {{0, 0, 7}, {3, 1, 0}}},
    {"FiveLines",
     {120.5, -40.25, 310.75},
     {{0, 0, 7}, {3, 1, 5}, {-2, 4, 6}, {5, -3, 4}, {-1, -6, 5}}},
    {"EightLines",
     {-0.125, 2.5, 0.75},
     {{1, 0, 9},
      {0, 1, 9},
      {-1, 0, 9},
      {0, -1, 9},
      {4, 4, 3},
      {-4, 4, 3},
      {4, -4, 3},
      {-4, -4, 3}}},
    {"FarFromTheOrigin",
     {1e6 + 0.5, -2e6 + 0.25, 3e6},
     {{0, 0, 7}, {3, 1, 5}, {-2, 4, 6}, {5, -3, 4}}},
};

class ConcurrentLinesTest : public ::testing::TestWithParam<ConcurrentCase> {};

TEST_P(ConcurrentLinesTest, GiveTheirCommonPoint) {
    const ConcurrentCase& c = GetParam();
    Lines lines;
    for (const Eigen::Vector3d& u : c.u)
        lines.push_back({c.p + 3 * u, c.p - 5 * u});
    const LineAnalysis a = AnalyseLines(lines);

    // A few ulps of the largest coordinate.
    double scale = 0;
    for (const MeasuredLine& line : lines)
        scale =
            std::max({scale, line.a.lpNorm<Eigen::Infinity>(), line.b.lpNorm<Eigen::Infinity>()});
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(a.centre[k], c.p[k], 8 * kEps * scale) << "coordinate " << k;
    EXPECT_LE(a.s0, 8 * kEps * scale);
    for (const LineFit& fit : a.lines)
        EXPECT_FALSE(fit.outlier);
}

INSTANTIATE_TEST_SUITE_P(Sets, ConcurrentLinesTest, ::testing::ValuesIn(kConcurrent),
                         [](const auto& info) { return std::string(info.param.name); });

// For two lines the centre lies on their common perpendicular, dividing it
// by the lines' weights: the midpoint, T of the pairwise computation, where
// the weights are equal.
TEST(AnalyseLines, TwoLinesDivideTheirCommonPerpendicularByWeight) {
    const Lines pairs[] = {
        {{{0, 0, 0}, {0, 0, 1}}, {{0, 4, 0}, {1, 4, 0}}},
        {FiveSkewLines()[0], FiveSkewLines()[1]},
        {FiveSkewLines()[2], FiveSkewLines()[4]},
        {{{1000.5, 200.25, -50}, {1001.75, 198, 350}}, {{1200, 400, 10}, {900, 395.5, 300}}},
    };
    for (const Lines& lines : pairs) {
        SuspensionLine pair[2];
        for (int k = 0; k < 2; ++k) {
            const auto& [a, b] = lines[k];
            pair[k] = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
        }
        const PairSolution solution = ClosestPoints(pair[0], pair[1]);
        const Eigen::Vector3d Pi = {solution.Pi.x.value(), solution.Pi.y.value(),
                                    solution.Pi.z.value()};
        const Eigen::Vector3d Pj = {solution.Pj.x.value(), solution.Pj.y.value(),
                                    solution.Pj.z.value()};
        const LineAnalysis a = AnalyseLines(lines);
        const double wi = a.lines[0].weight, wj = a.lines[1].weight;
        const Eigen::Vector3d expected = (wj * Pi + wi * Pj) / (wi + wj);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a.centre[k], expected[k], 1e-12 * (1 + std::fabs(expected[k])));
        EXPECT_EQ(a.dof, 1);
        EXPECT_FALSE(a.lines[0].looShift);
        EXPECT_FALSE(a.lines[1].looShift);
    }
}

// --- Invariance ------------------------------------------------------------

void ExpectSameAnalysis(const LineAnalysis& x, const LineAnalysis& y,
                        const std::vector<std::size_t>& order, const Eigen::Matrix3d& R,
                        const Eigen::Vector3d& shift) {
    const double tol = 1e-9;
    EXPECT_LT((y.centre - (R * x.centre + shift)).norm(), tol * 100);
    EXPECT_NEAR(y.s0, x.s0, tol * x.s0);
    EXPECT_NEAR(y.condition, x.condition, tol * x.condition);
    EXPECT_NEAR(y.dop, x.dop, tol * x.dop);
    EXPECT_NEAR(y.minAngleDeg, x.minAngleDeg, tol * x.minAngleDeg);
    EXPECT_EQ(y.weakGeometry, x.weakGeometry);
    const Eigen::Matrix3d rotated = R * x.covariance * R.transpose();
    EXPECT_LT((y.covariance - rotated).norm(), tol * rotated.norm());
    // The weak axis turns with the points; its sign is free.
    EXPECT_NEAR(std::fabs(y.weakAxis.dot(R * x.weakAxis)), 1.0, 1e-9);
    if (x.fromSigma && y.fromSigma) {
        const Eigen::Matrix3d rs = R * x.fromSigma->covariance * R.transpose();
        EXPECT_LT((y.fromSigma->covariance - rs).norm(), tol * rs.norm());
    }
    ASSERT_EQ(y.lines.size(), order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const LineFit& a = x.lines[order[k]];
        const LineFit& b = y.lines[k];
        EXPECT_NEAR(b.residual, a.residual, tol * x.s0) << "line " << k;
        ASSERT_EQ(b.looShift.has_value(), a.looShift.has_value());
        EXPECT_NEAR(*b.looShift, *a.looShift, tol * (1 + *a.looShift)) << "line " << k;
        EXPECT_EQ(b.outlier, a.outlier) << "line " << k;
    }
}

TEST(AnalyseLines, DoesNotDependOnOrderSenseOrPlacement) {
    const Lines lines = FiveSkewLines();
    const LineAnalysis base = AnalyseLines(lines, 0.2);
    const std::vector<std::size_t> identity = {0, 1, 2, 3, 4};

    {
        SCOPED_TRACE("permuted");
        const std::vector<std::size_t> order = {3, 0, 4, 2, 1};
        Lines permuted;
        for (std::size_t k : order)
            permuted.push_back(lines[k]);
        ExpectSameAnalysis(base, AnalyseLines(permuted, 0.2), order, Eigen::Matrix3d::Identity(),
                           Eigen::Vector3d::Zero());
    }
    {
        SCOPED_TRACE("A and B exchanged");
        Lines exchanged;
        for (const MeasuredLine& line : lines)
            exchanged.push_back({line.b, line.a});
        ExpectSameAnalysis(base, AnalyseLines(exchanged, 0.2), identity,
                           Eigen::Matrix3d::Identity(), Eigen::Vector3d::Zero());
    }
    {
        SCOPED_TRACE("rigid motion");
        const Eigen::Matrix3d R =
            Eigen::AngleAxisd(0.7, Eigen::Vector3d(1, 2, 2).normalized()).toRotationMatrix();
        const Eigen::Vector3d shift(2500.25, -730.5, 1200);
        Lines moved;
        for (const MeasuredLine& line : lines)
            moved.push_back({R * line.a + shift, R * line.b + shift});
        ExpectSameAnalysis(base, AnalyseLines(moved, 0.2), identity, R, shift);
    }
}

// --- Geometry ---------------------------------------------------------------

struct GeometryCase {
    const char* name;
    Lines lines;
    bool weak;
    double minAngleDeg;
};

std::vector<GeometryCase> GeometryCases() {
    const Eigen::Vector3d p = {10, 20, 30};
    auto fan = [&](double spreadDeg) {
        return Lines{Through(p, Polar(0, 0), 100, -200), Through(p, Polar(spreadDeg, 0), 150, -90),
                     Through(p, Polar(spreadDeg, 120), 80, -300)};
    };
    return {
        {"WellCrossing", fan(60), false, 60},
        {"FanOfFiveDegrees", fan(5), true, 5},
        {"FanOfHalfADegree", fan(0.5), true, 0.5},
        // Two of the lines nearly coincide in direction, which does the
        // centre no harm: M is well conditioned.
        {"OneNarrowPair",
         {Through(p, Polar(90, 0), 100, -100), Through(p, Polar(90, 90), 100, -100),
          Through(p, Polar(0, 0), 100, -100), Through(p, Polar(4, 45), 100, -100)},
         false,
         4},
        // For two lines of equal weight the condition is 2 / (1 - cos angle):
        // 100 at 11.48°.
        {"TwoLinesJustWeak",
         {Through(p, Polar(0, 0), 100, -100), Through(p, Polar(11.4, 30), 100, -100)},
         true,
         11.4},
        {"TwoLinesJustSound",
         {Through(p, Polar(0, 0), 100, -100), Through(p, Polar(11.6, 30), 100, -100)},
         false,
         11.6},
    };
}

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, FlagsWeakGeometry) {
    const GeometryCase& c = GetParam();
    const LineAnalysis a = AnalyseLines(c.lines);
    EXPECT_EQ(a.weakGeometry, c.weak);
    EXPECT_NEAR(a.minAngleDeg, c.minAngleDeg, 1e-9);
    // The weak axis is the direction the lines least constrain.
    const Eigen::Vector3d w = a.weakAxis;
    EXPECT_NEAR(w.norm(), 1, 1e-12);
    Eigen::Matrix3d M = Eigen::Matrix3d::Zero();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const Eigen::Vector3d d = (c.lines[i].b - c.lines[i].a).normalized();
        M += (Eigen::Matrix3d::Identity() - d * d.transpose()) / a.lines[i].weight;
    }
    const Eigen::Vector3d lambda = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(M).eigenvalues();
    EXPECT_NEAR(a.condition, lambda(2) / lambda(0), 1e-9 * a.condition);
    EXPECT_NEAR((M * w).norm(), lambda(0), 1e-9 * lambda(2));
    // Two lines through one point lie in a plane; across it the centre is
    // not uncertain.
    const Eigen::Matrix3d Minv = M.inverse();
    const double across = a.planar ? a.planeNormal.dot(Minv * a.planeNormal) : 0;
    EXPECT_EQ(a.planar, c.lines.size() == 2);
    EXPECT_NEAR(a.dop, std::sqrt(Minv.trace() - across), 1e-9 * a.dop);
}

INSTANTIATE_TEST_SUITE_P(Sets, GeometryTest, ::testing::ValuesIn(GeometryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseLines, NarrowerFansAreWorseConditioned) {
    const Eigen::Vector3d p = {0, 0, 0};
    double previous = 0;
    for (double spread : {60.0, 20.0, 5.0, 1.0, 0.1}) {
        const Lines lines = {Through(p, Polar(0, 0), 1, -1), Through(p, Polar(spread, 0), 1, -1),
                             Through(p, Polar(spread, 120), 1, -1)};
        const LineAnalysis a = AnalyseLines(lines);
        EXPECT_GT(a.condition, previous) << spread;
        EXPECT_EQ(a.weakGeometry, a.condition > 100) << spread;
        previous = a.condition;
    }
    EXPECT_GT(previous, 1e5);
}

// --- Failures ---------------------------------------------------------------

struct FailureCase {
    const char* name;
    Lines lines;
    double sigma;
    const char* message;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const FailureCase kFailures[] = {
    {"NoLines", {}, 0, "Analýza potřebuje alespoň dvě přímky."},
    {"OneLine", {{{0, 0, 0}, {0, 0, 1}}}, 0, "Analýza potřebuje alespoň dvě přímky."},
    {"CoincidentPoints",
     {{{0, 0, 0}, {0, 0, 1}}, {{5, 1, 2}, {5, 1, 2}}, {{1, 0, 0}, {0, 1, 0}}},
     0,
     "Přímka 2: body A a B splývají, přímka není určena."},
    {"AllParallel",
     {{{0, 0, 0}, {0, 0, 1}}, {{5, 1, 2}, {5, 1, 9}}, {{-3, 4, 0}, {-3, 4, -2}}},
     0,
     "Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen."},
    {"ParallelAtAThousandthOfAMicroradian",
     {{{0, 0, 0}, {0, 0, 1000}}, {{5, 1, 0}, {5, 1 + 1e-6, 1000}}},
     0,
     "Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen."},
    {"NotANumber",
     {{{0, 0, 0}, {0, 0, 1}}, {{0, 4, 0}, {1, 4, 0}}, {{0, kNaN, 0}, {1, 0, 0}}},
     0,
     "Přímka 3: souřadnice nejsou konečná čísla."},
    {"LengthBeyondTheRange",
     {{{-1e308, 0, 0}, {1e308, 0, 0}}, {{0, 4, 0}, {0, 4, 1}}},
     0,
     "Přímka 1: souřadnice jsou příliš velké."},
    {"NegativeSigma",
     {{{0, 0, 0}, {0, 0, 1}}, {{0, 4, 0}, {1, 4, 0}}},
     -0.1,
     "Nejistota sigma musí být nezáporné konečné číslo."},
};

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, SaysWhy) {
    const FailureCase& c = GetParam();
    ExpectAnalysisError([&] { AnalyseLines(c.lines, c.sigma); }, c.message);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Nearly parallel but not quite: an answer, flagged as weak.
TEST(AnalyseLines, NearlyParallelLinesAreWeakNotFailed) {
    const Lines lines = {{{0, 0, 0}, {0, 0, 1000}}, {{5, 1, 0}, {5, 1.5, 1000}}};
    const LineAnalysis a = AnalyseLines(lines);
    EXPECT_TRUE(a.weakGeometry);
    EXPECT_GT(a.condition, 1e6);
    EXPECT_LT(a.minAngleDeg, 0.03);
}

// --- Uncertainty from a stated sigma ----------------------------------------

// Two perpendicular lines meeting at the origin; each line's points at
// distances s and t along it. The line moves across itself by
// sigma^2 ((1 - f)^2 + f^2), f the place of the centre between A and B, so
// points on both sides and far apart give the smallest uncertainty.
struct SigmaCase {
    const char* name;
    double s, t;     // A and B along each line
    double acrossSq; // (1 - f)^2 + f^2
};

const SigmaCase kSigma[] = {
    {"Symmetric", 100, -100, 0.5},
    {"BothOnOneSide", 100, 200, 5}, // f = -1
    {"Lopsided", 300, -100, 0.625}, // f = 0.75
    {"CentreAtPointA", 0, 50, 1},   // f = 0
};

class SigmaTest : public ::testing::TestWithParam<SigmaCase> {};

// The two lines lie in the plane y = 0, a flat measurement: the centre has
// no uncertainty across the plane, and its region is an ellipse.
TEST_P(SigmaTest, PropagatesThePointUncertainty) {
    const SigmaCase& c = GetParam();
    const Lines lines = {Through({0, 0, 0}, {0, 0, 1}, c.s, c.t),
                         Through({0, 0, 0}, {1, 0, 0}, c.s, c.t)};
    const double sigma = 0.25;
    const LineAnalysis a = AnalyseLines(lines, sigma);
    ASSERT_TRUE(a.fromSigma);
    EXPECT_TRUE(a.planar);
    EXPECT_EQ(a.dof, 0);
    EXPECT_FALSE(a.scatterKnown);
    // M = diag(1, 2, 1) / w; C = sigma^2 w Pi M^-1 Pi, Pi removing y.
    const double v = sigma * sigma * c.acrossSq;
    const Eigen::Matrix3d expected = Eigen::Vector3d(v, 0, v).asDiagonal();
    EXPECT_LT((a.fromSigma->covariance - expected).norm(), 1e-12 * v);
    EXPECT_NEAR(a.fromSigma->u[1], 0, 1e-12);
    EXPECT_EQ(a.fromSigma->sigma, sigma);
    EXPECT_NEAR(a.fromSigma->k95, 2.44775, 1e-5);
    EXPECT_NEAR(a.fromSigma->kCoordinate, 1.959964, 1e-6);
    EXPECT_EQ(a.fromSigma->expandedU, a.fromSigma->kCoordinate * a.fromSigma->u);
    // Two lines in a plane always meet: no scatter to test.
    EXPECT_FALSE(a.fromSigma->varianceTest);
}

// Lifted out of the plane the same lines are a 3-D measurement, M =
// diag(1, 2, 1) / w and C = sigma^2 w M^-1.
TEST_P(SigmaTest, PropagatesThePointUncertaintyIn3D) {
    const SigmaCase& c = GetParam();
    const Lines lines = {Through({0, 0, 0}, {0, 0, 1}, c.s, c.t),
                         Through({0, 1e-3, 0}, {1, 0, 0}, c.s, c.t)};
    const double sigma = 0.25;
    const LineAnalysis a = AnalyseLines(lines, sigma);
    EXPECT_FALSE(a.planar);
    const double v = sigma * sigma * c.acrossSq;
    const Eigen::Matrix3d expected = Eigen::Vector3d(v, v / 2, v).asDiagonal();
    EXPECT_LT((a.fromSigma->covariance - expected).norm(), 1e-9 * v);
    EXPECT_NEAR(a.fromSigma->k95, 2.79548, 1e-5);
}

// The same lines a distance D apart: each misses the centre by D / 2, and
// X^2 = 2 (D / 2)^2 / (sigma^2 w) on one degree of freedom, whose upper tail
// is erfc(sqrt(X^2 / 2)); the test is two-sided.
TEST_P(SigmaTest, VarianceTestWeighsEachResidualByItsLine) {
    const SigmaCase& c = GetParam();
    const double D = 0.3, sigma = 0.25;
    const Lines lines = {Through({0, 0, 0}, {0, 0, 1}, c.s, c.t),
                         Through({0, D, 0}, {1, 0, 0}, c.s, c.t)};
    const LineAnalysis a = AnalyseLines(lines, sigma);
    const VarianceTest& test = *a.fromSigma->varianceTest;
    const double X2 = D * D / (2 * sigma * sigma * c.acrossSq);
    EXPECT_NEAR(test.statistic, X2, 1e-12 * X2);
    const double above = std::erfc(std::sqrt(X2 / 2));
    EXPECT_NEAR(test.p, 2 * std::min(above, 1 - above), 1e-12);
    EXPECT_EQ(test.consistent, test.p >= 0.05);
    EXPECT_EQ(test.direction, above < 0.5 ? VarianceDirection::Larger : VarianceDirection::Smaller);
}

INSTANTIATE_TEST_SUITE_P(Placements, SigmaTest, ::testing::ValuesIn(kSigma),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseLines, WithoutSigmaHasNoSigmaUncertainty) {
    EXPECT_FALSE(AnalyseLines(FiveSkewLines()).fromSigma);
}

// Each coordinate's expanded uncertainty takes Student's factor for the
// scatter's degrees of freedom, beside the joint region's larger k95.
TEST(AnalyseLines, ExpandedUncertaintyOfEachCoordinate) {
    const LineAnalysis a = AnalyseLines(FiveSkewLines());
    EXPECT_EQ(a.dof, 7);
    EXPECT_NEAR(a.kCoordinate, 2.36462, 1e-5);
    EXPECT_NEAR(a.k95, std::sqrt(3 * 4.346831), 1e-5);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a.expandedU[k], a.kCoordinate * a.u[k]) << k;
}

// A stated sigma of zero propagates to zero and is not tested; one whose
// squares leave the range of double is refused, not turned into zeros or
// infinities. The lines of FiveSkewLines miss each other by tenths of a
// millimetre.
struct SigmaRangeCase {
    const char* name;
    double sigma;
    const char* message; // nullptr: an answer
    bool consistent;
};

constexpr const char* kSigmaOutOfRange =
    "Nejistotu σ nelze použít: její čtverce leží mimo rozsah čísel, s nimiž program počítá.";

const SigmaRangeCase kSigmaRange[] = {
    {"Zero", 0, nullptr, true},
    {"AboutTheScatter", 0.2, nullptr, true},
    {"FarTooSmall", 1e-100, nullptr, false},
    {"FarTooLarge", 1e100, nullptr, false},
    {"SquareOverflows", 1e200, kSigmaOutOfRange, false},
    {"SquareUnderflows", 1e-200, kSigmaOutOfRange, false},
    {"SquareSubnormal", 1e-160, kSigmaOutOfRange, false},
};

class SigmaRangeTest : public ::testing::TestWithParam<SigmaRangeCase> {};

TEST_P(SigmaRangeTest, GivesAnAnswerOrAMessage) {
    const SigmaRangeCase& c = GetParam();
    if (c.message) {
        ExpectAnalysisError([&] { AnalyseLines(FiveSkewLines(), c.sigma); }, c.message);
        return;
    }
    const LineAnalysis a = AnalyseLines(FiveSkewLines(), c.sigma);
    const SigmaUncertainty& s = *a.fromSigma;
    EXPECT_TRUE(s.covariance.allFinite());
    EXPECT_TRUE(s.u.allFinite());
    if (c.sigma == 0) {
        EXPECT_FALSE(s.varianceTest);
        EXPECT_TRUE(s.covariance.isZero(0));
        return;
    }
    // u grows with sigma and no term is lost.
    EXPECT_NEAR(s.u[0] / c.sigma, AnalyseLines(FiveSkewLines(), 1.0).fromSigma->u[0], 1e-12);
    ASSERT_TRUE(s.varianceTest);
    EXPECT_EQ(s.varianceTest->consistent, c.consistent);
    EXPECT_TRUE(std::isfinite(s.varianceTest->statistic));
}

INSTANTIATE_TEST_SUITE_P(Sigmas, SigmaRangeTest, ::testing::ValuesIn(kSigmaRange),
                         [](const auto& info) { return std::string(info.param.name); });

// With sigma-noise on the points of a fixed good geometry the centres
// scatter as C_sigma says, and both 95 % ellipsoids, the one from sigma and
// the one from each trial's own scatter, hold the true point in 95 % of trials.
TEST(AnalyseLines, UncertaintyMatchesASeededMonteCarlo) {
    const Eigen::Vector3d p = {250, -120, 480};
    const Eigen::Vector3d directions[] = {Polar(0, 0), Polar(40, 0), Polar(40, 100), Polar(35, 210),
                                          Polar(55, 290)};
    Lines exact;
    for (const Eigen::Vector3d& d : directions)
        exact.push_back(Through(p, d, 400, -250));
    const double sigma = 0.5;
    const LineAnalysis reference = AnalyseLines(exact, sigma);
    const Eigen::Matrix3d C = reference.fromSigma->covariance;
    const Eigen::Matrix3d Cinv = C.inverse();
    const double k2 = reference.fromSigma->k95 * reference.fromSigma->k95;

    std::mt19937_64 random(42);
    std::normal_distribution<double> noise(0, sigma);
    const int trials = 2000;
    std::vector<Eigen::Vector3d> centres;
    int insideSigma = 0, insideScatter = 0;
    for (int trial = 0; trial < trials; ++trial) {
        Lines noisy = exact;
        for (MeasuredLine& line : noisy)
            for (int k = 0; k < 3; ++k) {
                line.a[k] += noise(random);
                line.b[k] += noise(random);
            }
        const LineAnalysis a = AnalyseLines(noisy, sigma);
        const Eigen::Vector3d e = a.centre - p;
        centres.push_back(a.centre);
        insideSigma += e.dot(Cinv * e) <= k2;
        insideScatter += e.dot(a.covariance.inverse() * e) <= a.k95 * a.k95;
    }

    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    for (const Eigen::Vector3d& c : centres)
        mean += c / trials;
    Eigen::Matrix3d empirical = Eigen::Matrix3d::Zero();
    for (const Eigen::Vector3d& c : centres)
        empirical += (c - mean) * (c - mean).transpose() / (trials - 1);
    // In the coordinates where C is the identity, every direction's variance
    // lies within 15 %.
    const Eigen::LLT<Eigen::Matrix3d> chol(C);
    const Eigen::Matrix3d L = chol.matrixL();
    const Eigen::Matrix3d Linv = L.inverse();
    const Eigen::Vector3d ratios =
        Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(Linv * empirical * Linv.transpose())
            .eigenvalues();
    EXPECT_GT(ratios.minCoeff(), 0.85) << ratios.transpose();
    EXPECT_LT(ratios.maxCoeff(), 1.15) << ratios.transpose();

    EXPECT_GE(insideSigma, 0.93 * trials);
    EXPECT_LE(insideSigma, 0.97 * trials);
    EXPECT_GE(insideScatter, 0.93 * trials);
    EXPECT_LE(insideScatter, 0.97 * trials);
}

} // namespace
} // namespace cogcalc
