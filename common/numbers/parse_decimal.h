// Number text of an edit field to a double.
//
// Accepted, in this order: spaces (code 32 only, not tabs); one optional "+"
// or "-"; digits; optionally the decimal separator and more digits; optionally
// "E"/"e", an optional sign and exponent digits (taken while the exponent read
// so far is below 500; "E" without digits is exponent 0); spaces; the end.
// Nothing after the sign (no digit, no separator) is invalid; a lone separator
// reads 0. The digits are accumulated in extended precision and scaled by the
// net power of ten (exact up to 10^27, the nearest extended value beyond),
// then stored as a double.
//
//   text        separator  result
//   " 12.5  "   "."        12.5
//   "-.5"       "."        -0.5
//   "."         "."        0
//   "1E"        "."        1
//   "1.5"       ","        EConvertError "'1.5' is not a valid floating point value"
//   "E5", "+"   "."        EConvertError
//   "\t1"       "."        EConvertError (a tab is no space)
//   "1E400"     "."        EOverflow (beyond the double range when stored)
//   "1E-400"    "."        0, no failure
//
// The computation, exactly:
//   - every digit, of the integer part and the fraction alike, is taken as
//     v = v * 10 (rounded to extended), then v = v + digit (rounded to
//     extended), starting from v = 0;
//   - k = exponent - number of fraction digits; the result is v * 10^k for
//     k >= 0 and v / 10^-k for k < 0, one rounded extended operation, with
//     10^n exact for n <= 27 and the extended value nearest 10^n (ties to
//     even) for 28 <= n <= 4932; the sign is applied, then the value is
//     rounded once more, to double. This double rounding is intended: it may
//     differ from strtod/from_chars in the last bit ("-0.968528").
//   - "-0" (and "-.", "-0E5") gives -0.0.
// Only texts of thousands of digits leave that path, never with a spurious
// failure:
//   - once v reaches 10^4930 the further digits are dropped (an integer digit
//     dropped raises k by one), so v * 10 + 9 never overflows: a long fraction
//     such as "0.<5000 digits>" still reads as its value;
//   - k > 4932 with v != 0 is beyond the extended range: EOverflow;
//   - for k < -4932 v is divided by the nearest 10^4932 as often as needed,
//     then by the remaining power (a far-too-small value comes out as 0);
//   - v = 0 (only zero digits) gives 0 whatever k is, "0E4999" included.
// The separator is matched as a byte string; an empty separator never matches.
// The EConvertError holds the whole text; what() is a C string, so a text with
// a NUL byte shows only up to it.
// No locale is consulted. Any byte string either yields a double or raises
// EConvertError or EOverflow.
#pragma once

#include <string_view>

namespace common {

// separator: one character, UTF-8 encoded (see decimal_separator.h).
double ParseDecimal(std::string_view text, std::string_view separator);

namespace detail {
// The power of ten that ParseDecimal scales by, for 0 <= n <= 4932 (tests).
long double NearestPowerOfTen(int n);
} // namespace detail

} // namespace common
