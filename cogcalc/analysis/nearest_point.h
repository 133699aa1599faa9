// The point nearest a set of lines in the weighted least-squares sense, in
// the centred coordinates of centred_lines.h. Every measured point carries
// the same isotropic error sigma; the point of line i at the centre c then
// scatters across the line with variance sigma^2 w_i in each direction,
//
//   t_i = (c - A_i).(B_i - A_i) / |B_i - A_i|^2     (0 at A, 1 at B)
//   w_i = (1 - t_i)^2 + t_i^2
//
// so a line measured far from the body counts for less. c is the fixed point
// of
//
//   M = sum P_i / w_i, P_i = I - d_i d_i^T        c = M^-1 sum P_i a_i / w_i
//
// with t_i and w_i taken at c, iterated from the unweighted centre until c
// moves by at most 1e-14 of the extent (60 rounds at most). For two lines of
// equal weight c is the midpoint of their common perpendicular; for lines
// through one point it is that point. The weighted sum of squares about any
// point y, the weights held, is
//
//   Q(y) = sum |r_i|^2 / w_i + 2 (y - c)^T g + (y - c)^T M (y - c),
//   r_i = P_i (c - a_i), g = sum r_i / w_i (zero up to rounding),
//
// which is what the leave-one-out fits build on. A flat measurement keeps c
// and the residuals in its plane.
//
// M^-1 and c come from the Cholesky factor of M, which keeps the small
// eigenvalue of nearly parallel lines accurate to its own size in a frame
// whose axes are M's eigenvectors (those of a first fit), where M is nearly
// diagonal; the eigenvalues give only the condition and the weak axis.
//
// Fails with AnalysisError when the lines are all parallel: then every point
// of a parallel line is as near as any other, and M is singular
// (lambda_min <= 1e-12 lambda_max).
#pragma once

#include "cogcalc/analysis/centred_lines.h"

#include <Eigen/Core>

#include <vector>

namespace cogcalc {

inline constexpr double kSingularRatio = 1e-12;

struct NearestPointFit {
    Eigen::Matrix3d M;            // sum P_i / w_i
    Eigen::Vector3d eigenvalues;  // of M, ascending
    Eigen::Matrix3d eigenvectors; // column k belongs to eigenvalue k
    Eigen::Matrix3d Minv;
    Eigen::Vector3d x;                      // the nearest point, in the frame
    std::vector<double> weights;            // w_i, at x
    std::vector<Eigen::Vector3d> residuals; // r_i = Residual(lines, i, x)
    Eigen::Vector3d g;                      // sum r_i / w_i
    double sumSquares = 0;                  // sum |r_i|^2 / w_i
    int rounds = 0;                         // of the fixed-point iteration
};

// The weights start at those given (all 1 when empty).
NearestPointFit FitNearestPoint(const CentredLines& lines, std::vector<double> weights = {});

// w = (1 - t)^2 + t^2 of the line at x; infinite for a line whose points lie
// so close beside the extent that its weight is nil.
inline double LineWeight(const CentredLines& lines, const CentredLine& line,
                         const Eigen::Vector3d& x) {
    const double t = lines.Along(line, x);
    return (1 - t) * (1 - t) + t * t;
}

// P (x - a) of the line, kept in the plane of a flat measurement.
inline Eigen::Vector3d Residual(const CentredLines& lines, const CentredLine& line,
                                const Eigen::Vector3d& x) {
    Eigen::Vector3d r = Perpendicular(line, x);
    if (lines.planeNormal)
        r -= *lines.planeNormal * lines.planeNormal->dot(r);
    return r;
}

} // namespace cogcalc
