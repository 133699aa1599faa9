// The influence of each line on the nearest point, and the line that does not
// fit, without refitting: the fit of the other lines follows from the whole
// fit by taking line i's terms out,
//
//   M_-i = M - P_i,   g_-i = g - r_i,   delta_i = -M_-i^-1 g_-i
//   c_-i = c + delta_i,   looShift_i = |delta_i|
//   Q_-i = (sum_{j != i} |r_j|^2) + delta_i^T g_-i    (the others about c_-i)
//
// in coordinates centred on c itself, where g is zero up to rounding, so no
// large terms cancel. The sum over the others is taken from prefix and suffix
// sums rather than as a total minus |r_i|^2, which would lose a small rest
// beside one large residual. Linear in the number of lines.
//
// Outlier (N >= 4): the distance of line i from c_-i exceeds 3 s0_-i, with
// s0_-i = sqrt(Q_-i / (2N - 5)), and lies above the rounding level of the
// data (1e-9 of its extent), so exactly concurrent lines flag nothing.
//
// The fit of the others is undefined when they are all parallel
// (trace(M_-i) trace(M_-i^-1) >= 1e12, which bounds lambda_max / lambda_min
// to within a factor of 9); its shift is then empty and it flags nothing.
#pragma once

#include "cogcalc/analysis/nearest_point.h"

#include <optional>
#include <vector>

namespace cogcalc {

struct LeftOut {
    std::optional<double> shift; // |c - c_-i|
    bool outlier = false;
};

// One entry per line, in input order; empty shifts for fewer than 3 lines.
std::vector<LeftOut> LeaveEachOut(const CentredLines& lines, const NearestPointFit& fit);

} // namespace cogcalc
