// The centre of gravity T of a measurement and how far the partial centres
// and the suspension lines lie from it.
//
//   T    the mean of the partial centres, each running sum rounded to double
//        in pair order
//   D    the distance of a partial centre from T
//   L_k  the distance of suspension line k from T (to the foot of the
//        perpendicular from T)
//
// Deviations and distances are measured from the unrounded T; squares, sums
// and roots are extended, only the result is stored, so a stored value
// beyond the double range raises EOverflow. Example, count 3 with lines
// 1 (0,0,0)-(0,0,1), 2 (0,2,0)-(1,2,0), 3 (0,0,4)-(0,1,4): partial centres
// (0,1,0) (0,0,4) (0,2,2), T = (0,1,2), D = 2, √5, 1, L = 1, √5, 2.
#pragma once

#include "cogcalc/core/closest_points.h"

#include <span>

namespace cogcalc {

// T from the partial centres of all pairs, in list order.
Point CentreOfGravity(std::span<const PairSolution> solutions);

// D of one partial centre.
common::Double Deviation(const Point& M, const Point& T);

// L_k of one suspension line.
common::Double LineDistance(const SuspensionLine& line, const Point& T);

} // namespace cogcalc
