// A text typed by the user, quoted for a message: in Czech quotes „…“, cut
// after kQuotedLength characters (UTF-8 code points) with "…", so that a
// pasted page never becomes a message of a page. No Qt.
//   "12.5"   -> „12.5“
//   ""       -> „“
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cogcalc {

inline constexpr std::size_t kQuotedLength = 40;

std::string QuotedText(std::string_view text);

} // namespace cogcalc
