// The numbers of the analysis as texts: short ones for the window, and the
// table that "Kopírovat" puts on the clipboard and the report prints. No Qt;
// every number with the given decimal separator.
//
// The table (15 significant digits, FormatGeneral), one row per vector:
//
//   Veličina                    x | hodnota | reziduum   y | posun   z | odlehlá
//   Těžiště MNČ                 cx    cy    cz
//   Nejistota u                 ux    uy    uz
//   s0                          s0
//   Stupně volnosti             dof
//   k (95 %)                    k95
//   Číslo podmíněnosti          condition
//   Nejmenší úhel přímek [°]    minAngleDeg
//   Vzdálenost T od MNČ         |T - c|, T before rounding
//   Přímka 1                    residual   looShift ("" without one)   ano / ne
//   ...
//   with a stated sigma, three more rows: "σ", "Nejistota u z σ" (3), "k (95 %) z σ"
//
// TabSeparated joins the cells with tabs and ends every row with a line
// feed, which pastes into a spreadsheet as rows and columns.
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/measurement_snapshot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

using TextTable = std::vector<std::vector<std::string>>;

// |T - c| with the T of the snapshot before rounding.
double CentreDistance(const MeasurementSnapshot& snapshot, const LineAnalysis& analysis);

TextTable AnalysisTable(const MeasurementSnapshot& snapshot, const LineAnalysis& analysis,
                        std::string_view separator);
std::string TabSeparated(const TextTable& table);

// Six significant digits, in FormatGeneral's notation: 1234.56789 -> "1234.57",
// 1.5e-7 -> "1.5E-7".
std::string ShortNumber(double value, std::string_view separator);
// "(x; y; z)" of ShortNumber.
std::string ShortVector(const Eigen::Vector3d& v, std::string_view separator);

// The values beside the names of the window's number panel.
struct AnalysisSummary {
    std::string centre, u, halfWidths, s0, dof, k95, condition, minAngle, distance;
    std::string warning; // empty for a sound geometry
    // Empty without a stated sigma.
    std::string sigmaU, sigmaHalfWidths, sigmaK95;
};

AnalysisSummary SummariseAnalysis(const MeasurementSnapshot& snapshot, const LineAnalysis& analysis,
                                  std::string_view separator);

// One row of the window's table of lines: residual, leave-one-out shift
// ("–" without one) and the outlier mark ("ano" / "ne").
struct LineRow {
    std::string line, residual, shift, outlier;
};
std::vector<LineRow> LineRows(const LineAnalysis& analysis, std::string_view separator);

// The plain-language warning on weak geometry.
inline constexpr std::string_view kWeakGeometryWarning =
    "Pozor, slabá geometrie: přímky zavěšení jsou téměř rovnoběžné, a tak je těžiště ve směru "
    "slabé osy určeno jen nahrubo. Přidejte zavěšení, jehož přímka míří výrazně jinam.";

} // namespace cogcalc
