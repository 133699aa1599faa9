// Coverage factors of 95 % for a three-dimensional estimate: of the joint
// region of all three coordinates, and of each coordinate alone (GUM G.3).
//
//   covariance from the scatter (dof degrees of freedom):
//     joint, Hotelling's   k95 = sqrt(3 F^-1(0.95; 3, dof))
//       dof 1 -> 25.44, 3 -> 5.28 ... as dof grows it falls towards 2.7955
//     one coordinate, Student's   k = t^-1(0.975; dof)
//       dof 1 -> 12.71, 3 -> 3.18, 7 -> 2.36 ... towards 1.96
//   covariance from a stated uncertainty:
//     joint   k95 = sqrt(chi2^-1(0.95; 3)) = 2.7955
//     one coordinate   k = z_0.975 = 1.96
//
// The point lies inside (x - c)^T C^-1 (x - c) <= k95^2 with 95 % probability;
// k95 * sqrt(C_jj) is the half-width of that region along axis j, while
// k * sqrt(C_jj) is the 95 % interval of coordinate j taken alone.
//
// A flat measurement estimates two coordinates, and its joint region is an
// ellipse in the plane: the same factors with 2 in place of 3,
// sqrt(2 F^-1(0.95; 2, dof)) and sqrt(chi2^-1(0.95; 2)) = 2.4477.
#pragma once

namespace cogcalc {

// dof >= 1; throw std::domain_error otherwise.
double HotellingK95(int dof, int dimensions = 3);
double StudentK95(int dof);

double ChiSquaredK95(int dimensions = 3);
double NormalK95();

} // namespace cogcalc
