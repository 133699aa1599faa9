// Every text of the least-squares analysis, for all who show it: the
// numbers panel and the line table of the analysis window, the copy table of
// "Kopírovat", the analysis part of the report and the text output of
// cogcalc-cli. No Qt.
//
// Read texts are rounded by reading_numbers.h (an uncertainty to two
// significant digits, its value at the same place) and every length carries
// the unit:
//
//   x = 200,04 mm, U = 0,25 mm (k = 2,36; 95 %)     each coordinate, k of Student's t
//   k = 3,03; poloosy 0,31 mm (0,58; 0,58; 0,58)     the joint 95 % ellipsoid, its own k,
//   0,22 mm (0,71; -0,71; 0,00)                      a line per semi-axis
//   Rozptyl přímek odpovídá σ (p = 0,43)             the variance test, with a stated σ
//
// Where the lines meet to the rounding of the numbers (MeetWithinRounding),
// the scatter says nothing: every length is given to 10 significant digits
// at most, so the rounding noise reads as 0 ("x = 200 mm, U = 0 mm"), and
// the first warning says why (kExactDataWarning).
//
// The copy table keeps full precision (ExactText). The analysis is made of
// the used lines only; every text names the lines by their numbers in the
// measurement, and says which were left out.
#pragma once

#include "cogcalc/analysis/line_analysis.h"

#include <Eigen/Core>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

using TextTable = std::vector<std::vector<std::string>>;

struct PresentationStyle {
    std::string unit = "mm"; // of every length; empty for none
    std::string separator = ",";
};

// The analysis of the used lines of a measurement.
struct AnalysedLines {
    // Every line, in suspension order, and whether it is used. Both may be
    // left empty when every line is used: the fits then count the lines.
    std::vector<MeasuredLine> lines;
    std::vector<bool> used;
    std::vector<int> usedNumbers; // the numbers (from 1) of the used lines, ascending
    LineAnalysis analysis;        // of the used lines, in that order
    // T of the result label before rounding, when it was computed from
    // these very lines; the distance |T - c| is given only then.
    std::optional<Eigen::Vector3d> T;
    // The largest coordinate range of the used lines' points (PointExtent);
    // 0 where it is not known, and then no result counts as exact.
    double extent = 0;
};

// The largest range of one coordinate over all points A and B; 0 for none.
double PointExtent(std::span<const MeasuredLine> lines);

// Whether the lines meet within the rounding of the numbers: every u at
// most kExactData of the extent.
inline constexpr double kExactData = 1e-12;
bool MeetWithinRounding(const AnalysedLines& analysed);

// Analyses the used lines; used may be empty for all. Throws AnalysisError
// for fewer than two used lines and for what AnalyseLines refuses, with the
// line named by its number in the measurement ("Přímka 3: body splývají").
AnalysedLines AnalyseUsedLines(std::vector<MeasuredLine> lines, std::vector<bool> used,
                               std::optional<double> sigma);

// |T - c|, the one place it is computed.
double CentreDistance(const Eigen::Vector3d& T, const Eigen::Vector3d& c);

// A semi-axis of an ellipsoid k^2 C: its length k sqrt(lambda) and its unit
// direction, whose largest component is positive. Longest first.
struct SemiAxis {
    double length = 0;
    Eigen::Vector3d direction = Eigen::Vector3d::Zero();
};
std::array<SemiAxis, 3> SemiAxes(const Eigen::Matrix3d& covariance, double k);

// One value of the numbers panel: its caption (with the unit where it is a
// length), the text shown and a tooltip of one or two plain sentences.
struct ShownValue {
    std::string caption;
    std::string text;
    std::string tooltip;
};

// One row of the line table, for every line of the measurement. Numbers
// rounded for reading, no unit (the header carries it); "–" where a number
// does not exist. A line left out shows its distance from the centre of
// the others as its residual, and no test.
struct LineTexts {
    int number = 0;
    bool used = true;
    std::string usedText;   // "ano" / "ne"
    std::string residual;   // distance of the line from c
    std::string shift;      // |c - c without the line|
    std::string statistic;  // F of the outlier test
    std::string p;          // its P
    std::string outlier;    // "ano" / "ne", "–" where not tested
    std::string mark;       // "odlehlá (P = 0,003)" for a marked line, else empty
    std::string weight;     // w_i, three significant digits
    std::string redundancy; // to a hundredth
    std::string mdb;        // the minimal detectable bias, "–" where none
    std::string mdbEffect;  // its largest shift of c
};

