// The accuracy of the analysis over the range of geometries a user can
// enter: compared with the same formulas evaluated in extended precision,
// and under scaling by powers of two, which must change nothing but the
// exponent, or else give a message.
#include "cogcalc/analysis/line_analysis.h"

#include "cogcalc/analysis/nearest_point.h"

#include "tests/cogcalc/analysis/line_fixtures.h"
#include "tests/common/expect_failure.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace cogcalc {
namespace {

using testing::Lines;
using testing::Polar;
using VectorL = Eigen::Matrix<long double, 3, 1>;
using MatrixL = Eigen::Matrix<long double, 3, 3>;

// --- The reference in extended precision -----------------------------------

// The weighted nearest point of the lines (all but `skip`), relative to the
// origin o: x = M^-1 sum P_i (A_i - o) / w_i, improved by one step on its own
// residual so that the solve's rounding is gone. The differences of doubles
// near o are exact in long double; each P v is projected twice, since what
// rounding leaves along a line M^-1 magnifies by 1 / angle^2.
struct ReferenceFit {
    VectorL x;
    MatrixL M;
    long double sumSquares = 0;
};

VectorL Across(const VectorL& d, const VectorL& v) {
    VectorL across = v - d * d.dot(v);
    return across - d * d.dot(across);
}

struct LinesL {
    std::vector<VectorL> a, d;
    std::vector<long double> length;
};

LinesL InExtended(const Lines& lines, const Eigen::Vector3d& o) {
    LinesL out;
    for (const MeasuredLine& line : lines) {
        const VectorL A = line.a.cast<long double>() - o.cast<long double>();
        const VectorL B = line.b.cast<long double>() - o.cast<long double>();
        out.a.push_back(A);
        out.d.push_back((B - A).normalized());
        out.length.push_back((B - A).norm());
    }
    return out;
}

long double WeightL(const LinesL& l, std::size_t i, const VectorL& x) {
    const long double t = l.d[i].dot(x - l.a[i]) / l.length[i];
    return (1 - t) * (1 - t) + t * t;
}

ReferenceFit FitExtended(const LinesL& l, const std::vector<long double>& w, std::size_t skip) {
    ReferenceFit fit;
    fit.M.setZero();
    VectorL rhs = VectorL::Zero();
    for (std::size_t i = 0; i < l.a.size(); ++i) {
        if (i == skip)
            continue;
        fit.M += (MatrixL::Identity() - l.d[i] * l.d[i].transpose()) / w[i];
        rhs += Across(l.d[i], l.a[i]) / w[i];
    }
    const Eigen::LDLT<MatrixL> solver(fit.M);
    fit.x = solver.solve(rhs);
    VectorL g = VectorL::Zero();
    for (std::size_t i = 0; i < l.a.size(); ++i)
        if (i != skip)
            g += Across(l.d[i], fit.x - l.a[i]) / w[i];
    fit.x -= solver.solve(g);
    for (std::size_t i = 0; i < l.a.size(); ++i)
        if (i != skip)
            fit.sumSquares += Across(l.d[i], fit.x - l.a[i]).squaredNorm() / w[i];
    return fit;
}

struct Reference {
    Eigen::Vector3d centre;
    double s0;
    Eigen::Vector3d u;
    std::vector<double> looShift;
};

// The fixed point of the weights, then the leave-one-out fits with the
// others' weights held, as the analysis makes them.
Reference Extended(const Lines& lines, const Eigen::Vector3d& o) {
    const std::size_t none = lines.size();
    const LinesL l = InExtended(lines, o);
    std::vector<long double> w(lines.size(), 1.0L);
    ReferenceFit whole = FitExtended(l, w, none);
    for (int round = 0; round < 200; ++round) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            w[i] = WeightL(l, i, whole.x);
        whole = FitExtended(l, w, none);
    }
    const long double dof = 2.0L * lines.size() - 3;
    const long double s0 = std::sqrt(whole.sumSquares / dof);
    const MatrixL inverse = whole.M.inverse();
    Reference r;
    r.centre = (o.cast<long double>() + whole.x).cast<double>();
    r.s0 = double(s0);
    for (int k = 0; k < 3; ++k)
        r.u[k] = double(s0 * std::sqrt(inverse(k, k)));
    for (std::size_t i = 0; i < lines.size(); ++i)
        r.looShift.push_back(double((FitExtended(l, w, i).x - whole.x).norm()));
    return r;
}

// The largest coordinate range of all the points.
double Extent(const Lines& lines) {
    Eigen::Vector3d low = lines[0].a, high = lines[0].a;
    for (const MeasuredLine& line : lines)
        for (const Eigen::Vector3d& p : {line.a, line.b}) {
            low = low.cwiseMin(p);
            high = high.cwiseMax(p);
        }
    return (high - low).maxCoeff();
}

// --- The geometries ---------------------------------------------------------

