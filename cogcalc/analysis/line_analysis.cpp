#include "cogcalc/analysis/line_analysis.h"

#include "cogcalc/analysis/centred_lines.h"
#include "cogcalc/analysis/coverage_factor.h"
#include "cogcalc/analysis/leave_one_out.h"
#include "cogcalc/analysis/min_angle.h"
#include "cogcalc/analysis/nearest_point.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cogcalc {

namespace {

constexpr double kWeakCondition = 100;
constexpr double kSignificance = 0.05;
constexpr double kRefitCondition = 100;
constexpr double kRefitScatter = 1e-4; // s0 against the farthest anchor

// An eigenvector has no sign of its own: give it the one whose largest
// component is positive, so equal inputs give equal axes.
Eigen::Vector3d Oriented(Eigen::Vector3d v) {
    Eigen::Index largest = 0;
    v.cwiseAbs().maxCoeff(&largest);
    return v(largest) < 0 ? Eigen::Vector3d(-v) : v;
}

Eigen::Matrix3d Ldexp(const Eigen::Matrix3d& m, int exponent) {
    return m.unaryExpr([exponent](double x) { return std::ldexp(x, exponent); });
}

// A covariance whose variances are all normal numbers has lost nothing to
// the range of double; off the diagonal a subnormal number
// is small beside sqrt(C_ii C_jj) and harmless.
bool Representable(const Eigen::Matrix3d& covariance) {
    return covariance.allFinite() &&
           covariance.diagonal().minCoeff() >= std::numeric_limits<double>::min();
}

// The covariance of the centre propagated from an isotropic standard
// uncertainty sigma of every measured coordinate, to first order: at the foot
// of c, t_i = (c - A_i).d_i / L_i along the line, the line moves across
// itself with variance sigma^2 w_i, w_i = (1 - t_i)^2 + t_i^2, in every
// direction; the variance test weighs each residual by that.
SigmaUncertainty FromSigma(double sigma, const CentredLines& lines, const NearestPointFit& fit,
                           int dof) {
    const double sigma2 = sigma * sigma;
    const double sigmaInFrame = std::ldexp(sigma, -lines.scaleExponent);
    Eigen::Matrix3d spread = Eigen::Matrix3d::Zero();
    double statistic = 0;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const CentredLine& line = lines.lines[i];
        const double t = line.anchorT + line.d.dot(fit.x - line.anchor) / line.length;
        const double w = (1 - t) * (1 - t) + t * t;
        spread += w * Projector(line.d);
        const double z = fit.distances[i] / sigmaInFrame;
        statistic += z * z / w;
    }
    const Eigen::Matrix3d covariance =
        sigma2 * lines.ToWorldAxes(Eigen::Matrix3d(fit.Minv * spread * fit.Minv));

    if (sigma > 0 && !(std::isfinite(sigma2) && sigma2 >= std::numeric_limits<double>::min() &&
                       Representable(covariance) && std::isfinite(statistic)))
        throw AnalysisError("Nejistotu σ nelze použít: její čtverce leží mimo rozsah čísel, s "
                            "nimiž program počítá.");

    SigmaUncertainty out;
    out.sigma = sigma;
    out.covariance = covariance;
    out.u = covariance.diagonal().cwiseSqrt();
    out.k95 = ChiSquaredK95();
    out.kCoordinate = NormalK95();
    out.expandedU = out.kCoordinate * out.u;
    if (sigma > 0) {
        VarianceTest test;
        test.statistic = statistic;
        test.p =
            boost::math::cdf(boost::math::complement(boost::math::chi_squared(dof), statistic));
        test.consistent = test.p >= kSignificance;
        out.varianceTest = test;
    }
    return out;
}

// Whether the fit in the frame of world axes about the middle of the data
// may have lost digits that matter: lines nearly parallel (M formed along
// world axes keeps its small eigenvalue only to eps times the condition), or
// anchors far from the centre beside the scatter (each residual keeps eps
// times the anchor's distance).
bool WorthRefitting(const CentredLines& lines, const NearestPointFit& fit, int dof) {
    if (fit.eigenvalues(2) > kRefitCondition * fit.eigenvalues(0))
        return true;
    double far = 0;
    for (const CentredLine& line : lines.lines)
        far = std::max(far, (line.anchor - fit.x).squaredNorm());
    return fit.sumSquares / dof < kRefitScatter * kRefitScatter * far;
}

bool AllFinite(const LineAnalysis& a) {
    return std::isfinite(a.s0) && std::isfinite(a.condition) && std::isfinite(a.dop) &&
           a.centre.allFinite() && a.u.allFinite() && a.covariance.allFinite();
}

} // namespace

LineAnalysis AnalyseLines(std::span<const MeasuredLine> measured, std::optional<double> sigma) {
    if (sigma && !(std::isfinite(*sigma) && *sigma >= 0))
        throw AnalysisError("Nejistota sigma musí být nezáporné konečné číslo.");

    const std::size_t n = measured.size();
    const int dof = int(2 * n - 3);
    CentredLines lines = CentreLines(measured);
    NearestPointFit fit = FitNearestPoint(lines);
    // Then, where it matters, about the point found and along the axes of
    // M, where the offsets are small and M is nearly diagonal.
    if (WorthRefitting(lines, fit, dof)) {
        lines = Recentre(measured, lines, lines.ToWorld(fit.x), fit.eigenvectors.transpose());
        fit = FitNearestPoint(lines);
    }

    LineAnalysis a;
    a.centre = lines.ToWorld(fit.x);
    a.dof = dof;
    const double s0 = std::sqrt(fit.sumSquares / a.dof);
    a.s0 = lines.WorldLength(s0);
    const Eigen::Matrix3d Minv = lines.ToWorldAxes(fit.Minv);
    a.covariance = Ldexp(s0 * s0 * Minv, 2 * lines.scaleExponent);
    for (int k = 0; k < 3; ++k)
        a.u(k) = lines.WorldLength(s0 * std::sqrt(Minv(k, k)));
    a.k95 = HotellingK95(a.dof);
    a.kCoordinate = StudentK95(a.dof);
    a.expandedU = a.kCoordinate * a.u;

    a.condition = fit.eigenvalues(2) / fit.eigenvalues(0);
    a.weakAxis = Oriented(lines.ToWorldAxes(Eigen::Vector3d(fit.eigenvectors.col(0))));
    a.dop = std::sqrt(fit.eigenvalues.cwiseInverse().sum());
    std::vector<Eigen::Vector3d> directions; // angles do not depend on the axes
    directions.reserve(n);
    for (const CentredLine& line : lines.lines)
        directions.push_back(line.d);
    a.minAngleDeg = MinAngleDeg(directions);
    a.weakGeometry = a.condition > kWeakCondition;

    a.lines.resize(n);
    LeaveEachOut(lines, fit, a.lines);
    for (std::size_t i = 0; i < n; ++i) {
        LineFit& line = a.lines[i];
        line.residual = lines.WorldLength(fit.distances[i]);
        if (line.looShift)
            line.looShift = lines.WorldLength(*line.looShift);
    }

    if (!AllFinite(a))
        throw AnalysisError("Analýza nedala konečný výsledek: souřadnice jsou příliš velké.");
    if (s0 > 0 && !Representable(a.covariance))
        throw AnalysisError("Nejistoty těžiště nelze vyjádřit v rozsahu čísel, s nimiž program "
                            "počítá: zadejte souřadnice v jiné jednotce.");
    if (sigma)
        a.fromSigma = FromSigma(*sigma, lines, fit, a.dof);
    return a;
}

} // namespace cogcalc
