// The round numbers of the 3-D view: the length of its scale bar, the step
// of its grid and the factor by which the uncertainty ellipsoid is drawn
// magnified. No Qt.
//
//   RoundDown(x)          the largest of 1, 2, 5 times a power of ten <= x
//                         RoundDown(0.037) = 0.02, RoundDown(730) = 500
//   ScaleBarLength(s)     the round length that is kMinBarPixels to
//                         kMaxBarPixels long at s pixels per unit
//   Magnification(a, r)   the round factor that draws a semi-axis a about
//                         kEllipsoidShare of the scene radius r; 1 where a
//                         is that large already, and 1 where a is below
//                         kRoundingShare of r: that is the rounding of exact
//                         data, not an uncertainty to be shown
//   LengthText(x, sep)    a round length as text without exponent:
//                         0.002 -> "0,002", 500 -> "500", 2e-7 -> "0,0000002"
//
// Degenerate input: RoundDown of a value that is not a positive finite number
// is 0, ScaleBarLength of such a scale is 0, Magnification of such a length
// or radius is 1.
#pragma once

#include <string>
#include <string_view>

namespace cogcalc {

inline constexpr double kMinBarPixels = 40;
inline constexpr double kMaxBarPixels = 100;
inline constexpr double kEllipsoidShare = 0.12;
inline constexpr double kRoundingShare = 1e-9;

double RoundDown(double x);
double ScaleBarLength(double pixelsPerUnit);
double Magnification(double semiAxis, double sceneRadius);
std::string LengthText(double roundLength, std::string_view separator);

} // namespace cogcalc