// Five lines through p in well-spread directions, measured at `near` and
// `far` along them (the far point before p on every second line, after it on
// the others), with noise on every coordinate.
Lines Star(const Eigen::Vector3d& p, double near, double far, double noise, unsigned seed) {
    const Eigen::Vector3d directions[] = {Polar(0, 0), Polar(70, 10), Polar(65, 130),
                                          Polar(80, 250), Polar(35, 300)};
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0, noise);
    Lines lines;
    for (std::size_t i = 0; i < 5; ++i) {
        const double s = i % 2 ? near : -far, t = i % 2 ? -far : near;
        MeasuredLine line = testing::Through(p, directions[i], s, t);
        for (int k = 0; k < 3; ++k) {
            line.a[k] += normal(random);
            line.b[k] += normal(random);
        }
        lines.push_back(line);
    }
    return lines;
}

// Five lines in a fan of the given spread about an oblique axis, so that no
// coordinate axis helps, measured 500 on both sides of p.
Lines Fan(const Eigen::Vector3d& p, double spreadDeg, double noise, unsigned seed) {
    const Eigen::Matrix3d turn =
        Eigen::Quaterniond::FromTwoVectors(Eigen::Vector3d::UnitZ(), Eigen::Vector3d(1, 2, 2))
            .toRotationMatrix();
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0, noise);
    Lines lines;
    for (const double azimuth : {0.0, 72.0, 144.0, 216.0, 288.0}) {
        const double theta = azimuth == 0 ? 0 : spreadDeg * (0.5 + azimuth / 576);
        MeasuredLine line = testing::Through(p, turn * Polar(theta, azimuth), 500, -500);
        for (int k = 0; k < 3; ++k) {
            line.a[k] += normal(random);
            line.b[k] += normal(random);
        }
        lines.push_back(line);
    }
    return lines;
}

struct AccuracyCase {
    const char* name;
    Lines lines;
    Eigen::Vector3d near; // a point near the centre, the reference's origin
};

std::vector<AccuracyCase> AccuracyCases() {
    const Eigen::Vector3d far = {6e7 + 0.123, -8e7 + 0.4567, 1234.5};
    const Eigen::Vector3d body = {250.25, -120.5, 480.125};
    return {
        {"Body10mmAt1e8FromTheOrigin", Star(far, 5, 5, 0.01, 1), far},
        {"LinesAMillionTimesTheBody", Star(body, 5, 1e7, 0.01, 2), body},
        {"FanOf1Degree", Fan(body, 1, 0.01, 3), body},
        {"FanOfATenthOfADegree", Fan(body, 0.1, 0.01, 4), body},
        {"FanOfAHundredthOfADegree", Fan(body, 0.01, 0.01, 5), body},
    };
}

class AccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(AccuracyTest, AgreesWithExtendedPrecision) {
    const AccuracyCase& c = GetParam();
    const LineAnalysis a = AnalyseLines(c.lines);
    const Reference r = Extended(c.lines, c.near);
    const double extent = Extent(c.lines);
    EXPECT_LE((a.centre - r.centre).lpNorm<Eigen::Infinity>(), 1e-12 * extent)
        << (a.centre - r.centre).transpose();
    EXPECT_NEAR(a.s0, r.s0, 1e-9 * r.s0);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(a.u[k], r.u[k], 1e-9 * r.u[k]) << "u " << k;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        ASSERT_TRUE(a.lines[i].looShift);
        EXPECT_NEAR(*a.lines[i].looShift, r.looShift[i], 1e-9 * r.looShift[i]) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Geometries, AccuracyTest, ::testing::ValuesIn(AccuracyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Directions come from B - A of the doubles given, not from the shifted and
// scaled copies: short lines far apart keep their directions, and points a
// hair apart in a vast extent still make a line.
TEST(AnalyseLines, ShortLinesFarApartKeepTheirDirections) {
    // Lines 600 long at the corners of a square 1e12 wide, aimed at a
    // point above its middle.
    const Eigen::Vector3d aim = {5e11, 5e11, 2e11};
    Lines lines;
    for (const Eigen::Vector3d& corner :
         {Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1e12, 0, 0), Eigen::Vector3d(0, 1e12, 0),
          Eigen::Vector3d(1e12, 1e12, 3e3)}) {
        const Eigen::Vector3d d = (aim - corner).normalized();
        lines.push_back({corner, corner + 600 * d});
    }
    const LineAnalysis a = AnalyseLines(lines);
    const Reference r = Extended(lines, aim);
    const double extent = Extent(lines);
    // The weights (t near 1e9) are iterated until c moves by 1e-14 of the
    // extent a round; taken from shifted copies the directions left 7e-8.
    EXPECT_LE((a.centre - r.centre).lpNorm<Eigen::Infinity>(), 1e-10 * extent)
        << (a.centre - r.centre).transpose() / extent;
}

TEST(AnalyseLines, PointsAHairApartInAVastExtentMakeALine) {
    const Lines lines = {{{-1e300, 0, 0}, {1e300, 0, 0}},
                         {{0, -1e300, 0}, {0, 1e300, 0}},
                         {{0, 0, 0}, {0, 0, 1e-147}},
                         {{0, -1e300, -1e300}, {0, 1e300, 1e300}}};
    const CentredLines centred = CentreLines(lines);
    EXPECT_EQ(centred.lines[2].Length(), 1e-147);
    EXPECT_EQ(centred.lines[2].d, Eigen::Vector3d(0, 0, 1));
    EXPECT_FALSE(centred.planeNormal);
    const NearestPointFit fit = FitNearestPoint(centred);
    const Reference r = Extended(lines, Eigen::Vector3d::Zero());
    EXPECT_LE((centred.ToWorld(fit.x) - r.centre).lpNorm<Eigen::Infinity>(), 1e-12 * Extent(lines));
    // The rounding of 1e300 leaves a scatter whose square the double range
    // cannot hold: the analysis says so, and not that the points coincide.
    common::testing::ExpectFailure<AnalysisError>(
        [&] { AnalyseLines(lines); },
        "Analýza nedala konečný výsledek: souřadnice jsou příliš velké.");
}

// --- Scaling ------------------------------------------------------------------

Lines Scaled(const Lines& lines, double factor) {
    Lines out;
    for (const MeasuredLine& line : lines)
        out.push_back({line.a * factor, line.b * factor});
    return out;
}

// Eight noisy lines about (250, -120, 480), in millimetres.
Lines Ordinary() {
    std::mt19937_64 random(11);
    return testing::Measurement(8, {250, -120, 480}, 0.1, random);
}

// A power of two changes only the exponent of every result, as long as the
// results stay normal numbers; beyond that the analysis says so.
struct PowerCase {
    const char* name;
    int exponent;
    const char* message; // nullptr: the exactly scaled answer
};

constexpr const char* kUnderflow = "Nejistoty těžiště nelze vyjádřit v rozsahu čísel, s nimiž "
                                   "program počítá: zadejte souřadnice v jiné jednotce.";
constexpr const char* kOverflow = "Analýza nedala konečný výsledek: souřadnice jsou příliš velké.";

const PowerCase kPowers[] = {
    {"Tiny", -480, nullptr},
    {"Small", -100, nullptr},
    {"Large", 100, nullptr},
    {"Huge", 480, nullptr},
    // u^2 of about 1e-327 has no normal number.
    {"VariancesBelowTheRange", -540, kUnderflow},
    {"VariancesBeyondTheRange", 540, kOverflow},
};

class PowerTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerTest, ChangesOnlyTheExponent) {
    const PowerCase& c = GetParam();
    const double factor = std::ldexp(1.0, c.exponent);
    const Lines lines = Scaled(Ordinary(), factor);
    if (c.message) {
        common::testing::ExpectFailure<AnalysisError>([&] { AnalyseLines(lines); }, c.message);
        return;
    }
    const LineAnalysis base = AnalyseLines(Ordinary());
    const LineAnalysis a = AnalyseLines(lines);
    EXPECT_EQ(a.centre, base.centre * factor);
    EXPECT_EQ(a.s0, base.s0 * factor);
    EXPECT_EQ(a.u, base.u * factor);
    EXPECT_EQ(a.covariance, base.covariance * factor * factor);
    EXPECT_EQ(a.condition, base.condition);
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].residual, base.lines[i].residual * factor) << i;
        EXPECT_EQ(*a.lines[i].looShift, *base.lines[i].looShift * factor) << i;
        EXPECT_EQ(a.lines[i].outlierStatistic, base.lines[i].outlierStatistic) << i;
        EXPECT_EQ(a.lines[i].outlierP, base.lines[i].outlierP) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PowerTest, ::testing::ValuesIn(kPowers),
                         [](const auto& info) { return std::string(info.param.name); });

// Decimal scales far from one: the right answer to the rounding of the
// scaled input, or a message, never zeros.
TEST(AnalyseLines, FarScalesGiveTheAnswerOrAMessage) {
    const LineAnalysis base = AnalyseLines(Ordinary());
    for (const double factor : {1e-150, 1e-120, 1e120, 1e150}) {
        SCOPED_TRACE(factor);
        const LineAnalysis a = AnalyseLines(Scaled(Ordinary(), factor));
        EXPECT_NEAR(a.s0, base.s0 * factor, 1e-9 * base.s0 * factor);
        EXPECT_NEAR(a.u[2], base.u[2] * factor, 1e-9 * base.u[2] * factor);
        EXPECT_NEAR(*a.lines[3].looShift, *base.lines[3].looShift * factor,
                    1e-9 * *base.lines[3].looShift * factor);
    }
    common::testing::ExpectFailure<AnalysisError>([&] { AnalyseLines(Scaled(Ordinary(), 1e-200)); },
                                                  kUnderflow);
    common::testing::ExpectFailure<AnalysisError>([&] { AnalyseLines(Scaled(Ordinary(), 1e-160)); },
                                                  kUnderflow);
    common::testing::ExpectFailure<AnalysisError>([&] { AnalyseLines(Scaled(Ordinary(), 1e200)); },
                                                  kOverflow);
}

} // namespace
} // namespace cogcalc
