// The one rule for the stated uncertainty σ of a measured coordinate, in the
// analysis window and on the command line alike: a finite number greater
// than 0, with either decimal mark ("," or "."); spaces around it do not
// count; an empty text states no σ. No Qt.
//
//   text       result
//   ""  " "    no σ
//   "0,05"     0.05
//   "0.05"     0.05
//   " 2E-3 "   0.002
//   "0"        SigmaError: not greater than 0
//   "-1"       SigmaError
//   "1,5.2"    SigmaError (two marks)
//   "1E400"    SigmaError (beyond the double range)
//   "abc"      SigmaError
//
// Every refusal carries the same message, kSigmaRule followed by the text
// as typed in quotes (a long text cut).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cogcalc {

class SigmaError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kSigmaRule =
    "Nejistota σ musí být kladné číslo (s desetinnou čárkou nebo tečkou)";

std::optional<double> ParseStatedSigma(std::string_view text);

// The same without throwing, for a window that shows the message and goes
// on without σ: no σ on a refusal, whose message goes to failure.
std::optional<double> StatedSigmaOrNone(std::string_view text, std::string& failure);

} // namespace cogcalc
