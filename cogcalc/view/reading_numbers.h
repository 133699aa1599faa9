// Number texts of the analysis, in two kinds. No Qt.
//
// Texts meant to be read are rounded as measurement reports round them: an
// uncertainty to two significant digits, the value it belongs to at the same
// decimal place. They never use E notation: up to 20 decimals and 21 integer
// digits they are written out in full, beyond that as a power of ten
// ("2,9·10⁻²⁵"). Rounding is correct for the exact binary value, ties to
// even.
//
//   value       u        separator  value text   uncertainty text
//   200.0437    0.2512   ","        200,04       0,25
//   1000199.26  1.17     "."        1000199.3    1.2
//   3.14159     0.996    ","        3,1          1,0      (0,996 rounds to a new digit)
//   123456.7    1234     ","        123500       1200
//   1e-10       2.9e-11  "."        0.000000000100   0.000000000029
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
// Non-finite values give kNoNumber.
std::string RoundedAt(double value, int place, std::string_view separator);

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

// A probability as it is read: two decimals from 0.01 on ("0,43"), one
// significant digit below ("0,002"), and "< 0,001" below 0.001.
std::string ProbabilityText(double p, std::string_view separator);
// "p = 0,43", "p < 0,001"; symbol "P" for a P adjusted over several tests.
std::string PValueText(double p, std::string_view separator, std::string_view symbol = "p");

} // namespace cogcalc
