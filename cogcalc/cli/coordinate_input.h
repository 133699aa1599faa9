// The coordinate file of the measurement window, read by the window's own
// reader (coordinate_reader.h) from the lines read so far and the ones after
// them: for --count N the 8·N lines the window reads, without it 5
// suspensions for a file of 40 lines or more, else as many whole suspensions
// of 8 lines as it holds, at least 2.
//
// The fields are converted as the window converts them, with its decimal
// separator; the first one that fails decides (measurement_input.h):
//
//   value line          message
//   "abc"               FILE:11: 'abc' není číslo.
//   "12.5" under ","    FILE:2: '12.5' není číslo; desetinná značka je ','.
//   ""                  FILE:7: Řádek je prázdný, má na něm být číslo.
//   past the end        FILE:18: Soubor souřadnic končí řádkem 16; pro 3 zavěšení je potřeba 24
//   řádků.
#pragma once

#include "cogcalc/cli/input_lines.h"
#include "cogcalc/cli/measurement_input.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

// The lines the coordinate reader reads at most: ten records of four.
inline constexpr std::size_t kCoordinateFileLines = 40;

// head: the first lines of the file, up to the one input stands at (at most
// kCoordinateFileLines of them).
MeasurementInput ReadCoordinateInput(InputLines& input, std::vector<std::string> head,
                                     std::optional<int> count, std::string_view decimalSeparator);

} // namespace cogcalc
