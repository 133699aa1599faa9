#include "cogcalc/analysis/leave_one_out.h"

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

double OthersAbout(const CentredLines& lines, std::size_t left, const Eigen::Vector3d& centre) {
    double sum = 0;
    for (std::size_t j = 0; j < lines.lines.size(); ++j)
        if (j != left)
            sum += Perpendicular(lines.lines[j], centre).squaredNorm();
    return sum;
}

struct OutlierTest {
    std::optional<double> statistic, p;
    bool outlier = false;
};

// 1 - F_cdf(F; 2, nu), which for two numerator degrees of freedom has the
// closed form (1 + 2F / nu)^(-nu / 2): a general quantile routine would cost
// more than the rest of the test of a line. nu = 2N - 5 is odd, so the power
// is (1 + 2F / nu)^k sqrt(1 + 2F / nu), k = (nu - 1) / 2, by squaring; its
// relative error of about k eps is far below what a P is read to.
double UpperTailF2(double F, int nu) {
    const double base = 1 + 2 * F / nu;
    double power = std::sqrt(base), factor = base;
    for (int k = (nu - 1) / 2; k > 0; k >>= 1) {
        if (k & 1)
            power *= factor;
        factor *= factor;
    }
    return 1 / power;
}

// w^T Q^+ w for w in the plane across the line. In an orthonormal basis E
// of that plane Q is I + E^T M_-i^-1 E, whose inverse is I - E^T M^-1 E
// (Woodbury, since M_-i + E E^T = M): |w|^2 - w^T M^-1 w, with no basis to
// build. Where that difference would cancel (a line of high leverage), Q is
// formed and inverted in the basis instead.
double MissSquared(const CentredLine& line, const Eigen::Vector3d& w, const Eigen::Matrix3d& Minv,
                   const Eigen::Matrix3d& othersInverse) {
    const double whole = w.squaredNorm(), taken = w.dot(Minv * w);
    if (taken <= 0.5 * whole)
        return whole - taken;
    Eigen::Matrix<double, 3, 2> E;
    E.col(0) = line.d.unitOrthogonal();
    E.col(1) = line.d.cross(E.col(0));
    const Eigen::Matrix2d Q = Eigen::Matrix2d::Identity() + E.transpose() * othersInverse * E;
    const Eigen::Vector2d w2 = E.transpose() * w;
    // By the adjugate; Q >= I, so det Q >= 1.
    return (Q(1, 1) * w2(0) * w2(0) - 2 * Q(0, 1) * w2(0) * w2(1) + Q(0, 0) * w2(1) * w2(1)) /
           (Q(0, 0) * Q(1, 1) - Q(0, 1) * Q(0, 1));
}

// The test of line i from its miss w and the inverse of the others' M.
OutlierTest TestLine(const CentredLine& line, const Eigen::Vector3d& w, const Eigen::Matrix3d& Minv,
                     const Eigen::Matrix3d& othersInverse, double s2, double extent, int otherDof,
                     double count) {
    OutlierTest test;
    if (!(std::sqrt(s2) > kNoScatter * extent)) {
        test.outlier = w.norm() > kOffLevel * extent;
        return test;
    }
    const double F = MissSquared(line, w, Minv, othersInverse) / (2 * s2);
    test.statistic = F;
    test.p = std::min(1.0, count * UpperTailF2(F, otherDof));
    test.outlier = *test.p < kSignificance;
    return test;
}

} // namespace

void LeaveEachOut(const CentredLines& lines, const NearestPointFit& fit, std::span<LineFit> out) {
    const std::size_t n = lines.lines.size();
    if (n < 3)
        return;

    // others[i] = sum of |r_j|^2 over j != i.
    std::vector<double> others(n, 0.0);
    double running = 0;
    for (std::size_t i = 0; i < n; ++i) {
        others[i] = running;
        running += fit.distances[i] * fit.distances[i];
    }
    running = 0;
    for (std::size_t i = n; i-- > 0;) {
        others[i] += running;
        running += fit.distances[i] * fit.distances[i];
    }

    const bool test = n >= 4;
    const int otherDof = 2 * int(n) - 5;

    for (std::size_t i = 0; i < n; ++i) {
        const CentredLine& line = lines.lines[i];
        const Eigen::Matrix3d P = Projector(line.d);
        const Eigen::Matrix3d Mi = fit.M - P;
        Eigen::Matrix3d inverse;
        double det = 0;
        bool invertible = false;
        Mi.computeInverseAndDetWithCheck(inverse, det, invertible, 0.0);
        if (!invertible || !(det > 0) || !(Mi.trace() * inverse.trace() < 1.0 / kSingularRatio))
            continue;

        const Eigen::Vector3d r = Perpendicular(line, fit.x);
        const Eigen::Vector3d gi = fit.g - r;
        const Eigen::Vector3d delta = -(inverse * gi);
        out[i].looShift = delta.norm();
        if (!test)
            continue;
        double q = others[i] + delta.dot(gi);
        if (!(q > kCancelled * others[i]))
            q = OthersAbout(lines, i, Eigen::Vector3d(fit.x + delta));
        const double s2 = std::max(0.0, q) / otherDof;
        const Eigen::Vector3d w = r + P * delta;
        const OutlierTest t =
            TestLine(line, w, fit.Minv, inverse, s2, lines.extent, otherDof, double(n));
        out[i].outlierStatistic = t.statistic;
        out[i].outlierP = t.p;
        out[i].outlier = t.outlier;
    }
}

} // namespace cogcalc
