// A double rounded to three decimal places, as the result texts show it.
//
// The value is divided by the double nearest 0.001 in extended precision,
// the quotient rounded to a whole number (ties to even), and that multiplied
// by the same factor and stored as a double (+0 for zero). Because the factor
// is not exactly 0.001 the quotient of a "halfway" input may lie just off the
// halfway point:
//   0.0005 -> 0       0.0015 -> 0.002   0.0025 -> 0.002   0.0035 -> 0.004
//   2.0005 -> 2.001   1.0025 -> 1.002   0.0045 -> 0.004
// A quotient of magnitude 2^63 or more (inputs from about 9.22e15) raises
// EInvalidOp.
#pragma once

namespace calc {

double RoundThousandths(double value);

} // namespace calc
