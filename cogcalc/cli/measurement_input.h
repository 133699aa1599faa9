// What cogcalc-cli measures from: the file named on the command line ("-"
// for standard input), a table of lines or the coordinate file of the
// measurement window. The kind is decided once, from the first data line,
// and the file is then read by that kind's reader alone:
//
//   a line that is blank or starts with "#"    skipped
//   a line with no number in it                a header, skipped (only before
//                                              the first data line; in a table
//                                              after it an InputError)
//   the first line with a number (data line):
//     one number                               a coordinate file (coordinate_input.h)
//     more than one                            a table, with that line's field
//                                              separator (table_input.h)
//
//   no line at all                             InputError "FILE: Soubor je prázdný."
//   no data line                               InputError "FILE: Soubor nemá žádný řádek s číslem
//   ..." a table with --count                       InputError
//
// Every line is read within the bounds of input_lines.h. The numbers are
// converted in the order in which the window converts its fields (suspension
// by suspension, A.x to B.z): the first field that fails decides. A text that
// is no number is an InputError naming the file and line; a number beyond the
// double range is noted, and no number after it is converted, since neither
// the window's computation nor the analysis gets past it.
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/cli/input_error.h"
#include "cogcalc/core/coordinate_fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

struct MeasurementInput {
    bool isTable = false;
    int count = 0;         // lines measured
    CoordinateTexts texts; // the window's fields, for count <= 5
    std::vector<MeasuredLine> lines;
    // The first text beyond the double range (as an excerpt for a message,
    // message_text.h) and the measured line (from 1) it belongs to, if any:
    // the analysis cannot be made then.
    std::optional<std::string> outOfRange;
    int outOfRangeLine = 0;
};

MeasurementInput ReadMeasurementInput(const std::string& path, std::optional<int> count,
                                      std::string_view decimalSeparator);

} // namespace cogcalc
