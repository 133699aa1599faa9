#include "cogcalc/analysis/line_analysis.h"

#include "cogcalc/analysis/boost_math.h"

#include "cogcalc/analysis/centred_lines.h"
#include "cogcalc/analysis/coverage_factor.h"
#include "cogcalc/analysis/leave_one_out.h"
#include "cogcalc/analysis/min_angle.h"
#include "cogcalc/analysis/nearest_point.h"
#include "cogcalc/analysis/reliability.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cogcalc {

namespace {

constexpr double kWeakCondition = 100;
constexpr std::size_t kFewestTested = 4;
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
// the range of double; off the diagonal a subnormal number is small beside
// sqrt(C_ii C_jj) and harmless. A flat measurement has no variance across
// its plane: there the two in the plane must be normal.
bool Representable(const Eigen::Matrix3d& covariance, bool flat) {
    if (!covariance.allFinite())
        return false;
    if (!flat)
        return covariance.diagonal().minCoeff() >= std::numeric_limits<double>::min();
    const Eigen::Vector3d lambda =
        Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(covariance, Eigen::EigenvaluesOnly)
            .eigenvalues();
    return lambda(1) >= std::numeric_limits<double>::min();
}

// The covariance of the centre from an isotropic standard uncertainty sigma
// of every measured coordinate, sigma^2 times the cofactor of the weighted
// fit, and the two-sided test of the scatter against it.
SigmaUncertainty FromSigma(double sigma, const CentredLines& lines, const NearestPointFit& fit,
                           std::span<const LineFit> fits, const Eigen::Matrix3d& cofactor,
                           int dof) {
    const bool flat = lines.planeNormal.has_value();
    const double sigma2 = sigma * sigma;
    const double sigmaInFrame = std::ldexp(sigma, -lines.scaleExponent);
    double statistic = 0;
    for (std::size_t i = 0; i < fits.size(); ++i) {
        const double z = fits[i].residual / sigmaInFrame;
        statistic += z * z / fit.weights[i];
    }
    const Eigen::Matrix3d covariance = sigma2 * lines.ToWorldAxes(cofactor);

    if (sigma > 0 && !(std::isfinite(sigma2) && sigma2 >= std::numeric_limits<double>::min() &&
                       Representable(covariance, flat) && std::isfinite(statistic)))
        throw AnalysisError("Nejistotu σ nelze použít: její čtverce leží mimo rozsah čísel, s "
                            "nimiž program počítá.");

    SigmaUncertainty out;
    out.sigma = sigma;
    out.covariance = covariance;
    out.u = covariance.diagonal().cwiseMax(0.0).cwiseSqrt();
    out.k95 = ChiSquaredK95(flat ? 2 : 3);
    out.kCoordinate = NormalK95();
    out.expandedU = out.kCoordinate * out.u;
    if (sigma > 0 && dof > 0) {
        const boost::math::chi_squared chi2(dof);
        const double below = boost::math::cdf(chi2, statistic);
        const double above = boost::math::cdf(boost::math::complement(chi2, statistic));
        VarianceTest test;
        test.statistic = statistic;
        test.p = std::min(1.0, 2 * std::min(below, above));
        test.consistent = test.p >= kTestAlpha;
        test.direction = above < below ? VarianceDirection::Larger : VarianceDirection::Smaller;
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
    if (dof < 1)
        return false;
    double far = 0;
    for (const CentredLine& line : lines.lines)
        far = std::max(far, (line.anchor - fit.x).squaredNorm());
    return fit.sumSquares / dof < kRefitScatter * kRefitScatter * far;
}

int Dof(const CentredLines& lines) {
    const int n = int(lines.lines.size());
    return lines.planeNormal ? n - 2 : 2 * n - 3;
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
    CentredLines lines = CentreLines(measured);
    NearestPointFit fit = FitNearestPoint(lines);
    // Then, where it matters, about the point found and along the axes of
    // M, where the offsets are small and M is nearly diagonal.
    if (WorthRefitting(lines, fit, Dof(lines))) {
        lines = Recentre(measured, lines, lines.ToWorld(fit.x), fit.eigenvectors.transpose());
        fit = FitNearestPoint(lines, fit.weights);
    }
    const bool flat = lines.planeNormal.has_value();

    LineAnalysis a;
    a.centre = lines.ToWorld(fit.x);
    a.planar = flat;
    if (flat)
        a.planeNormal = Oriented(lines.ToWorldAxes(*lines.planeNormal));
    a.dof = Dof(lines);
    a.scatterKnown = a.dof > 0;
    Eigen::Matrix3d cofactor = fit.Minv;
    if (flat) {
        const Eigen::Matrix3d across =
            Eigen::Matrix3d::Identity() - *lines.planeNormal * lines.planeNormal->transpose();
        cofactor = across * fit.Minv * across;
    }
    const Eigen::Matrix3d cofactorWorld = lines.ToWorldAxes(cofactor);
    if (a.scatterKnown) {
        const double s0 = std::sqrt(fit.sumSquares / a.dof);
        a.s0 = lines.WorldLength(s0);
        a.covariance = Ldexp(s0 * s0 * cofactorWorld, 2 * lines.scaleExponent);
        for (int k = 0; k < 3; ++k)
            a.u(k) = lines.WorldLength(s0 * std::sqrt(std::max(cofactorWorld(k, k), 0.0)));
        a.k95 = HotellingK95(a.dof, flat ? 2 : 3);
        a.kCoordinate = StudentK95(a.dof);
        a.expandedU = a.kCoordinate * a.u;
    }

    a.condition = fit.eigenvalues(2) / fit.eigenvalues(0);
    a.weakAxis = Oriented(lines.ToWorldAxes(Eigen::Vector3d(fit.eigenvectors.col(0))));
    a.dop = std::sqrt(cofactor.trace());
    {
        // Freed before the lines' entries are made: memory per line is bounded.
        std::vector<Eigen::Vector3d> directions; // angles do not depend on the axes
        directions.reserve(n);
        for (const CentredLine& line : lines.lines)
            directions.push_back(line.d);
        a.minAngleDeg = MinAngleDeg(directions);
    }
    a.weakGeometry = a.condition > kWeakCondition;

    a.lines.resize(n);
    for (std::size_t i = 0; i < n; ++i) // in the frame until the end
        a.lines[i].residual = fit.residuals[i].norm();
    LeaveEachOut(lines, fit, a.lines);
    a.outlierDimensions = flat ? 1 : 2;
    if (n >= kFewestTested) {
        a.outlierDof = flat ? int(n) - 3 : 2 * int(n) - 5;
        a.lambda0 = Lambda0(a.outlierDimensions, a.outlierDof, int(n));
    }
    const double sigmaPrime = sigma && *sigma > 0 ? *sigma : a.s0;
    LineReliability(lines, fit, a.lambda0, sigmaPrime, a.lines);

    if (!AllFinite(a))
        throw AnalysisError("Analýza nedala konečný výsledek: souřadnice jsou příliš velké.");
    if (a.s0 > 0 && !Representable(a.covariance, flat))
        throw AnalysisError("Nejistoty těžiště nelze vyjádřit v rozsahu čísel, s nimiž program "
                            "počítá: zadejte souřadnice v jiné jednotce.");
    if (sigma) // from the residuals while they are still in the frame
        a.fromSigma = FromSigma(*sigma, lines, fit, a.lines, cofactor, a.dof);
    for (LineFit& line : a.lines) {
        line.residual = lines.WorldLength(line.residual);
        if (line.looShift)
            line.looShift = lines.WorldLength(*line.looShift);
    }
    return a;
}

} // namespace cogcalc
