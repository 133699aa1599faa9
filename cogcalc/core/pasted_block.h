// A text pasted into a coordinate field, cut into the texts of consecutive
// fields: a block copied from a spreadsheet holds its cells separated by
// tabs, semicolons (the list separator where the decimal mark is a comma)
// and line breaks (LF, CR LF or a lone CR).
//
//   pasted                       texts
//   "1,5"                        "1,5"                 one text: an ordinary paste
//   "1\t2\t3\r\n4\t5\t6\r\n"     "1" "2" "3" "4" "5" "6"
//   "1;2;3"                      "1" "2" "3"
//   "1\t\t3"                     "1" "" "3"            an empty cell empties its field
//   "7\n"                        "7"                   empty cells at the end, such as
//   "1\t2\t\n"                   "1" "2"               the line break a copied block
//   "\r\n", ""                   (none)                ends with, are dropped
//
// Each text is taken as it stands, blanks included, like a typed one; the
// computation converts it later.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

std::vector<std::string> SplitPastedBlock(std::string_view text);

} // namespace cogcalc
