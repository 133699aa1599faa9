// The influence of each line on the nearest point, and the test of each line
// against the others, without refitting: the fit of the other lines follows
// from the whole fit by taking line i's terms out, the others' weights held
// at the whole fit's,
//
//   M_-i = M - P_i / w_i,   g_-i = g - r_i / w_i,   delta_i = -M_-i^-1 g_-i
//   c_-i = c + delta_i,   looShift_i = |delta_i|
//   Q_-i = (sum_{j != i} |r_j|^2 / w_j) + delta_i^T g_-i   (the others about c_-i)
//
// in the frame of the fit, where g is zero up to rounding, so no large terms
// cancel. The sum over the others is the total less line i's term, taken
// afresh where that would lose a small rest beside one large residual; and
// where the others meet far more closely than line i with them, so that the
// downdate of Q_-i cancels, their sum is taken afresh about c_-i.
// Linear in the number of lines.
//
// The outlier test (N >= 4) is the leave-one-out form of the data-snooping
// test of geodesy (Baarda; Pope's tau test with the line's own variance left
// out of the estimate): the miss of line i from the others' centre, in an
// orthonormal basis E_i of its normal space (two vectors, or in a flat
// measurement the one in the plane, p = 1),
//
//   v_i = E_i^T P_i (c_-i - a_i),
//   Q_i = w_i' I + E_i^T M_-i^-1 E_i,   w_i' the weight of line i at c_-i,
//   s_-i^2 = Q_-i / f,   f = 2N - 5 (flat: N - 3),
//   F_i = v_i^T Q_i^-1 v_i / (p s_-i^2)  ~  F(p, f) for a good line,
//   P_i = min(1, N (1 - F_cdf(F_i; p, f)))   (Bonferroni over the N lines),
//   outlier_i = P_i < 0.05.
//
// Degenerate cases:
// - the others all parallel (trace(M_-i) trace(M_-i^-1) >= 1e12, which bounds
//   lambda_max / lambda_min to within a factor of 9): their fit is undefined;
//   shift, F and P are empty and the line is not marked;
// - the others meeting to rounding (s_-i <= 1e-12 of the extent): F and P
//   are empty and the line is marked when |v_i| exceeds 1e-9 of the extent,
//   so exactly concurrent lines mark nothing and one line off them is marked.
#pragma once

#include "cogcalc/analysis/nearest_point.h"

#include <span>

namespace cogcalc {

// An orthonormal basis of the line's normal space: two columns, or in a
// flat measurement the first alone, the normal in the plane.
Eigen::Matrix<double, 3, 2> NormalBasis(const CentredLines& lines, const CentredLine& line);

// Sets looShift (in the frame's units), outlierStatistic, outlierP and
// outlier of each line's entry, in input order; empty shifts for fewer than
// 3 lines, no test for fewer than 4. Reads each entry's residual, |r_i| in
// the frame's units.
void LeaveEachOut(const CentredLines& lines, const NearestPointFit& fit, std::span<LineFit> out);

// The upper tail of F(p, f) at F, p = 1 or 2.
double UpperTailF(double F, int p, int f);

} // namespace cogcalc
