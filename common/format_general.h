// A number to text in general format with 15 significant digits.
//
//   value                 text
//   0, -0                 "0"
//   1, 100                "1", "100"
//   -2.25                 "-2.25"
//   1/3                   "0.333333333333333"
//   0.1 + 0.2             "0.3"
//   1e-4, 1e-5            "0.0001", "1E-5"
//   1e15, 1e15 + 5        "1E15", "1.00000000000001E15"
//   123456789012345678    "1.23456789012346E17"
// Fixed notation for decimal exponents -3..15 of 0.d1d2..., scientific
// otherwise; no thousands separator; the decimal separator as given.
#pragma once

#include <string>
#include <string_view>

namespace calc {

// Takes doubles and integers alike (both convert exactly).
std::string FormatGeneral(long double value, std::string_view separator);

} // namespace calc
