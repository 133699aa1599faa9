// Coverage factors of a 95 % region for a three-dimensional estimate.
//
//   covariance from the scatter (dof degrees of freedom): Hotelling's
//     k95 = sqrt(3 F^-1(0.95; 3, dof))
//     dof 1 -> 25.44, 3 -> 5.28 ... as dof grows it falls towards 2.7955
//   covariance from a stated uncertainty: k95 = sqrt(chi2^-1(0.95; 3)) = 2.7955
//
// The point lies inside (x - c)^T C^-1 (x - c) <= k95^2 with 95 % probability;
// k95 * sqrt(C_jj) is the half-width of that region along axis j.
#pragma once

namespace cogcalc {

// dof >= 1; throws std::domain_error otherwise.
double HotellingK95(int dof);

double ChiSquaredK95();

} // namespace cogcalc
