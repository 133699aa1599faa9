// The whole of cogcalc-cli but its process: from the arguments and the
// decimal separator to what goes to standard output and standard error, and
// the exit status.
//
//   status  when
//   0       everything asked for was computed
//   1       the window's computation or the analysis failed; the output
//           says which and why, and holds all that was computed
//   2       a usage error, a file that cannot be read, a text that is no
//           number; only the message, on standard error
#pragma once

#include "cogcalc/cli/text_sink.h"

#include <span>
#include <string>
#include <string_view>

namespace cogcalc {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct ProgramOutput {
    int status = kExitSuccess;
    std::string out, err;
};

// args without the program name. The output is handed to out as it is made,
// so that the report of a long table is never held whole; ProgramOutput::out
// stays empty.
ProgramOutput RunProgram(std::span<const std::string> args, std::string_view decimalSeparator,
                         const TextSink& out);
// The same, the output gathered in ProgramOutput::out.
ProgramOutput RunProgram(std::span<const std::string> args, std::string_view decimalSeparator);

// The decimal separator of number texts from the user's regional settings
// (system_decimal_symbol.h), as the window takes it from the system's.
std::string LocaleDecimalSeparator();

} // namespace cogcalc
