#include "cogcalc/analysis/line_analysis.h"

#include "cogcalc/analysis/centred_lines.h"
#include "cogcalc/analysis/coverage_factor.h"
#include "cogcalc/analysis/leave_one_out.h"
#include "cogcalc/analysis/min_angle.h"
#include "cogcalc/analysis/nearest_point.h"

#include <cmath>

namespace cogcalc {

namespace {

constexpr double kWeakCondition = 100;
constexpr double kWeakAngleDeg = 10;

Eigen::Vector3d StandardUncertainties(const Eigen::Matrix3d& covariance) {
    return covariance.diagonal().cwiseSqrt();
}

// An eigenvector has no sign of its own: give it the one whose largest
// component is positive, so equal inputs give equal axes.
Eigen::Vector3d Oriented(Eigen::Vector3d v) {
    Eigen::Index largest = 0;
    v.cwiseAbs().maxCoeff(&largest);
    return v(largest) < 0 ? Eigen::Vector3d(-v) : v;
}

// The covariance of the centre propagated from an isotropic standard
// uncertainty sigma of every measured coordinate, to first order: at the foot
// of c, t_i = (c - A_i).d_i / L_i along the line, the line moves across
// itself with variance sigma^2 ((1 - t_i)^2 + t_i^2) in every direction.
SigmaUncertainty FromSigma(double sigma, const CentredLines& lines, const NearestPointFit& fit) {
    Eigen::Matrix3d spread = Eigen::Matrix3d::Zero();
    for (const CentredLine& line : lines.lines) {
        // c - A_i = (x - mid_i) + d_i L_i / 2 in the centred coordinates.
        const double t = line.d.dot(fit.x - line.mid) / line.length + 0.5;
        const double across = sigma * sigma * ((1 - t) * (1 - t) + t * t);
        spread += across * Projector(line.d);
    }
    const Eigen::Matrix3d covariance = fit.Minv * spread * fit.Minv;

    SigmaUncertainty out;
    out.sigma = sigma;
    out.covariance = covariance;
    out.u = StandardUncertainties(covariance);
    out.k95 = ChiSquaredK95();
    out.kCoordinate = NormalK95();
    out.expandedU = out.kCoordinate * out.u;
    return out;
}

bool AllFinite(const LineAnalysis& a) {
    return std::isfinite(a.s0) && std::isfinite(a.condition) && std::isfinite(a.dop) &&
           a.centre.allFinite() && a.covariance.allFinite();
}

} // namespace

LineAnalysis AnalyseLines(std::span<const MeasuredLine> measured, std::optional<double> sigma) {
    if (sigma && !(std::isfinite(*sigma) && *sigma >= 0))
        throw AnalysisError("Nejistota sigma musí být nezáporné konečné číslo.");

    const CentredLines lines = CentreLines(measured);
    const NearestPointFit fit = FitNearestPoint(lines);
    const std::size_t n = lines.lines.size();

    LineAnalysis a;
    a.centre = lines.origin + fit.x;
    a.dof = int(2 * n - 3);
    a.s0 = std::sqrt(fit.sumSquares / a.dof);
    const Eigen::Matrix3d covariance = a.s0 * a.s0 * fit.Minv;
    a.covariance = covariance;
    a.u = StandardUncertainties(covariance);
    a.k95 = HotellingK95(a.dof);
    a.kCoordinate = StudentK95(a.dof);
    a.expandedU = a.kCoordinate * a.u;

    a.condition = fit.eigenvalues(2) / fit.eigenvalues(0);
    a.weakAxis = Oriented(fit.eigenvectors.col(0));
    a.dop = std::sqrt(fit.eigenvalues.cwiseInverse().sum());
    std::vector<Eigen::Vector3d> directions;
    directions.reserve(n);
    for (const CentredLine& line : lines.lines)
        directions.push_back(line.d);
    a.minAngleDeg = MinAngleDeg(directions);
    a.weakGeometry = a.condition > kWeakCondition || a.minAngleDeg < kWeakAngleDeg;

    const std::vector<LeftOut> leftOut = LeaveEachOut(lines, fit);
    a.lines.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        a.lines[i].residual = std::sqrt(fit.squares[i]);
        a.lines[i].looShift = leftOut[i].shift;
        a.lines[i].outlier = leftOut[i].outlier;
    }

    if (sigma)
        a.fromSigma = FromSigma(*sigma, lines, fit);

    if (!AllFinite(a))
        throw AnalysisError("Analýza nedala konečný výsledek: souřadnice jsou příliš velké.");
    return a;
}

} // namespace cogcalc
