// The influence of each line on the nearest point, and the test of each line
// against the others, without refitting: the fit of the other lines follows
// from the whole fit by taking line i's terms out,
//
//   M_-i = M - P_i,   g_-i = g - r_i,   delta_i = -M_-i^-1 g_-i
//   c_-i = c + delta_i,   looShift_i = |delta_i|
//   Q_-i = (sum_{j != i} |r_j|^2) + delta_i^T g_-i    (the others about c_-i)
//
// in the frame of the fit, where g is zero up to rounding, so no large terms
// cancel. The sum over the others is taken from prefix and suffix sums rather
// than as a total minus |r_i|^2, which would lose a small rest beside one
// large residual; where the others meet far more closely than line i with
// them, so that the downdate of Q_-i cancels, their sum is taken afresh.
// Linear in the number of lines.
//
// The outlier test (N >= 4) is the leave-one-out form of the data-snooping
// test of geodesy (Baarda; Pope's tau test with the line's own variance left
// out of the estimate): the miss of line i from the others' centre,
//
//   w_i = P_i (c_-i - a_i) = r_i + P_i delta_i,   in the plane across d_i,
//   Q_i = P_i + P_i M_-i^-1 P_i,                  its cofactor matrix there,
//   s_-i^2 = Q_-i / (2N - 5),
//   F_i = w_i^T Q_i^+ w_i / (2 s_-i^2)  ~  F(2, 2N - 5) for a good line,
//   P_i = min(1, N (1 - F_cdf(F_i; 2, 2N - 5)))   (Bonferroni over the N lines),
//   outlier_i = P_i < 0.05.
//
// Degenerate cases:
// - the others all parallel (trace(M_-i) trace(M_-i^-1) >= 1e12, which bounds
//   lambda_max / lambda_min to within a factor of 9): their fit is undefined;
//   shift, F and P are empty and the line is not marked;
// - the others meeting to rounding (s_-i <= 1e-12 of the extent): F and P
//   are empty and the line is marked when |w_i| exceeds 1e-9 of the extent,
//   so exactly concurrent lines mark nothing and one line off them is marked.
#pragma once

#include "cogcalc/analysis/nearest_point.h"

#include <span>

namespace cogcalc {

// Sets looShift (in the frame's units), outlierStatistic, outlierP and
// outlier of each line's entry, in input order; empty shifts for fewer than
// 3 lines, no test for fewer than 4.
void LeaveEachOut(const CentredLines& lines, const NearestPointFit& fit, std::span<LineFit> out);

} // namespace cogcalc
