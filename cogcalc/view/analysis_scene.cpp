#include "cogcalc/view/analysis_scene.h"

#include "common/round_thousandths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cogcalc {
namespace {

constexpr double kLineOverhang = 0.25; // of the scene radius, beyond the outermost foot
constexpr double kMinWeakAxis = 0.3;   // of the scene radius
constexpr double kMaxWeakAxis = 3.0;

Vector3 ToVector(const Point& p) {
    return {p.x.value(), p.y.value(), p.z.value()};
}

Vector3 Minus(const Vector3& a, const Vector3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector3 Along(const Vector3& a, const Vector3& d, double t) {
    return {a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]};
}

double Dot(const Vector3& a, const Vector3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Norm(const Vector3& a) {
    return std::sqrt(Dot(a, a));
}

Matrix3 Scaled(const Matrix3& m, double k) {
    Matrix3 r = m;
    for (auto& row : r)
        for (double& x : row)
            x *= k;
    return r;
}

Vector3 Times(const Matrix3& m, const Vector3& v) {
    return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)};
}

// The sphere around the box of the points.
void Enclose(AnalysisScene& scene, const std::vector<Vector3>& points) {
    Vector3 low, high;
    low.fill(std::numeric_limits<double>::infinity());
    high.fill(-std::numeric_limits<double>::infinity());
    for (const Vector3& p : points)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    for (int k = 0; k < 3; ++k)
        scene.middle[k] = (low[k] + high[k]) / 2;
    const double radius = Norm(Minus(high, low)) / 2;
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
    const Vector3 T = ToVector(snapshot.T);
    for (int k = 0; k < 3; ++k)
        scene.T[k] = common::RoundThousandths(T[k]);

    std::vector<Vector3> points;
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
        const Vector3 d = Minus(line.b, line.a);
        const double length2 = Dot(d, d);
        // The feet of the scene's points, as fractions of B - A from A.
        double low = 0, high = 1;
        if (length2 > 0)
            for (const Vector3& p : points) {
                const double t = Dot(Minus(p, line.a), d) / length2;
                low = std::min(low, t);
                high = std::max(high, t);
            }
        const double overhang = length2 > 0 ? kLineOverhang * scene.radius / std::sqrt(length2) : 0;
        SceneLine drawn;
        drawn.number = int(n) + 1;
        drawn.a = line.a;
        drawn.b = line.b;
        drawn.from = Along(line.a, d, low - overhang);
        drawn.to = Along(line.a, d, high + overhang);
        drawn.outlier = analysis && n < analysis->lines.size() && analysis->lines[n].outlier;
        scene.lines.push_back(drawn);
    }

    if (analysis) {
        const double k2 = analysis->k95 * analysis->k95;
        scene.ellipsoid = SceneEllipsoid{analysis->centre, Scaled(analysis->covariance, k2)};
        if (analysis->fromSigma) {
            const SigmaUncertainty& sigma = *analysis->fromSigma;
            scene.sigmaEllipsoid =
                SceneEllipsoid{analysis->centre, Scaled(sigma.covariance, sigma.k95 * sigma.k95)};
        }
        scene.weakAxis = analysis->weakAxis;
        // As far as the ellipsoid reaches along it, but always visible.
        const double reach = std::sqrt(std::max(
            Dot(analysis->weakAxis, Times(scene.ellipsoid->shape, analysis->weakAxis)), 0.0));
        scene.weakHalfLength = std::clamp(std::isfinite(reach) ? reach : 0.0,
                                          kMinWeakAxis * scene.radius, kMaxWeakAxis * scene.radius);
    }
    return scene;
}

} // namespace cogcalc
