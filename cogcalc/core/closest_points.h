// The pairs of suspension lines and, for one pair, the point of each line
// closest to the other and their midpoint, the pair's partial centre.
//
// The pair list of a count begins with the list of the count below it:
//
//   count     pairs
//   2         (1,2)
//   3         (1,2) (1,3) (2,3)
//   4         ... (1,4) (2,4) (3,4)
//   5         ... (1,5) (2,5) (3,5) (4,5)
//   -1, 0, 1  (0,0): two zero lines, whose solve divides by zero
//
// The closest points solve t·a - u·b + w·n = c with a = B_i - A_i,
// b = B_j - A_j, n = a × b and c = A_j - A_i by Cramer's rule (w is not
// formed): P_i = a·t + A_i, P_j = b·u + A_j, M = (P_i + P_j) / 2. Example:
// A_1 = (0,0,0), B_1 = (0,0,1), A_2 = (0,4,0), B_2 = (1,4,0) give n = (0,1,0),
// det = -1, t = u = 0, P_1 = (0,0,0), P_2 = (0,4,0), M = (0,2,0).
//
// 1 / det is formed without a test: det = 0 (n = 0 for equal or opposite
// directions or a suspension with coinciding points, or |n|² too small to be
// a double) raises EZeroDivide; a det so small that 1 / det is no double
// raises EOverflow.
#pragma once

#include "cogcalc/core/measurement.h"

#include <cstdint>
#include <span>

namespace cogcalc {

inline constexpr int kMaxPairs = 10;

struct SuspensionPair {
    std::int32_t i, j;
};

struct PairSolution {
    Point Pi; // the point of line i closest to line j
    Point Pj; // the point of line j closest to line i
    Point M;  // the partial centre, midpoint of Pi and Pj
};

std::span<const SuspensionPair> PairList(int count);

PairSolution ClosestPoints(const SuspensionLine& line_i, const SuspensionLine& line_j);

} // namespace cogcalc
