// What the printed report of a measurement says, as a document of sections
// (report_layout.h) for the PDF writer to lay out. No Qt. In this order:
//
//   title        "Protokol měření polohy těžiště"
//   Výsledek     the result first: c with U and k per coordinate, the
//                joint ellipsoid and the lines it rests on (or why there
//                is no analysis, in a box)
//   Popis měření  Objekt, Číslo zakázky, Zákazník, Číslo protokolu, Datum
//                měření, Měřil, Přístroj, Souřadnicový systém, Teplota
//                [°C], Poznámka ("–" where nothing was typed), Protokol
//                vytvořen, Soubor souřadnic (only when the coordinates came
//                from a file), Jednotka, Program ("cogcalc 2.0")
//   Souřadnice měření   one row per measured point, as typed, in the unit
//   the rest of the least-squares analysis: its numbers, the line table,
//   the σ part, the warnings box
//   the measurement window's result from all lines: T and the partial
//   centres, their deviations and the lines' distances, in the report's
//   own words and units, rounded as the analysis's U warrants
//   the figures (ReportFigure): isometric over the whole width, then the
//   front, the top and the side in one row
//   two signatures: who made it, who approved it
//
// Every page's footer names the report and the object:
// "Protokol měření polohy těžiště – Rám 3", or the title alone without one.
#pragma once

#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/view/analysis_presentation.h"
#include "cogcalc/view/measurement_description.h"
#include "cogcalc/view/report_layout.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace cogcalc {

// What the report states beside the measurement itself.
struct ReportContext {
    MeasurementDescription description;
    std::tm madeAt{};
    std::string sourceFile; // the loaded coordinate file; empty when typed in
    // The fields the snapshot was computed from, as typed ("200,20"); the
    // shortest texts of the stored values without them.
    std::optional<CoordinateTexts> typed;
    std::string unit = "mm";
    std::string separator = ".";
};

// The figure numbers of ReportFigureRow, one per view of the measurement.
enum class ReportFigure { Front = 0, Top = 1, Side = 2, Isometric = 3 };

inline constexpr std::string_view kReportTitle = "Protokol měření polohy těžiště";

// "cogcalc 2.0": the program and its version, as the report names them.
std::string ProgramNameAndVersion();

// "20. 12. 2026 09:15:02"
std::string ReportTime(const std::tm& t);
// "20. 12. 2026"
std::string ReportDate(const std::tm& t);

inline constexpr std::string_view kResultHeading = "Výsledek";
inline constexpr std::string_view kWindowResultHeading =
    "Výsledek okna měření ze všech přímek (bez MNČ)";
// In the warnings box of a report of two used lines.
inline constexpr std::string_view kTwoLinesNote =
    "Dvě přímky nedovolují test odlehlé přímky a jejich nejistota U stojí na jediném stupni "
    "volnosti (ν = 1), proto je k tak velké. Pro spolehlivější výsledek přidejte zavěšení.";

// analysed is null when the analysis could not be made; failure then says why.
ReportDocument BuildMeasurementReport(const MeasurementSnapshot& snapshot,
                                      const AnalysedLines* analysed, std::string_view failure,
                                      const ReportContext& context);

} // namespace cogcalc
