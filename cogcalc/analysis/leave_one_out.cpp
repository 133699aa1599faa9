#include "cogcalc/analysis/leave_one_out.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cogcalc {

namespace {

constexpr double kOutlierFactor = 3;
constexpr double kRoundingLevel = 1e-9;

// The largest distance of a measured point from the origin of the centred
// coordinates, or of the nearest point: the scale of the rounding errors.
double Extent(const CentredLines& lines, const NearestPointFit& fit) {
    double extent = fit.x.norm();
    for (const CentredLine& line : lines.lines)
        extent = std::max(extent, line.mid.norm() + 0.5 * line.length);
    return extent;
}

} // namespace

std::vector<LeftOut> LeaveEachOut(const CentredLines& lines, const NearestPointFit& fit) {
    const std::size_t n = lines.lines.size();
    std::vector<LeftOut> out(n);
    if (n < 3)
        return out;

    // others[i] = sum of |r_j|^2 over j != i.
    std::vector<double> others(n, 0.0);
    double running = 0;
    for (std::size_t i = 0; i < n; ++i) {
        others[i] = running;
        running += fit.squares[i];
    }
    running = 0;
    for (std::size_t i = n; i-- > 0;) {
        others[i] += running;
        running += fit.squares[i];
    }

    const bool flagOutliers = n >= 4;
    const double otherDof = 2.0 * double(n) - 5.0;
    const double floor = kRoundingLevel * Extent(lines, fit);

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

        const Eigen::Vector3d gi = fit.g - fit.residuals[i];
        const Eigen::Vector3d delta = -(inverse * gi);
        out[i].shift = delta.norm();

        if (flagOutliers) {
            const double q = std::max(0.0, others[i] + delta.dot(gi));
            const double s0Others = std::sqrt(q / otherDof);
            const double distance = (fit.residuals[i] + P * delta).norm();
            out[i].outlier = distance > kOutlierFactor * s0Others && distance > floor;
        }
    }
    return out;
}

} // namespace cogcalc
