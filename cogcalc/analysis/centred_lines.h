// The measured lines as the least-squares fit uses them: each line's unit
// direction d, its length L = |B - A| and its midpoint, in coordinates
// centred on the mean of all midpoints, so that sums over many lines far
// from the origin do not cancel.
//
//   A = (10,0,0), B = (10,0,2); A = (-10,0,0), B = (-10,2,0)
//   origin (0,0.5,0.5); line 1: d (0,0,1), L 2, mid (10,-0.5,0.5)
//
// Fails with AnalysisError, naming the line (counted from 1), for fewer than
// two lines, a coordinate that is no finite number, a line whose points
// coincide and one so long that its length is no finite number.
#pragma once

#include "cogcalc/analysis/line_analysis.h"

#include <Eigen/Core>

#include <span>
#include <vector>

namespace cogcalc {

struct CentredLine {
    Eigen::Vector3d d;   // unit direction, from A to B
    double length = 0;   // |B - A|
    Eigen::Vector3d mid; // (A + B) / 2 - origin
};

struct CentredLines {
    Eigen::Vector3d origin;
    std::vector<CentredLine> lines; // in input order
};

CentredLines CentreLines(std::span<const MeasuredLine> lines);

// P = I - d d^T, the projection across the line. Its diagonal is formed as
// sums of squares (1 - d_x^2 = d_y^2 + d_z^2) so nearly parallel lines keep
// their small terms.
Eigen::Matrix3d Projector(const Eigen::Vector3d& d);

// P (x - mid): the perpendicular from the line to x; its length is the
// distance of x from the line.
Eigen::Vector3d Perpendicular(const CentredLine& line, const Eigen::Vector3d& x);

} // namespace cogcalc
