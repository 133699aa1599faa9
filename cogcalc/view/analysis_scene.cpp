#include "cogcalc/view/analysis_scene.h"

#include "common/round_thousandths.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cogcalc {
namespace {

constexpr double kLineOverhang = 0.25; // of the scene radius, beyond the outermost foot
constexpr double kMinWeakAxis = 0.3;   // of the scene radius
constexpr double kMaxWeakAxis = 3.0;

Eigen::Vector3d ToVector(const Point& p) {
    return {p.x.value(), p.y.value(), p.z.value()};
}

// The sphere around the box of the points.
void Enclose(AnalysisScene& scene, const std::vector<Eigen::Vector3d>& points) {
    Eigen::Vector3d low = Eigen::Vector3d::Constant(std::numeric_limits<double>::infinity());
    Eigen::Vector3d high = -low;
    for (const Eigen::Vector3d& p : points) {
        low = low.cwiseMin(p);
        high = high.cwiseMax(p);
    }
    scene.middle = (low + high) / 2;
    const double radius = (high - low).norm() / 2;
    scene.radius = std::isfinite(radius) && radius > 0 ? radius : 1;
}

} // namespace

std::vector<MeasuredLine> SnapshotLines(const MeasurementSnapshot& snapshot) {
    std::vector<MeasuredLine> lines;
    for (const SuspensionLine& line : snapshot.Lines())
        lines.push_back({ToVector(line.A), ToVector(line.B)});
    return lines;
}

AnalysisScene BuildAnalysisScene(const MeasurementSnapshot& snapshot,
                                 const LineAnalysis* analysis) {
    AnalysisScene scene;
    scene.T = ToVector(snapshot.T).unaryExpr([](double v) { return common::RoundThousandths(v); });

    std::vector<Eigen::Vector3d> points;
    const std::vector<MeasuredLine> measured = SnapshotLines(snapshot);
    for (const MeasuredLine& line : measured) {
        points.push_back(line.a);
        points.push_back(line.b);
    }
    points.push_back(scene.T);
    for (std::size_t p = 0; p < snapshot.Pairs().size(); ++p) {
        const PairSolution& s = snapshot.Solutions()[p];
        scene.pairs.push_back({snapshot.Pairs()[p].i, snapshot.Pairs()[p].j, ToVector(s.Pi),
                               ToVector(s.Pj), ToVector(s.M)});
        points.push_back(scene.pairs.back().centre);
    }
    if (analysis) {
        scene.c = analysis->centre;
        points.push_back(analysis->centre);
    }
    Enclose(scene, points);

    for (std::size_t n = 0; n < measured.size(); ++n) {
        const MeasuredLine& line = measured[n];
        // Parametrised by B - A from A, so t is the fraction of B - A.
        const Eigen::ParametrizedLine<double, 3> along(line.a, line.b - line.a);
        const double length2 = along.direction().squaredNorm();
        // The feet of the scene's points.
        double low = 0, high = 1;
        if (length2 > 0)
            for (const Eigen::Vector3d& p : points) {
                const double t = (p - line.a).dot(along.direction()) / length2;
                low = std::min(low, t);
                high = std::max(high, t);
            }
        const double overhang = length2 > 0 ? kLineOverhang * scene.radius / std::sqrt(length2) : 0;
        SceneLine drawn;
        drawn.number = int(n) + 1;
        drawn.a = line.a;
        drawn.b = line.b;
        drawn.from = along.pointAt(low - overhang);
        drawn.to = along.pointAt(high + overhang);
        drawn.outlier = analysis && n < analysis->lines.size() && analysis->lines[n].outlier;
        scene.lines.push_back(drawn);
    }

    if (analysis) {
        const double k2 = analysis->k95 * analysis->k95;
        scene.ellipsoid = SceneEllipsoid{analysis->centre, k2 * analysis->covariance};
        if (analysis->fromSigma) {
            const SigmaUncertainty& sigma = *analysis->fromSigma;
            scene.sigmaEllipsoid =
                SceneEllipsoid{analysis->centre, sigma.k95 * sigma.k95 * sigma.covariance};
        }
        scene.weakAxis = analysis->weakAxis;
        // As far as the ellipsoid reaches along it, but always visible.
        const double reach = std::sqrt(
            std::max(analysis->weakAxis.dot(scene.ellipsoid->shape * analysis->weakAxis), 0.0));
        scene.weakHalfLength = std::clamp(std::isfinite(reach) ? reach : 0.0,
                                          kMinWeakAxis * scene.radius, kMaxWeakAxis * scene.radius);
    }
    return scene;
}

} // namespace cogcalc