struct AnalysisPresentation {
    ShownValue centre; // three lines, one per coordinate, each with U and k
    ShownValue u;      // "(0,11; 0,10; 0,090) mm"
    ShownValue s0;
    ShownValue dof;
    ShownValue kCoordinate;
    ShownValue ellipsoid; // k of the joint 95 % ellipsoid, then one line per semi-axis
    ShownValue condition;
    ShownValue minAngle;
    ShownValue distance; // |T - c|; "–" without T
    // Empty texts without a stated σ.
    ShownValue sigma;  // as stated
    ShownValue sigmaU; // U from σ per coordinate, k = 1,96
    ShownValue sigmaEllipsoid;
    ShownValue varianceTest;               // the sentence
    std::vector<std::string> lineHeader;   // captions of the line table, units included
    std::vector<std::string> lineTooltips; // one per column
    std::vector<LineTexts> lines;          // every line of the measurement
    std::string leftOut;                   // "Vynechané přímky: 2, 4" or empty
    std::vector<std::string> warnings;     // never empty: kNoWarnings when nothing to warn of
};

// withLineRows false leaves `lines` empty, for a table of many lines that
// is written row by row (ForEachLineRow).
AnalysisPresentation PresentAnalysis(const AnalysedLines& analysed, const PresentationStyle& style,
                                     bool withLineRows = true);

// The rows of the line table one by one, in the order of the lines.
void ForEachLineRow(const AnalysedLines& analysed, const PresentationStyle& style,
                    const std::function<void(const LineTexts&)>& take);

// The copy table: the quantities (vectors with x, y, z and single values),
// an empty row, then the lines. Full precision, the style's decimal mark.
//
//   Veličina | x | y | z | Jednotka
//   Těžiště MNČ, Nejistota u, Rozšířená nejistota U [, ... z σ]
//   Veličina | Hodnota | Jednotka
//   s0, Stupně volnosti, k (95 %), k (souřadnice), Číslo podmíněnosti,
//   Nejmenší úhel přímek [°], Vzdálenost T od MNČ [, σ rows]
//   (empty row)
//   Přímka | Použita | Reziduum [mm] | Posun c bez přímky [mm] | Testová statistika | P | Odlehlá
//     | Váha | Redundance | MDB [mm] | Vliv MDB na c [mm]
TextTable CopyTable(const AnalysedLines& analysed, const PresentationStyle& style);

// Cells joined by tabs, rows ended by line feeds; an empty row is an empty
// line. Pastes into a spreadsheet as rows and columns.
std::string TabSeparated(const TextTable& table);

// The analysis in the report, in its order: the least-squares result, the
// line table, the part of the stated σ and the warnings. Result and σ are
// rows of a name and a value; a value of several lines goes on in rows
// with an empty name:
//
//   Těžiště MNČ c            x = 200,04 mm, U = 0,25 mm (k = 2,36; 95 %)
//                            y = ...
//   Společný 95% elipsoid    k = 3,03; poloosy 0,31 mm (0,58; 0,58; 0,58)
//                            0,22 mm (0,71; -0,71; 0,00)
struct ReportAnalysis {
    TextTable result; // c with U and k, u, s0, ν, the ellipsoid, geometry, |T - c|, lines left out
    std::vector<std::string> lineHeader;
    TextTable lineRows; // one per line of the measurement
    // The reliability columns in a table of their own under the line table,
    // each row led by the line's number: all eleven do not fit an A4 width.
    std::vector<std::string> reliabilityHeader;
    TextTable reliabilityRows;
    TextTable sigma; // empty without σ
    std::vector<std::string> warnings;
};
ReportAnalysis ReportAnalysisTexts(const AnalysisPresentation& presentation);

// The first warning where the lines meet within rounding: the zeros of the
// scatter are no real uncertainty.
inline constexpr std::string_view kExactDataWarning =
    "Přímky se protínají v jednom bodě v mezích zaokrouhlení čísel: jejich rozptyl nic neříká, "
    "nejistoty z něj vycházejí 0 a hodnoty jsou uvedeny nejvýše na 10 platných číslic.";
// Significant digits of the extent kept where the lines meet within rounding.
inline constexpr int kExactDigits = 10;

// The one spelling of each warning.
inline constexpr std::string_view kWeakGeometryWarning =
    "Pozor, slabá geometrie: přímky zavěšení míří příliš podobně (číslo podmíněnosti je nad 100), "
    "a tak je těžiště ve směru slabé osy určeno jen nahrubo. Přidejte zavěšení, jehož přímka "
    "míří výrazně jinam.";
inline constexpr std::string_view kNoWarnings =
    "Bez upozornění: geometrie je dostatečná a žádná přímka není označena jako odlehlá.";

// The warning of a line whose error hardly shows in its own residual
// (redundancy below 0.1), naming it by its number in the measurement.
std::string LowRedundancyWarning(int number, double redundancy, const PresentationStyle& style);

// Why two flat lines give no uncertainty from their scatter, and where U
// comes from when a sigma is stated.
std::string TwoFlatLinesNote(bool withSigma);

// The captions of the reliability columns of the line table, units included.
std::array<std::string, 4> ReliabilityCaptions(const std::string& unit);

// Headers of the copy table.
inline constexpr std::array<std::string_view, 5> kVectorHeader = {"Veličina", "x", "y", "z",
                                                                  "Jednotka"};
inline constexpr std::array<std::string_view, 3> kValueHeader = {"Veličina", "Hodnota", "Jednotka"};

} // namespace cogcalc
