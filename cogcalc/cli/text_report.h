// cogcalc-cli without --json: for up to five suspensions the window's four
// result texts as it shows them, each followed by an empty line, then the
// analysis as a readable block in Czech. Numbers of the block have six
// significant digits and the decimal separator of number texts:
//
//   Analýza metodou nejmenších čtverců (3 přímky)
//   Střed c = (0; 1; 2)
//   Nejistoty u = (0,5; 0,707107; 0,5)
//   s0 = 1, ν = 3, k95 = 5,2754
//   ...
//   Přímka   Reziduum   Posun bez přímky
//        1          1           1,41421
//        2    2,23607                 -   odlehlá
//
// A failure is told in its place ("Výpočet těžiště selhal: ...",
// "Analýza selhala: ...").
#pragma once

#include "cogcalc/cli/cli_outcome.h"

#include <string>
#include <string_view>

namespace cogcalc {

std::string TextReport(const CliOutcome& outcome, std::string_view decimalSeparator);

} // namespace cogcalc
