/*
 * Builds the world-space geometry of the analysis view from measured lines, an optional analysis
 * and an optional computation. The scene's points are gathered first and enclosed in a preliminary
 * sphere, because its radius sets the overhang of the lines, the magnification of the ellipsoids
 * and the length of the weak axis. The ends of those drawn parts then join the points and a second
 * sphere replaces the first. The snapshot overload feeds the same path.
 */
#include "cogcalc/view/analysis_scene.h"

#include "cogcalc/view/view_scale.h"
#include "common/numbers/round_thousandths.h"

#include <Eigen/Eigenvalues>
#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cogcalc {
namespace {

constexpr double kLineOverhang = 0.25; // of the scene radius, beyond the outermost foot
constexpr double kMinWeakAxis = 0.3;   // of the scene radius
constexpr double kMaxWeakAxis = 0.6;

Eigen::Vector3d ToVector(const Point& p) {
    return {p.x.value(), p.y.value(), p.z.value()};
}

// The sphere around the box of the points.
void Enclose(AnalysisScene& scene, const std::vector<Eigen::Vector3d>& points) {
    // Without points the loop would leave low at +infinity and high at -infinity.
    if (points.empty()) {
        scene.middle = Eigen::Vector3d::Zero();
        scene.radius = 1;
        return;
    }
    Eigen::Vector3d low = Eigen::Vector3d::Constant(std::numeric_limits<double>::infinity());
    Eigen::Vector3d high = -low;
    for (const Eigen::Vector3d& p : points) {
        low = low.cwiseMin(p);
        high = high.cwiseMax(p);
    }
    scene.middle = (low + high) / 2;
    const double radius = (high - low).norm() / 2;
    // Points that coincide give 0 and infinite ones no finite radius; 1 keeps it positive for the
    // lengths scaled by it. A box from (0,0,0) to (2,4,4) has diagonal 6, so radius 3.
    scene.radius = std::isfinite(radius) && radius > 0 ? radius : 1;
}

} // namespace

std::vector<MeasuredLine> SnapshotLines(const MeasurementSnapshot& snapshot) {
    std::vector<MeasuredLine> lines;
    for (const SuspensionLine& line : snapshot.Lines())
        lines.push_back({ToVector(line.A), ToVector(line.B)});
    return lines;
}

