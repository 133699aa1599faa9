// One line of a table of measured lines: its fields, and which of them are
// numbers.
//
// A table's field separator is chosen once, from its first data line:
//
//   that line                                 separator       decimal mark
//   holds ";"                                 ";"             "." or ","
//   holds "," other than in words like        ","             "."
//     "1,5" (a number whose "," stands
//     between two digits)
//   otherwise                                 blanks and tabs "." or ","
//                                             (runs of them)
//
// Fields are trimmed of blanks and tabs. A field is a number when, with its
// decimal mark read as the decimal separator, it has the syntax of
// ParseDecimal (parse_decimal.h): a number beyond the double range is a
// number too, only out of range.
//
//   line                  separator  fields  numbers  first failing field
//   "1.5;2;3;4;5;6,25"    ";"        6       6        -
//   "1,5 2,5 3 4 5 6"     blanks     6       6        -
//   "1.5,2,3,4,5,6,"      ","        7       6        7, empty
//   "1 2 1E400 4 x 6"     blanks     6       5        3, out of range; 5, no number
//   "Ax Ay Az Bx By Bz"   blanks     6       0        1, no number: a header
#pragma once

#include "cogcalc/core/coordinate_fields.h"

#include <array>
#include <string>
#include <string_view>

namespace cogcalc {

enum class FieldSeparator { Semicolon, Comma, Blanks };

struct TableLine {
    int fields = 0;
    int numbers = 0; // fields that are numbers, in the double range or not
    // The first six fields as written, and the values of those that are
    // numbers in the double range (0 for the others).
    std::array<std::string_view, kFieldsPerSuspension> texts{};
    std::array<double, kFieldsPerSuspension> values{};
    // The first field (counted from 1) that is no number and its text, and
    // the first that is out of the double range; 0 for none.
    int noNumber = 0;
    std::string_view noNumberText;
    int outOfRange = 0;
};

// Blank, or a comment: "#" first after any blanks.
bool IsCommentOrBlank(std::string_view line);

FieldSeparator SeparatorOf(std::string_view line);

// The views point into line.
TableLine ReadTableLine(std::string_view line, FieldSeparator separator);

// A field as a number text of the measurement window: its decimal marks
// replaced by the window's separator.
std::string WindowText(std::string_view field, FieldSeparator separator,
                       std::string_view decimalSeparator);

} // namespace cogcalc
