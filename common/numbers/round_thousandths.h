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
// EInvalidOp: 9223372036854774 is the largest double that passes (quotient
// 2^63 - 2000), 9223372036854776 gives exactly 2^63 and fails, and so does
// its negative (-2^63 included). NaN raises EInvalidOp too; an infinity (which
// the arithmetic rules never let through) overflows in the division.
//
// The factor is 0x1.0624dd2f1a9fcp-10 (1/1000 rounded to extended, then to
// double). Results: 1.23456 -> 1.235, -1.2345 -> -1.234, 12.3456789 -> 12.346
// and 2.675 -> 2.675 as FormatGeneral shows them.
#pragma once

namespace common {

double RoundThousandths(double value);

} // namespace common