AnalysisScene BuildAnalysisScene(std::span<const NumberedLine> lines, const LineAnalysis* analysis,
                                 const MeasurementSnapshot* computed) {
    AnalysisScene scene;
    std::vector<Eigen::Vector3d> points;
    for (const NumberedLine& line : lines) {
        points.push_back(line.line.a);
        points.push_back(line.line.b);
    }
    if (computed) {
        scene.T =
            ToVector(computed->T).unaryExpr([](double v) { return common::RoundThousandths(v); });
        points.push_back(*scene.T);
        // Pairs() and Solutions() run in parallel: entry p of one belongs to entry p of the other.
        for (std::size_t p = 0; p < computed->Pairs().size(); ++p) {
            const PairSolution& s = computed->Solutions()[p];
            scene.pairs.push_back({computed->Pairs()[p].i, computed->Pairs()[p].j, ToVector(s.Pi),
                                   ToVector(s.Pj), ToVector(s.M)});
            // Pi and Pj need no entry of their own: their segment is perpendicular to both lines,
            // so the foot of its midpoint on each line is Pi or Pj itself.
            points.push_back(scene.pairs.back().centre);
        }
    }
    if (analysis) {
        scene.c = analysis->centre;
        points.push_back(analysis->centre);
    }
    Enclose(scene, points);

    std::size_t analysed = 0; // the analysis holds the used lines only
    for (const NumberedLine& numbered : lines) {
        const MeasuredLine& line = numbered.line;
        // Parametrised by B - A from A, so t is the fraction of B - A.
        const Eigen::ParametrizedLine<double, 3> along(line.a, line.b - line.a);
        const double length2 = along.direction().squaredNorm();
        // The feet of the scene's points.
        double low = 0, high = 1;
        if (length2 > 0)
            for (const Eigen::Vector3d& p : points) {
                // A has t = 0 and B has t = 1. With A = (0,0,0), B = (2,0,0) and p = (5,1,0), t =
                // 10 / 4 = 2.5, so the stretch runs on past B.
                const double t = (p - line.a).dot(along.direction()) / length2;
                low = std::min(low, t);
                high = std::max(high, t);
            }
        const double overhang = length2 > 0 ? kLineOverhang * scene.radius / std::sqrt(length2) : 0;
        SceneLine drawn;
        drawn.number = numbered.number;
        drawn.a = line.a;
        drawn.b = line.b;
        drawn.from = along.pointAt(low - overhang);
        drawn.to = along.pointAt(high + overhang);
        drawn.used = numbered.used;
        // The index moves on only at used lines: for used, left out, used, the third line reads
        // analysis->lines[1].
        if (numbered.used) {
            drawn.outlier =
                analysis && analysed < analysis->lines.size() && analysis->lines[analysed].outlier;
            ++analysed;
        }
        scene.lines.push_back(drawn);
    }

    // Both ends of a stretch are enough, since a sphere that holds them holds everything between.
    std::vector<Eigen::Vector3d> drawnPoints = points;
    for (const SceneLine& line : scene.lines) {
        drawnPoints.push_back(line.from);
        drawnPoints.push_back(line.to);
    }
    if (analysis) {
        // The shape holds squared lengths, so k enters squared to stretch the semi-axes by k.
        const double k2 = analysis->k95 * analysis->k95;
        scene.ellipsoid = SceneEllipsoid{analysis->centre, k2 * analysis->covariance};
        // The eigenvalues of the shape are its squared semi-axes. The larger of both ellipsoids
        // counts, so one magnification serves both and their sizes stay comparable.
        double largest =
            scene.ellipsoid->shape.selfadjointView<Eigen::Lower>().eigenvalues().maxCoeff();
        if (analysis->fromSigma) {
            const SigmaUncertainty& sigma = *analysis->fromSigma;
            scene.sigmaEllipsoid =
                SceneEllipsoid{analysis->centre, sigma.k95 * sigma.k95 * sigma.covariance};
            largest = std::max(largest, scene.sigmaEllipsoid->shape.selfadjointView<Eigen::Lower>()
                                            .eigenvalues()
                                            .maxCoeff());
        }
        scene.magnification = Magnification(std::sqrt(std::max(largest, 0.0)), scene.radius);
        scene.weakAxis = analysis->weakAxis;
        // As far as the magnified ellipsoid reaches along it, but always visible.
        const double reach =
            scene.magnification *
            std::sqrt(
                std::max(analysis->weakAxis.dot(scene.ellipsoid->shape * analysis->weakAxis), 0.0));
        // NaN would pass through clamp, so it becomes 0 first and ends at the lower bound. For
        // radius 10 a reach of 1 gives 3, 4.5 stays, and 9 gives 6.
        scene.weakHalfLength = std::clamp(std::isfinite(reach) ? reach : 0.0,
                                          kMinWeakAxis * scene.radius, kMaxWeakAxis * scene.radius);
        const Eigen::ParametrizedLine<double, 3> axis(analysis->centre, scene.weakAxis);
        drawnPoints.push_back(axis.pointAt(-scene.weakHalfLength));
        drawnPoints.push_back(axis.pointAt(scene.weakHalfLength));
    }
    // Overhang, magnification and weak axis keep the lengths taken from the first radius;
    // recomputing them here would move the ends just enclosed.
    Enclose(scene, drawnPoints);
    return scene;
}

// The snapshot supplies both the lines and the computation, so T and the pairs are filled in even
// when the analysis is null.
AnalysisScene BuildAnalysisScene(const MeasurementSnapshot& snapshot,
                                 const LineAnalysis* analysis) {
    std::vector<NumberedLine> lines;
    int number = 0;
    for (const MeasuredLine& line : SnapshotLines(snapshot))
        lines.push_back({++number, line, true});
    return BuildAnalysisScene(lines, analysis, &snapshot);
}

} // namespace cogcalc
