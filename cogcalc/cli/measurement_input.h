// What cogcalc-cli measures from: the file named on the command line, read
// as a table of lines (line_table.h) or as the coordinate file of the
// measurement window, told apart by their content.
//
// A coordinate file is read by the window's own reader, with the count of
// --count or, without it, 5 for 40 lines or more, else as many whole
// suspensions of 8 lines as it holds, at least 2. A table gives all its rows.
// Its number texts are converted with ParseDecimal and the separator given,
// in the order the window converts them:
//
//   a text that is no number          InputError, naming the file and line
//   a number beyond the double range  the line is kept as out of range
//   file layer failure                InputError with the file layer's message
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/coordinate_fields.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

// Input the program cannot measure from; what() is the whole message.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct MeasurementInput {
    bool isTable = false;
    int count = 0;         // lines measured
    CoordinateTexts texts; // the window's fields, for count <= 5
    std::vector<MeasuredLine> lines;
    // The first text beyond the double range and the measured line (from 1)
    // it belongs to, if any: the analysis cannot be made then.
    std::optional<std::string> outOfRange;
    int outOfRangeLine = 0;
};

MeasurementInput ReadMeasurementInput(const std::string& fileName, std::optional<int> count,
                                      std::string_view decimalSeparator);

} // namespace cogcalc
