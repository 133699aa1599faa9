// cogcalc-cli without --json: for up to five suspensions the window's four
// result texts as it shows them, each followed by an empty line, then the
// analysis in the texts of the analysis window and its report
// (analysis_presentation.h): rounded for reading, every length in the unit.
//
//   Analýza metodou nejmenších čtverců (3 přímky)
//   Těžiště MNČ c: x = 200,04 mm, U = 0,25 mm (k = 4,30; 95 %)
//                  y = ...
//   s0 [mm]: 0,12
//   ...
//
//   Přímka  Použita  Reziduum [mm]  ...
//        1      ano          0,100  ...
//
//   Upozornění:
//     Bez upozornění: ...
//
// A failure is told in its place ("Výpočet těžiště selhal: ...",
// "Analýza selhala: ...").
#pragma once

#include "cogcalc/cli/cli_outcome.h"
#include "cogcalc/cli/text_sink.h"

#include <string>
#include <string_view>

namespace cogcalc {

std::string TextReport(const CliOutcome& outcome, std::string_view decimalSeparator,
                       std::string_view unit = "mm");
// The same text handed to sink in pieces as it is made (text_sink.h).
void WriteTextReport(const CliOutcome& outcome, std::string_view decimalSeparator,
                     const TextSink& sink, std::string_view unit = "mm");

} // namespace cogcalc
