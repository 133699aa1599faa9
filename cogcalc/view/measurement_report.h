// What the printed report of a measurement says, as a document of sections
// (report_layout.h) for the PDF writer to lay out. No Qt. In this order:
//
//   title        "Protokol měření polohy těžiště"
//   Popis měření  Objekt, Číslo zakázky, Měřil, Přístroj, Teplota [°C],
//                Poznámka ("–" where nothing was typed), Datum a čas,
//                Soubor souřadnic (only when the coordinates came from a
//                file), Jednotka, Program ("cogcalc 2.0")
//   Souřadnice měření   one row per measured point, lengths in the unit
//   the four result texts of the measurement window, as it shows them
//   the least-squares analysis: result, line table, σ part, warnings box
//   (or why there is no analysis, in the box)
//   the figures (ReportFigure): isometric over the whole width, then the
//   front, the top and the side in one row
//
// Every page's footer names the report and the object:
// "Protokol měření polohy těžiště – Rám 3", or the title alone without one.
#pragma once

#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/view/analysis_presentation.h"
#include "cogcalc/view/measurement_description.h"
#include "cogcalc/view/report_layout.h"

#include <ctime>
#include <string>
#include <string_view>

namespace cogcalc {

// What the report states beside the measurement itself.
struct ReportContext {
    MeasurementDescription description;
    std::tm madeAt{};
    std::string sourceFile; // the loaded coordinate file; empty when typed in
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

// analysed is null when the analysis could not be made; failure then says why.
ReportDocument BuildMeasurementReport(const MeasurementSnapshot& snapshot,
                                      const AnalysedLines* analysed, std::string_view failure,
                                      const ReportContext& context);

} // namespace cogcalc
