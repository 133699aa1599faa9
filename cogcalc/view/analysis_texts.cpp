/*
 * Turns the numbers of an analysis into text at two precisions: the table for copying goes
 * straight through FormatGeneral, while the window's summary and line rows are first rounded to
 * six significant digits. Both forms share the distance between T and the least-squares centre,
 * and both number the lines by their place in the analysis, from 1. The caller's decimal separator
 * is handed down to each formatted number.
 */
#include "cogcalc/view/analysis_texts.h"

#include "common/format_general.h"

#include <charconv>
#include <cmath>
#include <string>

namespace cogcalc {
namespace {

constexpr int kShortDigits = 6;

std::string Long(double value, std::string_view separator) {
    return common::FormatGeneral(value, separator);
}

// A vector makes a row of four cells, a single number a row of two. Rows are not padded, so
// whoever reads the table must go by each row's own size.
std::vector<std::string> Row(std::string name, const Eigen::Vector3d& v,
                             std::string_view separator) {
    return {std::move(name), Long(v[0], separator), Long(v[1], separator), Long(v[2], separator)};
}

std::vector<std::string> Row(std::string name, double value, std::string_view separator) {
    return {std::move(name), Long(value, separator)};
}

} // namespace

// Rounding T first would hide small differences: T = (0, 0, 1.0004) and centre (0, 0, 1) are
// 0.0004 apart, but 0 after rounding to thousandths.
double CentreDistance(const MeasurementSnapshot& snapshot, const LineAnalysis& analysis) {
    const Eigen::Vector3d T(snapshot.T.x.value(), snapshot.T.y.value(), snapshot.T.z.value());
    return (T - analysis.centre).norm();
}

TextTable AnalysisTable(const MeasurementSnapshot& snapshot, const LineAnalysis& analysis,
                        std::string_view separator) {
    TextTable table;
    // Each heading names what its column holds in the different kinds of row: a coordinate, a
    // single value or a property of a line.
    table.push_back({"Veličina", "x / hodnota / reziduum", "y / posun", "z / odlehlá"});
    table.push_back(Row("Těžiště MNČ", analysis.centre, separator));
    table.push_back(Row("Nejistota u", analysis.u, separator));
    table.push_back(Row("s0", analysis.s0, separator));
    table.push_back(Row("Stupně volnosti", analysis.dof, separator));
    table.push_back(Row("k (95 %)", analysis.k95, separator));
    table.push_back(Row("Číslo podmíněnosti", analysis.condition, separator));
    table.push_back(Row("Nejmenší úhel přímek [°]", analysis.minAngleDeg, separator));
    table.push_back(Row("Vzdálenost T od MNČ", CentreDistance(snapshot, analysis), separator));
    for (std::size_t i = 0; i < analysis.lines.size(); ++i) {
        const LineFit& fit = analysis.lines[i];
        // The empty cell of a missing shift holds its place, so the outlier mark stays in the
        // fourth column.
        table.push_back({"Přímka " + std::to_string(i + 1), Long(fit.residual, separator),
                         fit.looShift ? Long(*fit.looShift, separator) : std::string(),
                         fit.outlier ? "ano" : "ne"});
    }
    // Appended last, so the rows above keep their positions with or without a stated sigma.
    if (analysis.fromSigma) {
        table.push_back(Row("σ", analysis.fromSigma->sigma, separator));
        table.push_back(Row("Nejistota u z σ", analysis.fromSigma->u, separator));
        table.push_back(Row("k (95 %) z σ", analysis.fromSigma->k95, separator));
    }
    return table;
}

std::string TabSeparated(const TextTable& table) {
    std::string text;
    for (const std::vector<std::string>& row : table) {
        // A row of n cells gets n - 1 tabs, and an empty cell still leaves its own. Cells are
        // written as they are, so a tab or line feed inside one would break the columns.
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += '\t';
            text += row[c];
        }
        text += '\n';
    }
    return text;
}

std::string ShortNumber(double value, std::string_view separator) {
    // Infinities and NaN have no digits to round.
    if (!std::isfinite(value))
        return Long(value, separator);
    // Rounded to six digits first; FormatGeneral then shows exactly those.
    char digits[32];
    // The precision counts digits after the point, hence one less than the six wanted: 1234.56789
    // becomes "1.23457e+03", read back as 1234.57. The longest result, such as "-1.23457e-308",
    // takes 13 characters. to_chars writes no terminator, so the end comes from written.ptr.
    const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                       std::chars_format::scientific, kShortDigits - 1);
    double rounded = value;
    std::from_chars(digits, written.ptr, rounded);
    return Long(rounded, separator);
}

std::string ShortVector(const Eigen::Vector3d& v, std::string_view separator) {
    return "(" + ShortNumber(v[0], separator) + "; " + ShortNumber(v[1], separator) + "; " +
           ShortNumber(v[2], separator) + ")";
}

AnalysisSummary SummariseAnalysis(const MeasurementSnapshot& snapshot, const LineAnalysis& analysis,
                                  std::string_view separator) {
    AnalysisSummary s;
    s.centre = ShortVector(analysis.centre, separator);
    s.u = ShortVector(analysis.u, separator);
    // Scaled component by component: u = (0.1, 0.2, 0.3) with k = 2 gives (0.2; 0.4; 0.6).
    s.halfWidths = ShortVector(analysis.k95 * analysis.u, separator);
    s.s0 = ShortNumber(analysis.s0, separator);
    s.dof = std::to_string(analysis.dof);
    s.k95 = ShortNumber(analysis.k95, separator);
    s.condition = ShortNumber(analysis.condition, separator);
    s.minAngle = ShortNumber(analysis.minAngleDeg, separator) + " °";
    s.distance = ShortNumber(CentreDistance(snapshot, analysis), separator);
    if (analysis.weakGeometry)
        s.warning = kWeakGeometryWarning;
    if (analysis.fromSigma) {
        const SigmaUncertainty& sigma = *analysis.fromSigma;
        s.sigmaU = ShortVector(sigma.u, separator);
        // The stated sigma brings its own k95; the factor of the scatter does not apply to it.
        s.sigmaHalfWidths = ShortVector(sigma.k95 * sigma.u, separator);
        s.sigmaK95 = ShortNumber(sigma.k95, separator);
    }
    return s;
}

std::vector<LineRow> LineRows(const LineAnalysis& analysis, std::string_view separator) {
    std::vector<LineRow> rows;
    // Same order and numbering as the line rows of AnalysisTable, so a number means the same line
    // in both.
    for (std::size_t i = 0; i < analysis.lines.size(); ++i) {
        const LineFit& fit = analysis.lines[i];
        rows.push_back({std::to_string(i + 1), ShortNumber(fit.residual, separator),
                        fit.looShift ? ShortNumber(*fit.looShift, separator) : "–",
                        fit.outlier ? "ano" : "ne"});
    }
    return rows;
}

} // namespace cogcalc
