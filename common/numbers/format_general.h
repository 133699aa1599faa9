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
//
// The digits are those of the exact binary value (std::to_chars, no scaling
// by powers of ten): rounded first to 18 significant digits (to nearest, ties
// to even), then to 15 by the 16th digit (5 or more rounds up, carrying into
// the exponent after all nines), trailing zeros dropped.
// So a long double 0.1234567890123454996... gives "0.123456789012346" where a
// single rounding to 15 digits would give ...345. The whole extended range
// works ("5.94865747678616E4931", "3.64519953188247E-4951"); infinities give
// "INF"/"-INF", not-a-number "NAN". Never fails and does not depend on the
// locale; a double allocates only the returned string.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace common {

std::string FormatGeneral(double value, std::string_view separator);
std::string FormatGeneral(long double value, std::string_view separator);

// Writes FormatGeneral(value, separator) at out and returns its end, for
// texts built in a buffer of their own. Up to kGeneralRoom + separator.size()
// bytes from out may be written (beyond the text too).
inline constexpr std::size_t kGeneralRoom = 48;
char* WriteGeneral(char* out, double value, std::string_view separator);

namespace detail {
std::string FormatWhole(long long value); // |value| < 10^15: its own digits
} // namespace detail

// Integers convert exactly (64 bits fit the extended significand); below
// 10^15 they show as they are.
template <std::integral Integer>
std::string FormatGeneral(Integer value, std::string_view separator) {
    constexpr long long kWhole = 1000000000000000; // 10^15
    if (std::cmp_less(value, kWhole) && std::cmp_greater(value, -kWhole))
        return detail::FormatWhole(static_cast<long long>(value));
    return FormatGeneral(static_cast<long double>(value), separator);
}

} // namespace common
