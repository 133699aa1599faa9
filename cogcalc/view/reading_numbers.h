// Number texts of the analysis, in two kinds. No Qt.
//
// Texts meant to be read are rounded as measurement reports round them: an
// uncertainty to two significant digits, the value it belongs to at the same
// decimal place. They never use E notation: up to 20 decimals and 21 integer
// digits they are written out in full, beyond that as a power of ten
// ("2,9·10⁻²⁵"). A value and its uncertainty share one notation, and as a
// power of ten one exponent, that of the larger of the two, so that the two
// texts end at the same digit. Rounding is correct for the exact binary
// value, ties to even.
//
//   value       u        separator  value text   uncertainty text
//   200.0437    0.2512   ","        200,04       0,25
//   1000199.26  1.17     "."        1000199.3    1.2
//   3.14159     0.996    ","        3,1          1,0      (0,996 rounds to a new digit)
//   123456.7    1234     ","        123500       1200
//   1e-10       2.9e-11  "."        0.000000000100   0.000000000029
//   -8e-25      1.1e-23  ","        -0,1·10⁻²³   1,1·10⁻²³
//   3e24        2e18     ","        3,0000000·10²⁴   0,0000020·10²⁴
//   7.25        0        ","        7,25         0        (shortest text of the value)
//   7.25        NaN      ","        7,25         –
//
// Machine texts (the copy table, the JSON) keep full precision: the shortest
// text that reads back to the same double (std::to_chars), with the given
// decimal mark: 0.1 -> "0,1", 1e-5 -> "1e-05".
#pragma once

#include <string>
#include <string_view>

namespace cogcalc {

// Shown where a number cannot be given (not finite, or no uncertainty).
inline constexpr std::string_view kNoNumber = "–";

// The shortest text that reads back to the same double.
std::string ExactText(double value, std::string_view separator);

// The decimal place of the last digit an uncertainty keeps: u rounded to two
// significant digits ends at 10^place. 0.25 -> -2, 0.996 -> -1 (1,0), 1234 -> 2.
// Zero, negative or non-finite u has no place: the result is then kNoPlace.
inline constexpr int kNoPlace = 1 << 20;
int UncertaintyPlace(double u);

// value rounded to 10^place; kNoPlace gives the shortest text of the value.
// Non-finite values give kNoNumber. As a power of ten its exponent is that
// of its first digit: 8e-25 at 10^-24 -> "1·10⁻²⁴".
std::string RoundedAt(double value, int place, std::string_view separator);

// The same without the zeros that end the decimals (or the digits before
// the power of ten), and "0" for a value that rounds to zero:
// 200.000000000000028 at 10^-7 -> "200", 1.7e-14 at 10^-7 -> "0",
// 123.456789012 at 10^-7 -> "123,4567890" -> "123,456789".
std::string RoundedAtMost(double value, int place, std::string_view separator);

// The place of the first significant digit: 200 -> 2, 0.046 -> -2; 0 for
// zero and for what is not finite.
int LeadingPlace(double value);

struct ValueWithUncertainty {
    std::string value;
    std::string uncertainty;
};
// The pair of the table above.
ValueWithUncertainty RoundedWithUncertainty(double value, double u, std::string_view separator);

// u to two significant digits ("0" for zero, kNoNumber when not finite).
std::string RoundedUncertainty(double u, std::string_view separator);

// At least `digits` significant digits, never rounding into the integer part:
// k = 2.3646 -> "2,36", a condition of 12345.6 -> "12346".
std::string RoundedSignificant(double value, int digits, std::string_view separator);

// An angle in degrees, two significant digits and at least one decimal, with
// "°" and no space: 35.8377 -> "35,8°", 0.01 -> "0,010°".
std::string AngleText(double degrees, std::string_view separator);

// The level at which the tests of the analysis reject.
inline constexpr double kTestLevel = 0.05;

// A probability as it is read: two significant digits ("0,43", "0,046",
// "0,0023", "1,0"), and "< 0,001" below 0.001. A probability below the test
// level never reads as the level: 0.0497 gives "< 0,05", not "0,050".
std::string ProbabilityText(double p, std::string_view separator);
// "p = 0,43", "p < 0,001"; symbol "P" for a P adjusted over several tests.
std::string PValueText(double p, std::string_view separator, std::string_view symbol = "p");

} // namespace cogcalc
