// The reliability of every line, as adjustment software reports it for each
// observation. In the line's orthonormal normal basis E_i (leave_one_out.h;
// p = 2 columns, 1 in a flat measurement):
//
//   R_i = I - E_i^T M^-1 E_i / w_i
//   redundancy r_i = trace R_i; sum r_i = dof. How much of an error of line
//     i shows in its own residual.
//   lambda0: the non-centrality at which the outlier test itself, F(p, f) at
//     alpha0 = 0.05 / N, has power 0.80 (f = 2N - 5, flat N - 3); none for
//     N < 4. A chi-squared lambda0 would promise more than a test that
//     estimates its variance finds.
//   MDB_i = sigma' sqrt(lambda0 w_i / rho_min(R_i)): the smallest shift of
//     line i that the test finds 4 times in 5; sigma' the stated sigma, else
//     s0. None where rho_min <= 1e-9 or lambda0 is none. R_i / w_i is the
//     inverse of the test's cofactor Q_i, so test and MDB speak of one thing.
//   mdbEffect_i = sigma' sqrt(lambda0 / w_i mu_max), mu_max the largest
//     generalised eigenvalue of (E_i^T M^-2 E_i, R_i): the largest shift of
//     c that an undetected error of that size on line i can cause.
#pragma once

#include "cogcalc/analysis/nearest_point.h"

#include <optional>
#include <span>

namespace cogcalc {

inline constexpr double kMdbPower = 0.80;

// lambda0 of the test on p and f degrees of freedom over `count` lines.
// Found by iteration once for each (p, f, count) and kept.
double Lambda0(int p, int f, int count);

// Sets weight, redundancy, mdb and mdbEffect of each line's entry, sigma'
// given in the world's units.
void LineReliability(const CentredLines& lines, const NearestPointFit& fit,
                     std::optional<double> lambda0, double sigmaPrime, std::span<LineFit> out);

} // namespace cogcalc
