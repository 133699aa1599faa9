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
#pragma once

#include <string_view>

namespace calc {

// separator: one character, UTF-8 encoded (see decimal_separator.h).
double ParseDecimal(std::string_view text, std::string_view separator);

} // namespace calc
