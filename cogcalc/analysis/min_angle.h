// The smallest angle between two of a set of line directions, in degrees.
//
// Lines have no sense: the angle between directions d and e is that of d and
// e or of d and -e, whichever is smaller, so it lies between 0 and 90.
//
//   (0,0,1) (1,0,0)            90
//   (0,0,1) (0,0,-1)            0   (the same line, reversed)
//   (0,0,1) (0,sin 5°,cos 5°)   5
//
// Not quadratic in the count: the directions are turned into one hemisphere
// of a fixed oblique axis and swept along it; a pair is compared only while
// the axis coordinates of its two directions differ by less than the chord of
// the best angle so far. For directions spread over the sphere or gathered in
// a cone that costs about N^1.5 comparisons at worst; only a set crowded onto
// one thin ring around that axis would be slower.
#pragma once

#include <Eigen/Core>

#include <span>

namespace cogcalc {

// unitDirections: at least two vectors of length 1.
double MinAngleDeg(std::span<const Eigen::Vector3d> unitDirections);

} // namespace cogcalc
