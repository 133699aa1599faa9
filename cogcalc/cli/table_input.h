// A table of measured lines: one data line per suspension with six numbers
// A.x A.y A.z B.x B.y B.z, read in one pass from its first data line on with
// the separator of that line (table_line.h). Blank lines and comments are
// skipped wherever they are; headers (lines with no number) only before the
// first data line (measurement_input.h). From it on every other line is a
// data line and must hold six numbers. In file order, the first line that
// fails ends the reading with an InputError "FILE:LINE: ...":
//
//   line                      message
//   "1,5,2,3,4,5,6"           Řádek tabulky má 7 čísel, ne 6.
//   "0,300,0,400,0,200"       Řádek nemá žádné číslo: '0,300,0,400,0,200'; záhlaví smí
//     (in a ";" table)          stát jen před prvním řádkem dat.
//   "O O O O O O"             Řádek nemá žádné číslo: 'O O O O O O'; ...
//   "1 2 3 4 5 6 # x"         Řádek tabulky má 8 polí, ne 6; pole 7 není číslo: '#'.
//   "1;2;3.5.1;4;5;6"         Pole 3 není číslo: '3.5.1'.
//   "1;;3;4;5;6"              Pole 2 je prázdné.
//
// unless a number beyond the double range came first: from there on the
// lines are only counted (measurement_input.h). A table of one data line is
// refused too: "FILE:LINE: Tabulka má jen jeden řádek dat ...".
//
// Only the six values of each line are kept (and the window's texts of the
// first five lines), so memory grows by the size of a MeasuredLine per line.
#pragma once

#include "cogcalc/cli/input_lines.h"
#include "cogcalc/cli/measurement_input.h"
#include "cogcalc/cli/table_line.h"

#include <string_view>

namespace cogcalc {

// input stands at the first data line.
MeasurementInput ReadTableInput(InputLines& input, FieldSeparator separator,
                                std::string_view decimalSeparator);

} // namespace cogcalc
