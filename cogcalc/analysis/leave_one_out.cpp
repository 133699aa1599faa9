#include "cogcalc/analysis/leave_one_out.h"

#include "cogcalc/analysis/boost_math.h"

#include <Eigen/Cholesky>
#include <Eigen/Geometry>
#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cogcalc {

namespace {

constexpr double kSignificance = 0.05;
constexpr double kNoScatter = 1e-12; // of the extent: the others meet to rounding
constexpr double kOffLevel = 1e-9;   // of the extent: a miss above the rounding

// Where the downdate of the sum of squares keeps fewer than about ten digits
// (the others meet far more closely than line i with them), the sum is taken
// afresh about the others' centre. That is rare: at most a few lines can
// hold nearly all the scatter.
constexpr double kCancelled = 1e-6;

double OthersAbout(const CentredLines& lines, const NearestPointFit& fit, std::size_t left,
                   const Eigen::Vector3d& centre) {
    double sum = 0;
    for (std::size_t j = 0; j < lines.lines.size(); ++j)
        if (j != left)
            sum += Residual(lines, lines.lines[j], centre).squaredNorm() / fit.weights[j];
    return sum;
}

// 1 - F_cdf(F; 2, nu), which for two numerator degrees of freedom has the
// closed form (1 + 2F / nu)^(-nu / 2): a general quantile routine would cost
// more than the rest of the test of a line. For odd nu the power is
// (1 + 2F / nu)^k sqrt(1 + 2F / nu), k = (nu - 1) / 2, by squaring; its
// relative error of about k eps is far below what a P is read to.
double UpperTailF2(double F, int nu) {
    const double base = 1 + 2 * F / nu;
    double power = nu % 2 ? std::sqrt(base) : 1.0, factor = base;
    for (int k = nu / 2; k > 0; k >>= 1) {
        if (k & 1)
            power *= factor;
        factor *= factor;
    }
    return 1 / power;
}

// v^T Q^-1 v for the line's miss in its normal basis E (p columns used).
double MissSquared(const Eigen::Matrix<double, 3, 2>& E, int p, const Eigen::Vector3d& miss,
                   double weight, const Eigen::Matrix3d& othersInverse) {
    if (p == 1) {
        const double v = E.col(0).dot(miss);
        return v * v / (weight + E.col(0).dot(othersInverse * E.col(0)));
    }
    // Q = w I + (E^T M_-i^-1) E, summed by hand in the order of the matrix
    // products: small products inline where the general ones do not.
    double T[2][3];
    for (int a = 0; a < 2; ++a)
        for (int j = 0; j < 3; ++j)
            T[a][j] = E(0, a) * othersInverse(0, j) + E(1, a) * othersInverse(1, j) +
                      E(2, a) * othersInverse(2, j);
    double Q[2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            Q[a][b] = (a == b ? weight : 0.0) +
                      (T[a][0] * E(0, b) + T[a][1] * E(1, b) + T[a][2] * E(2, b));
    const Eigen::Vector2d v = E.transpose() * miss;
    // By the adjugate; Q >= w I, so det Q >= w^2 > 0.
    return (Q[1][1] * v(0) * v(0) - 2 * Q[0][1] * v(0) * v(1) + Q[0][0] * v(1) * v(1)) /
           (Q[0][0] * Q[1][1] - Q[0][1] * Q[0][1]);
}

} // namespace

double UpperTailF(double F, int p, int f) {
    if (p == 2)
        return UpperTailF2(F, f);
    return boost::math::cdf(boost::math::complement(boost::math::fisher_f(p, f), F));
}

Eigen::Matrix<double, 3, 2> NormalBasis(const CentredLines& lines, const CentredLine& line) {
    Eigen::Matrix<double, 3, 2> E;
    if (lines.planeNormal) {
        E.col(0) = lines.planeNormal->cross(line.d).normalized();
        E.col(1) = line.d.cross(E.col(0));
    } else {
        E.col(0) = line.d.unitOrthogonal();
        E.col(1) = line.d.cross(E.col(0));
    }
    return E;
}

void LeaveEachOut(const CentredLines& lines, const NearestPointFit& fit, std::span<LineFit> out) {
    const std::size_t n = lines.lines.size();
    if (n < 3)
        return;

    // The others' sum of |r_j|^2 / w_j as the total less line i's term,
    // taken afresh where that cancels (line i holds nearly all the scatter,
    // which at most one line can).
    double total = 0;
    for (std::size_t i = 0; i < n; ++i)
        total += out[i].residual * out[i].residual / fit.weights[i];

    const bool test = n >= 4;
    const bool flat = lines.planeNormal.has_value();
    const int p = flat ? 1 : 2;
    const int otherDof = flat ? int(n) - 3 : 2 * int(n) - 5;

    for (std::size_t i = 0; i < n; ++i) {
        const CentredLine& line = lines.lines[i];
        const double share = 1 / fit.weights[i];
        const Eigen::Matrix3d P = Projector(line.d);
        const Eigen::Matrix3d Mi = fit.M - share * P;
        Eigen::Matrix3d inverse;
        double det = 0;
        bool invertible = false;
        Mi.computeInverseAndDetWithCheck(inverse, det, invertible, 0.0);
        if (!invertible || !(det > 0) || !(Mi.trace() * inverse.trace() < 1.0 / kSingularRatio))
            continue;

        const Eigen::Vector3d& r = fit.residuals[i];
        const Eigen::Vector3d gi = fit.g - share * r;
        const Eigen::Vector3d delta = -(inverse * gi);
        out[i].looShift = delta.norm();
        if (!test)
            continue;
        double others = total - out[i].residual * out[i].residual / fit.weights[i];
        if (!(others > kCancelled * total))
            others = OthersAbout(lines, fit, i, fit.x);
        double q = others + delta.dot(gi);
        if (!(q > kCancelled * others))
            q = OthersAbout(lines, fit, i, Eigen::Vector3d(fit.x + delta));
        const double s2 = std::max(0.0, q) / otherDof;
        const Eigen::Vector3d othersCentre = fit.x + delta;
        // P (c_-i - a) = r + P delta, kept in the plane of a flat measurement.
        Eigen::Vector3d miss = r + P * delta;
        if (lines.planeNormal)
            miss -= *lines.planeNormal * lines.planeNormal->dot(miss);
        const Eigen::Matrix<double, 3, 2> E = NormalBasis(lines, line);
        if (!(std::sqrt(s2) > kNoScatter * lines.extent)) {
            out[i].outlier = miss.norm() > kOffLevel * lines.extent;
            continue;
        }
        const double weight = LineWeight(lines, line, othersCentre);
        const double F = MissSquared(E, p, miss, weight, inverse) / (p * s2);
        out[i].outlierStatistic = F;
        out[i].outlierP = std::min(1.0, double(n) * UpperTailF(F, p, otherDof));
        out[i].outlier = *out[i].outlierP < kSignificance;
    }
}

} // namespace cogcalc
