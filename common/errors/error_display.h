// How a failure is put before the user: the message box text and caption.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The exception's message with a "." appended when the code of its last
// character is above that of "." (after letters and digits, not after "."
// or any character from the space to "-"). Texts are UTF-8: a message ending
// in a non-ASCII letter gets the full stop too.
//   "File not found"            -> "File not found."
//   "Floating point overflow."  -> "Floating point overflow."
//   "value -"                   -> "value -"
std::string MessageForDisplay(std::string_view message);

// Whether MessageForDisplay appends the full stop, without copying the
// message (a quote may be megabytes long).
bool TakesFullStop(std::string_view message);

// The application title from the executable's path: the file name without
// its folder, cut at its first ".", every character after the first in lower
// case.  "C:\\x\\COGCALC.EXE" -> "Cogcalc", "/usr/bin/cogcalc" -> "cogcalc".
std::string ApplicationTitle(std::string_view executablePath);

} // namespace common
