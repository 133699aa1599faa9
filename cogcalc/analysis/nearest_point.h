// The point nearest a set of lines in the least-squares sense, the classic
// ray-intersection estimate of photogrammetry: it minimises the sum of the
// squared distances to the lines,
//
//   M = sum P_i, P_i = I - d_i d_i^T        x = M^-1 sum P_i a_i
//
// in the centred coordinates of centred_lines.h. For two lines x is the
// midpoint of their common perpendicular; for lines through one point it is
// that point. The sum of squared distances about any point y is
//
//   Q(y) = sum |r_i|^2 + 2 (y - x)^T g + (y - x)^T M (y - x),
//   r_i = P_i (x - a_i), g = sum r_i (zero up to rounding),
//
// which is what the leave-one-out fits build on.
//
// M^-1 and x come from the Cholesky factor of M, which keeps the small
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
    Eigen::Matrix3d M;            // sum P_i
    Eigen::Vector3d eigenvalues;  // of M, ascending
    Eigen::Matrix3d eigenvectors; // column k belongs to eigenvalue k
    Eigen::Matrix3d Minv;
    Eigen::Vector3d x;             // the nearest point, in the frame
    Eigen::Vector3d g;             // sum r_i, r_i = P_i (x - a_i) = Perpendicular(line_i, x)
    std::vector<double> distances; // |r_i|
    double sumSquares = 0;         // sum |r_i|^2
};

NearestPointFit FitNearestPoint(const CentredLines& lines);

} // namespace cogcalc
