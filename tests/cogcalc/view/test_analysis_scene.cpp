#include "cogcalc/view/analysis_scene.h"

#include "cogcalc/core/compute_action.h"
#include "common/numbers/round_thousandths.h"
#include "tests/cogcalc/core/solver_fixtures.h"

#include <Eigen/Geometry>

#include <gtest/gtest.h>

#include <cmath>

namespace cogcalc {
namespace {

// Three skew lines with coordinates that T does not round to evenly.
MeasurementSnapshot ThreeSkewLines() {
    testing::RecordingView view;
    return ComputeCentreOfGravity(
        testing::Fields({"0.1234567", "0", "0", "0.1234567", "0", "10", // along z
                         "0", "2.0004", "3", "10", "2.0004", "3",       // along x
                         "-5", "-5", "5.3331", "5", "5", "5.3331"}),    // along x + y
        3, ".", view);
}

// Where p lies along the line, as a fraction of B - A from A.
double Along(const SceneLine& line, const Eigen::Vector3d& p) {
    const Eigen::Vector3d d = line.b - line.a;
    return (p - line.a).dot(d) / d.squaredNorm();
}

LineAnalysis AnalysisAt(const Eigen::Vector3d& centre) {
    LineAnalysis a;
    a.centre = centre;
    a.k95 = 5;
    a.covariance = Eigen::Vector3d(0.04, 0.01, 0.0004).asDiagonal();
    a.weakAxis = {1, 0, 0};
    a.lines = {{0.1, 0.2, false, {}, {}, 1, 0},
               {0.2, 0.3, true, {}, {}, 1, 0},
               {0.1, std::nullopt, false, {}, {}, 1, 0}};
    return a;
}

TEST(AnalysisScene, LinesReachWellPastTheirPointsAndTheCentres) {
    const MeasurementSnapshot snapshot = ThreeSkewLines();
    const LineAnalysis analysis = AnalysisAt({1, 2, 5});
    const AnalysisScene scene = BuildAnalysisScene(snapshot, &analysis);
    ASSERT_EQ(scene.lines.size(), 3u);
    for (const SceneLine& line : scene.lines) {
        const double length = (line.b - line.a).norm();
        // A quarter of the radius of the points, which the drawn ends widen.
        const double overhang = 0.1 * scene.radius / length;
        const double from = Along(line, line.from), to = Along(line, line.to);
        SCOPED_TRACE("line " + std::to_string(line.number));
        EXPECT_LE(from,
                  std::min({0.0, Along(line, *scene.c), Along(line, *scene.T)}) - overhang + 1e-12);
        EXPECT_GE(to,
                  std::max({1.0, Along(line, *scene.c), Along(line, *scene.T)}) + overhang - 1e-12);
        // Both ends are on the line itself.
        for (const Eigen::Vector3d* end : {&line.from, &line.to}) {
            const Eigen::Vector3d foot = *end - line.a;
            const Eigen::Vector3d d = line.b - line.a;
            const double t = foot.dot(d) / d.squaredNorm();
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(foot[k], t * d[k], 1e-9);
        }
    }
    EXPECT_EQ(scene.lines[0].number, 1);
    EXPECT_EQ(scene.lines[2].number, 3);
    EXPECT_FALSE(scene.lines[0].outlier);
    EXPECT_TRUE(scene.lines[1].outlier);
}

TEST(AnalysisScene, PairsAndTAreTheComputationsOwn) {
    const MeasurementSnapshot snapshot = ThreeSkewLines();
    const AnalysisScene scene = BuildAnalysisScene(snapshot, nullptr);
    ASSERT_EQ(scene.pairs.size(), 3u);
    const int expected[3][2] = {{1, 2}, {1, 3}, {2, 3}};
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(scene.pairs[p].i, expected[p][0]);
        EXPECT_EQ(scene.pairs[p].j, expected[p][1]);
        EXPECT_EQ(scene.pairs[p].pi[2], snapshot.solutions[p].Pi.z.value());
        EXPECT_EQ(scene.pairs[p].centre[0], snapshot.solutions[p].M.x.value());
    }
    // T as the label shows it, rounded to thousandths.
    ASSERT_TRUE(scene.T);
    EXPECT_EQ((*scene.T)[0], common::RoundThousandths(snapshot.T.x.value()));
    EXPECT_EQ((*scene.T)[1], common::RoundThousandths(snapshot.T.y.value()));
    EXPECT_NE((*scene.T)[1], snapshot.T.y.value());
    // Without an analysis: no c and nothing of it.
    EXPECT_FALSE(scene.c);
    EXPECT_FALSE(scene.ellipsoid);
    EXPECT_FALSE(scene.sigmaEllipsoid);
    EXPECT_FALSE(scene.lines[1].outlier);
    EXPECT_GT(scene.radius, 5);
}

TEST(AnalysisScene, EllipsoidsAreTheCoverageTimesTheCovariance) {
    const MeasurementSnapshot snapshot = ThreeSkewLines();
    LineAnalysis analysis = AnalysisAt({1, 2, 5});
    AnalysisScene scene = BuildAnalysisScene(snapshot, &analysis);
    ASSERT_TRUE(scene.ellipsoid);
    EXPECT_DOUBLE_EQ(scene.ellipsoid->shape(0, 0), 25 * 0.04);
    EXPECT_DOUBLE_EQ(scene.ellipsoid->shape(2, 2), 25 * 0.0004);
    EXPECT_EQ(scene.ellipsoid->centre, analysis.centre);
    EXPECT_FALSE(scene.sigmaEllipsoid);
    // Drawn magnified by a round factor to about an eighth of the radius:
    // the largest semi-axis is 5 * 0.2 = 1.
    EXPECT_DOUBLE_EQ(scene.magnification, 1);
    EXPECT_GE(scene.weakHalfLength, 0.2 * scene.radius);

    SigmaUncertainty sigma;
    sigma.sigma = 0.1;
    sigma.k95 = 2.7955;
    sigma.covariance = Eigen::Vector3d(1, 2, 3).asDiagonal();
    analysis.fromSigma = sigma;
    analysis.covariance(0, 0) = 1e6; // far beyond the scene
    scene = BuildAnalysisScene(snapshot, &analysis);
    ASSERT_TRUE(scene.sigmaEllipsoid);
    EXPECT_DOUBLE_EQ(scene.sigmaEllipsoid->shape(1, 1), 2 * 2.7955 * 2.7955);
    // The weak axis stays within the sphere that the view frames.
    EXPECT_LE(scene.weakHalfLength, scene.radius);
    EXPECT_DOUBLE_EQ(scene.magnification, 1);
}

TEST(AnalysisScene, TinyEllipsoidsAreDrawnMagnifiedByARoundFactor) {
    const MeasurementSnapshot snapshot = ThreeSkewLines();
    LineAnalysis analysis = AnalysisAt({1, 2, 5});
    analysis.covariance *= 1e-8; // the largest semi-axis 1e-4
    const AnalysisScene scene = BuildAnalysisScene(snapshot, &analysis);
    const double shown = scene.magnification * 1e-4;
    EXPECT_GT(scene.magnification, 1000);
    EXPECT_GE(shown, 0.04 * scene.radius);
    EXPECT_LE(shown, 0.12 * scene.radius);
    const double mantissa =
        scene.magnification / std::pow(10.0, std::floor(std::log10(scene.magnification)));
    EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 5) << scene.magnification;
}

