#include "cogcalc/analysis/line_analysis.h"

#include "cogcalc/core/centre_of_gravity.h"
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

using Lines = std::vector<MeasuredLine>;
constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kDeg = std::numbers::pi / 180;

Eigen::Vector3d Polar(double thetaDeg, double phiDeg) {
    const double t = thetaDeg * kDeg, p = phiDeg * kDeg;
    return {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
}

// The line through p with its points at p + s dir and p + t dir.
MeasuredLine Through(const Eigen::Vector3d& p, const Eigen::Vector3d& dir, double s, double t) {
    return {p + s * dir, p + t * dir};
}

double DistanceFromLine(const MeasuredLine& line, const Eigen::Vector3d& x) {
    const Eigen::Vector3d d = (line.b - line.a).normalized();
    const Eigen::Vector3d v = x - line.a;
    return (v - d * d.dot(v)).norm();
}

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

// For two lines the centre is the midpoint of their common perpendicular,
// the T of the pairwise computation.
TEST(AnalyseLines, TwoLinesGiveThePairwiseCentre) {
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
        const PairSolution solution[] = {ClosestPoints(pair[0], pair[1])};
        const Point T = CentreOfGravity(solution);
        const Eigen::Vector3d expected = {T.x.value(), T.y.value(), T.z.value()};
        const LineAnalysis a = AnalyseLines(lines);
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
        // Well conditioned, but two of the lines nearly coincide in direction.
        {"OneNarrowPair",
         {Through(p, Polar(90, 0), 100, -100), Through(p, Polar(90, 90), 100, -100),
          Through(p, Polar(0, 0), 100, -100), Through(p, Polar(4, 45), 100, -100)},
         true,
         4},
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
    for (const MeasuredLine& line : c.lines) {
        const Eigen::Vector3d d = (line.b - line.a).normalized();
        M += Eigen::Matrix3d::Identity() - d * d.transpose();
    }
    const Eigen::Vector3d lambda = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(M).eigenvalues();
    EXPECT_NEAR(a.condition, lambda(2) / lambda(0), 1e-9 * a.condition);
    EXPECT_NEAR((M * w).norm(), lambda(0), 1e-9 * lambda(2));
    EXPECT_NEAR(a.dop, std::sqrt(M.inverse().trace()), 1e-9 * a.dop);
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
        EXPECT_EQ(a.weakGeometry, spread < 10 || a.condition > 100) << spread;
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

TEST_P(SigmaTest, PropagatesThePointUncertainty) {
    const SigmaCase& c = GetParam();
    const Lines lines = {Through({0, 0, 0}, {0, 0, 1}, c.s, c.t),
                         Through({0, 0, 0}, {1, 0, 0}, c.s, c.t)};
    const double sigma = 0.25;
    const LineAnalysis a = AnalyseLines(lines, sigma);
    ASSERT_TRUE(a.fromSigma);
    // M = diag(1, 2, 1); C = sigma^2 acrossSq M^-1.
    const double v = sigma * sigma * c.acrossSq;
    const Eigen::Matrix3d expected = Eigen::Vector3d(v, v / 2, v).asDiagonal();
    EXPECT_LT((a.fromSigma->covariance - expected).norm(), 1e-12 * v);
    EXPECT_NEAR(a.fromSigma->u[1], std::sqrt(v / 2), 1e-12);
    EXPECT_EQ(a.fromSigma->sigma, sigma);
    EXPECT_NEAR(a.fromSigma->k95, 2.79548, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Placements, SigmaTest, ::testing::ValuesIn(kSigma),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseLines, WithoutSigmaHasNoSigmaUncertainty) {
    EXPECT_FALSE(AnalyseLines(FiveSkewLines()).fromSigma);
}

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

// --- Leave-one-out and the outlier ------------------------------------------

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

TEST(AnalyseLines, FlagsOnlyTheLineMovedOff) {
    const std::vector<bool> none(6, false);
    EXPECT_EQ(Outliers(AnalyseLines(SixNoisyLines())), none);
    for (std::size_t moved = 0; moved < 6; ++moved) {
        Lines lines = SixNoisyLines();
        // 2 mm across the line, 40 times the noise.
        const Eigen::Vector3d d = (lines[moved].b - lines[moved].a).normalized();
        const Eigen::Vector3d across = d.unitOrthogonal() * 2.0;
        lines[moved] = {lines[moved].a + across, lines[moved].b + across};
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

// The downdated fits agree with fitting the other lines afresh, also for the
// outlier mark as one line is moved off step by step past its threshold.
TEST(AnalyseLines, LeaveOneOutAgreesWithRefits) {
    int flagged = 0;
    for (int step = 0; step <= 40; ++step) {
        Lines lines = SixNoisyLines();
        lines[2].a[0] += 0.01 * step;
        const LineAnalysis whole = AnalyseLines(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Lines others = lines;
            others.erase(others.begin() + std::ptrdiff_t(i));
            const LineAnalysis refit = AnalyseLines(others);
            const double shift = (whole.centre - refit.centre).norm();
            ASSERT_TRUE(whole.lines[i].looShift);
            EXPECT_NEAR(*whole.lines[i].looShift, shift, 1e-9 * (1 + shift))
                << "step " << step << ", line " << i;
            const bool outlier = DistanceFromLine(lines[i], refit.centre) > 3 * refit.s0;
            EXPECT_EQ(whole.lines[i].outlier, outlier) << "step " << step << ", line " << i;
            flagged += outlier;
        }
    }
    // The steps cross the threshold.
    EXPECT_GT(flagged, 0);
    EXPECT_LT(flagged, 41);
}

TEST(AnalyseLines, ThreeLinesShowInfluenceButFlagNoOutlier) {
    const Lines lines = {Through({0, 0, 0}, Polar(0, 0), 100, -100),
                         Through({0, 0, 0}, Polar(60, 0), 100, -100),
                         Through({0, 50, 0}, Polar(60, 120), 100, -100)};
    const LineAnalysis a = AnalyseLines(lines);
    for (const LineFit& fit : a.lines) {
        EXPECT_TRUE(fit.looShift);
        EXPECT_FALSE(fit.outlier);
    }
}

// Leaving out the one line that crosses two parallel ones leaves no single
// nearest point: that shift is empty, the others are not.
TEST(AnalyseLines, UndefinedLeaveOneOutFitHasNoShift) {
    const Lines lines = {{{0, 0, 0}, {0, 0, 1}}, {{4, 0, 0}, {4, 0, 1}}, {{0, 1, 5}, {1, 1, 5}}};
    const LineAnalysis a = AnalyseLines(lines);
    EXPECT_TRUE(a.lines[0].looShift);
    EXPECT_TRUE(a.lines[1].looShift);
    EXPECT_FALSE(a.lines[2].looShift);
    EXPECT_NEAR(a.centre[0], 2, 1e-12);
    EXPECT_NEAR(a.centre[1], 1.0 / 3, 1e-12);
    EXPECT_NEAR(a.centre[2], 5, 1e-12);
}

} // namespace
} // namespace cogcalc
