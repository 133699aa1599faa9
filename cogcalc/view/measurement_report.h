// What the printed report of a measurement says, as texts: its title, when
// it was made, the measured coordinates, the four result texts under their
// headings as the measurement window shows them, and the analysis
// (analysis_presentation.h: the least-squares result, the line table, the
// part of the stated σ, the warnings) or why there is none. The window lays
// it out on A4 pages with the picture of the view. No Qt.
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/view/analysis_presentation.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

struct ReportSection {
    std::string heading;
    std::string text; // lines separated by line feeds
};

struct MeasurementReport {
    std::string title;
    std::string madeAt;                 // "Datum a čas: 20. 12. 2026 09:15:02"
    TextTable coordinates;              // header row, then one row per measured point
    std::vector<ReportSection> results; // the four result texts
    std::string analysisHeading;
    std::optional<ReportAnalysis> analysis; // empty when the analysis failed
    std::string analysisFailure;            // why, when it failed
};

inline constexpr std::string_view kReportTitle = "Protokol měření polohy těžiště";

// analysed is null when the analysis could not be made; failure then says why.
MeasurementReport BuildMeasurementReport(const MeasurementSnapshot& snapshot,
                                         const AnalysedLines* analysed, std::string_view failure,
                                         const std::tm& madeAt, const PresentationStyle& style);

} // namespace cogcalc