// The view frames the sphere: it holds every drawn end, point and marker.
TEST(AnalysisScene, SphereHoldsEverythingDrawn) {
    const MeasurementSnapshot snapshot = ThreeSkewLines();
    const LineAnalysis analysis = AnalysisAt({1, 2, 5});
    const AnalysisScene scene = BuildAnalysisScene(snapshot, &analysis);
    auto inside = [&](const Eigen::Vector3d& p) {
        return (p - scene.middle).norm() <= scene.radius * (1 + 1e-12);
    };
    for (const SceneLine& line : scene.lines)
        for (const Eigen::Vector3d* p : {&line.a, &line.b, &line.from, &line.to})
            EXPECT_TRUE(inside(*p)) << "line " << line.number;
    for (const ScenePair& pair : scene.pairs)
        EXPECT_TRUE(inside(pair.centre));
    EXPECT_TRUE(inside(*scene.T));
    const Eigen::ParametrizedLine<double, 3> axis(*scene.c, scene.weakAxis);
    EXPECT_TRUE(inside(axis.pointAt(scene.weakHalfLength)));
    EXPECT_TRUE(inside(axis.pointAt(-scene.weakHalfLength)));
}

// Fields changed since the computation: the lines they give, no T and no
// pairs; a line left out is drawn, and the analysis's marks go to the used
// lines in their order.
TEST(AnalysisScene, LinesOfTheFieldsWithTheirMarks) {
    const MeasurementSnapshot snapshot = ThreeSkewLines();
    std::vector<NumberedLine> lines;
    for (int k = 0; k < 3; ++k) {
        const SuspensionLine& s = snapshot.suspensions[std::size_t(k)];
        lines.push_back({k + 1,
                         {{s.A.x.value(), s.A.y.value(), s.A.z.value()},
                          {s.B.x.value(), s.B.y.value(), s.B.z.value()}},
                         k != 0});
    }
    LineAnalysis analysis = AnalysisAt({1, 2, 5});
    analysis.lines = {{0.1, std::nullopt, false, {}, {}, 1, 0},
                      {0.2, std::nullopt, true, {}, {}, 1, 0}};
    const AnalysisScene scene = BuildAnalysisScene(lines, &analysis, nullptr);
    EXPECT_FALSE(scene.T);
    EXPECT_TRUE(scene.pairs.empty());
    ASSERT_EQ(scene.lines.size(), 3u);
    EXPECT_FALSE(scene.lines[0].used);
    EXPECT_FALSE(scene.lines[0].outlier);
    EXPECT_TRUE(scene.lines[1].used);
    EXPECT_FALSE(scene.lines[1].outlier);
    EXPECT_TRUE(scene.lines[2].outlier);

    const AnalysisScene empty =
        BuildAnalysisScene(std::span<const NumberedLine>(), nullptr, nullptr);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(empty.middle.allFinite());
    EXPECT_EQ(empty.radius, 1);
}

} // namespace
} // namespace cogcalc
