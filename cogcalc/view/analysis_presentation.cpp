/*
 * Turns a least-squares fit of lines into the Czech texts of the window, the copied table and the
 * report. AnalyseUsedLines fits the used lines and keeps the whole list beside the result;
 * PresentAnalysis rounds the numbers for reading, CopyTable writes them through ExactText, and
 * ReportAnalysisTexts regroups a finished presentation into report tables. The fits cover used
 * lines only, so loops over all lines carry a second index that advances on used lines alone.
 * Where the lines meet within rounding, lengths of the scatter switch from uncertainty-based
 * rounding to a place taken from the extent.
 */
#include "cogcalc/view/analysis_presentation.h"

#include "cogcalc/view/reading_numbers.h"

#include <Eigen/Eigenvalues>
#include <Eigen/Geometry>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace cogcalc {
namespace {

constexpr std::array<const char*, 3> kAxes = {"x", "y", "z"};
// Decimals of a unit direction: a hundredth, about half a degree.
constexpr int kDirectionPlace = -2;
// Significant digits of k, and also of the condition number and the test statistic.
constexpr int kKDigits = 3;
// A value without an uncertainty: its text is kNoNumber.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
// The outlier test needs the other lines to leave a scatter: N >= 4.
constexpr std::size_t kFewestTested = 4;

namespace tip {
// The formulas and limits in these tooltips (ν = 2N − 3, condition above 100, p under 0,05) are
// plain text: when the analysis changes, they have to be changed by hand.
constexpr const char* kCentre =
    "Těžiště metodou nejmenších čtverců (MNČ): bod, jehož součet čtverců vzdáleností od všech "
    "použitých přímek je nejmenší. U je rozšířená nejistota každé souřadnice zvlášť: skutečná "
    "souřadnice leží v rozmezí ± U s pravděpodobností 95 %.";
constexpr const char* kU = "Standardní nejistota u každé souřadnice těžiště, odhadnutá z toho, "
                           "jak se přímky kolem těžiště rozcházejí.";
constexpr const char* kS0 = "s0 je směrodatná odchylka přímek od těžiště: jak daleko typicky "
                            "přímka těžiště míjí, odhadnuto ze zbytků všech přímek.";
constexpr const char* kDof = "Stupně volnosti ν = 2N − 3: kolik nezávislých údajů N přímek "
                             "zbývá na odhad rozptylu, když jsou určeny tři souřadnice těžiště.";
constexpr const char* kK = "Koeficient rozšíření k ze Studentova rozdělení pro ν stupňů volnosti: "
                           "U = k · u pokrývá skutečnou souřadnici s pravděpodobností 95 %.";
constexpr const char* kEllipsoid =
    "Společný 95% elipsoid: oblast, v níž leží skutečné těžiště se všemi třemi souřadnicemi "
    "zároveň s pravděpodobností 95 %. Má vlastní k, větší než k jedné souřadnice; každá poloosa "
    "má délku a směr (jednotkový vektor x; y; z).";
constexpr const char* kCondition =
    "Číslo podmíněnosti: poměr největšího a nejmenšího vlastního čísla soustavy přímek. Nad 100 "
    "je geometrie slabá a těžiště je v jednom směru určeno nahrubo.";
constexpr const char* kMinAngle = "Nejmenší úhel mezi dvěma přímkami zavěšení, pro informaci; o "
                                  "slabé geometrii rozhoduje číslo podmíněnosti.";
constexpr const char* kDistance =
    "Vzdálenost těžiště T, jak ho spočítalo okno měření, od těžiště MNČ.";
constexpr const char* kSigmaU =
    "Rozšířená nejistota každé souřadnice ze zadané nejistoty bodu σ, s k = 1,96 normálního "
    "rozdělení (95 %).";
constexpr const char* kSigmaEllipsoid =
    "Společný 95% elipsoid ze zadané σ, s k z rozdělení chí-kvadrát pro tři souřadnice.";
constexpr const char* kVarianceTest =
    "Test rozptylu: porovnává, jak se přímky kolem těžiště rozcházejí, s tím, co vysvětluje "
    "zadaná σ. Malé p (pod 0,05) znamená, že měření je horší, než udává σ, nebo že je σ zadána "
    "příliš malá.";
constexpr const char* kLine = "Číslo přímky zavěšení v měření.";
constexpr const char* kUsed = "Zda se přímka použila do analýzy.";
constexpr const char* kResidual =
    "Vzdálenost přímky od těžiště MNČ; u vynechané přímky od těžiště ostatních.";
constexpr const char* kShift = "O kolik se posune těžiště, když se přímka vynechá.";
constexpr const char* kStatistic =
    "Test odlehlosti (od 4 přímek): jak daleko přímka míjí těžiště ostatních, porovnáno s jejich "
    "rozptylem; F má 2 a 2N − 5 stupňů volnosti.";
constexpr const char* kP = "P testu odlehlosti, upravené na počet testovaných přímek; přímka s P "
                           "pod 0,05 je označena jako odlehlá.";
constexpr const char* kOutlier = "Zda test odlehlosti přímku označil.";
// By this formula w is 1 at either measured point (t = 0 or 1), 0.5 midway between them, and 5 at
// t = 2, one full length beyond B.
constexpr const char* kWeight =
    "Váha přímky w = (1 − t)² + t², kde t je poloha těžiště na přímce (0 v bodě A, 1 v bodě B): "
    "přímka změřená daleko od tělesa se v těžišti rozptyluje víc (σ² w) a počítá se méně.";
constexpr const char* kRedundancy =
    "Redundance: jaká část chyby přímky se projeví v jejím vlastním reziduu (0 až 2, u rovinného "
    "měření 0 až 1). Součet přes přímky je roven stupňům volnosti.";
constexpr const char* kMdb =
    "Nejmenší zjistitelná chyba (MDB): nejmenší posun přímky, který test odlehlosti najde "
    "ve 4 případech z 5.";
constexpr const char* kMdbEffect =
    "Největší posun těžiště, který může způsobit nezjištěná chyba přímky o velikosti MDB.";
} // namespace tip

// Decimals of a redundancy, and digits of a weight.
constexpr int kRedundancyPlace = -2;
constexpr int kWeightDigits = 3;
// LowRedundancyWarning spells this limit out in its sentence as 0,1, so the two must change
// together.
constexpr double kLowRedundancy = 0.1;

// A measurement without a unit gets the bare number, with no trailing space.
std::string WithUnit(const std::string& text, const std::string& unit) {
    return unit.empty() ? text : text + " " + unit;
}

// Gives "s0 [mm]", or just "s0" when the unit is empty.
std::string Caption(const char* name, const std::string& unit) {
    return unit.empty() ? name : std::string(name) + " [" + unit + "]";
}

// Numbers 2 and 4 give "2, 4"; an empty list gives an empty text.
std::string Joined(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

// Each component is rounded by itself, so the three may end at different decimal places.
std::string UVector(const Eigen::Vector3d& u, const PresentationStyle& style) {
    return WithUnit("(" + RoundedUncertainty(u(0), style.separator) + "; " +
                        RoundedUncertainty(u(1), style.separator) + "; " +
                        RoundedUncertainty(u(2), style.separator) + ")",
                    style.unit);
}

std::string Direction(const Eigen::Vector3d& d, const PresentationStyle& style) {
    return "(" + RoundedAt(d(0), kDirectionPlace, style.separator) + "; " +
           RoundedAt(d(1), kDirectionPlace, style.separator) + "; " +
           RoundedAt(d(2), kDirectionPlace, style.separator) + ")";
}

std::string KText(double k, const PresentationStyle& style) {
    return RoundedSignificant(k, kKDigits, style.separator);
}

// Where the lines meet within rounding: the place of the 10th significant
// digit of the extent, below which every length of the scatter lies.
std::optional<int> ExactPlace(const AnalysedLines& a) {
    // No value means the lines scatter measurably and the usual rounding applies; callers use the
    // optional as that switch.
    if (!MeetWithinRounding(a))
        return std::nullopt;
    // Places are powers of ten: an extent of 1500 leads at 3, and 3 − 9 = −6 makes the last digit
    // kept a millionth.
    return LeadingPlace(a.extent) - (kExactDigits - 1);
}

// A coordinate to 10 significant digits at most, whether it is smaller or
// larger than the extent.
int ExactValuePlace(double value, int exactPlace) {
    // With an extent of 1500 the exact place is −6. A coordinate of 25000 leads at 4, so 4 − 9 =
    // −5 wins and it keeps ten digits; a coordinate of 3 would allow −9 but stops at −6, below
    // which the data say nothing.
    return std::max(exactPlace, LeadingPlace(value) - (kExactDigits - 1));
}

// Lengths of the scatter (residuals, shifts, |T - c|): at the place of s0,
// or to 10 significant digits at most where the lines meet within rounding.
struct LengthText {
    // When set, it overrides place, which then goes unused.
    std::optional<int> exact;
    int place = kNoPlace;
    std::string separator;
    std::string operator()(double length) const {
        return exact ? RoundedAtMost(length, *exact, separator)
                     : RoundedAt(length, place, separator);
    }
};

// The counterpart of UVector for lines that meet within rounding: all three components share one
// place, since their own leading digits are only noise.
std::string ExactUVector(const Eigen::Vector3d& u, int place, const PresentationStyle& style) {
    return WithUnit("(" + RoundedAtMost(u(0), place, style.separator) + "; " +
                        RoundedAtMost(u(1), place, style.separator) + "; " +
                        RoundedAtMost(u(2), place, style.separator) + ")",
                    style.unit);
}

// Three lines, one per semi-axis, longest first; k and the word first:
// "k = 3,03; poloosy 0,61 mm (0,00; 1,00; 0,00)".
std::string EllipsoidText(const Eigen::Matrix3d& covariance, double k,
                          const PresentationStyle& style) {
    std::string text = "k = " + KText(k, style) + "; poloosy ";
    bool first = true;
    for (const SemiAxis& axis : SemiAxes(covariance, k)) {
        // The first axis stays on the line of k and the others start new lines.
        // ReportAnalysisTexts later splits at these line breaks to make table rows.
        text += (first ? "" : "\n") +
                WithUnit(RoundedUncertainty(axis.length, style.separator), style.unit) + " " +
                Direction(axis.direction, style);
        first = false;
    }
    return text;
}

// "x = 200,04 mm, U = 0,25 mm (k = 2,36; 95 %)", one line per coordinate;
// where the lines meet within rounding, to 10 significant digits at most.
std::string CentreText(const Eigen::Vector3d& c, const Eigen::Vector3d& U, double k,
                       std::optional<int> exact, const PresentationStyle& style) {
    std::string text;
    for (int j = 0; j < 3; ++j) {
        // Each coordinate gets its own place, because one far from the origin has fewer decimals
        // within ten digits. Without exact data the place is a filler, and U decides the rounding
        // instead.
        const int place = exact ? ExactValuePlace(c(j), *exact) : kNoPlace;
        const ValueWithUncertainty r =
            exact ? ValueWithUncertainty{RoundedAtMost(c(j), place, style.separator),
                                         RoundedAtMost(U(j), place, style.separator)}
                  : RoundedWithUncertainty(c(j), U(j), style.separator);
        text += (j > 0 ? "\n" : "") + std::string(kAxes[std::size_t(j)]) + " = " +
                WithUnit(r.value, style.unit) + ", U = " + WithUnit(r.uncertainty, style.unit) +
                " (k = " + KText(k, style) + "; 95 %)";
    }
    return text;
}

std::string VarianceSentence(const VarianceTest& test, const PresentationStyle& style) {
    const std::string p = PValueText(test.p, style.separator);
    // A consistent test ends here whatever its direction; the direction matters only once the test
    // has failed.
    if (test.consistent)
        return "Rozptyl přímek odpovídá σ (" + p + ")";
    return test.direction == VarianceDirection::Larger
               ? "Přímky se rozcházejí víc, než σ vysvětluje (" + p + ")"
               : "Přímky se rozcházejí méně, než σ předpovídá (" + p + ")";
}

// Meant for a failed test only: Warnings checks consistent before calling, as a passed one would
// get a contradictory ending.
std::string VarianceWarning(const VarianceTest& test, const PresentationStyle& style) {
    return VarianceSentence(test, style) +
           (test.direction == VarianceDirection::Larger
                ? ": měření je horší, než udává σ, nebo je σ zadána příliš malá."
                : ": σ je zadána příliš velká, nebo je měření přesnější, než udává σ.");
}

// Marks true, false, true, false give "Vynechané přímky: 2, 4". Empty marks mean that all lines
// are used and give an empty text. ReportAnalysisTexts cuts this text at its ": ", so that
// separator has to stay.
std::string LeftOutText(const AnalysedLines& a) {
    std::vector<int> left;
    for (std::size_t i = 0; i < a.used.size(); ++i)
        if (!a.used[i])
            left.push_back(int(i) + 1);
    if (left.empty())
        return {};
    return (left.size() == 1 ? "Vynechaná přímka: " : "Vynechané přímky: ") + Joined(left);
}

// The distance of a line from a point; NaN for a line its points leave undefined.
double LineDistance(const MeasuredLine& line, const Eigen::Vector3d& point) {
    const double length = (line.b - line.a).norm();
    // Written as !(length > 0) so that NaN is caught along with zero. Two coincident points give
    // no direction, and normalising their difference would divide by zero.
    if (!(length > 0) || !std::isfinite(length))
        return std::nan("");
    return Eigen::ParametrizedLine<double, 3>::Through(line.a, line.b).distance(point);
}

// Every line of the measurement: one per used-mark, or one per fit when
// the marks are left empty (all used).
std::size_t LineCount(const AnalysedLines& a) {
    // The fits alone can stand for all lines only when there are no marks; with marks they are
    // fewer by the lines left out.
    return a.used.empty() ? a.analysis.lines.size() : a.used.size();
}

// The empty check comes first, so absent marks are not indexed.
bool Used(const AnalysedLines& a, std::size_t i) {
    return a.used.empty() || a.used[i];
}

// The order here is the order shown: the data as a whole, then single lines, then the scatter and
// σ, and last the lines left out.
std::vector<std::string> Warnings(const AnalysedLines& a, const std::string& leftOut,
                                  const PresentationStyle& style) {
    std::vector<std::string> warnings;
    if (MeetWithinRounding(a))
        warnings.emplace_back(kExactDataWarning);
    if (a.analysis.weakGeometry)
        warnings.emplace_back(kWeakGeometryWarning);
    std::size_t fit = 0;
    for (std::size_t i = 0; i < LineCount(a); ++i) {
        if (!Used(a, i))
            continue;
        const LineFit& f = a.analysis.lines[fit++];
        if (!f.outlier)
            continue;
        const std::string line = "Přímka " + std::to_string(i + 1);
        // An outlier without a P comes from other lines that meet in one point: they leave no
        // scatter to compare with, so the text says that instead of quoting a probability.
        warnings.push_back(
            f.outlierP ? line + " je podle testu odlehlá (" +
                             PValueText(*f.outlierP, style.separator, "P") +
                             "): zkontrolujte její body, nebo ji vynechejte."
                       : line + " je odlehlá: ostatní přímky se protínají v jednom bodě a tato "
                                "jím neprochází. Zkontrolujte její body, nebo ji vynechejte.");
    }
    // A second pass from the start, so that warnings of outliers come before those of low
    // redundancy. The fit index has to go back to 0 with it.
    fit = 0;
    for (std::size_t i = 0; i < LineCount(a); ++i) {
        if (!Used(a, i))
            continue;
        const LineFit& f = a.analysis.lines[fit++];
        // A NaN redundancy compares false and raises no warning.
        if (f.redundancy < kLowRedundancy)
            warnings.push_back(LowRedundancyWarning(int(i) + 1, f.redundancy, style));
    }
    // The note depends on whether σ was stated, because σ still gives a U where the scatter
    // cannot.
    if (!a.analysis.scatterKnown)
        warnings.push_back(TwoFlatLinesNote(a.analysis.fromSigma.has_value()));
    if (a.analysis.fromSigma && a.analysis.fromSigma->varianceTest &&
        !a.analysis.fromSigma->varianceTest->consistent)
        warnings.push_back(VarianceWarning(*a.analysis.fromSigma->varianceTest, style));
    if (!leftOut.empty())
        warnings.push_back(leftOut + "; výsledek je spočten jen z ostatních přímek.");
    // Keeps the list from being empty: with nothing to report it holds the one sentence saying so.
    if (warnings.empty())
        warnings.emplace_back(kNoWarnings);
    return warnings;
}

// Rows under kVectorHeader: a name, three components and a unit, five cells in all.
std::vector<std::string> Cells(std::string name, const Eigen::Vector3d& v, std::string unit,
                               const PresentationStyle& style) {
    return {std::move(name), ExactText(v(0), style.separator), ExactText(v(1), style.separator),
            ExactText(v(2), style.separator), std::move(unit)};
}

// Rows under kValueHeader: a name, one value and a unit. As in the vector rows, the values lie
// between the first and the last cell, which the scatter helper in CopyTable relies on.
std::vector<std::string> Cells(std::string name, std::string value, std::string unit) {
    return {std::move(name), std::move(value), std::move(unit)};
}

// A missing value becomes an empty cell in the copied table, where the window shows kNoNumber.
std::string Optional(const std::optional<double>& value, const PresentationStyle& style) {
    return value ? ExactText(*value, style.separator) : std::string();
}

// NaN for none.
std::string RoundedOrNone(double value, const PresentationStyle& style) {
    // An infinite value gets the same text as NaN, since neither can be rounded.
    return std::isfinite(value) ? RoundedUncertainty(value, style.separator)
                                : std::string(kNoNumber);
}

// The copied table's version of RoundedOrNone: unrounded, and an empty cell for NaN or infinity.
std::string ExactOrEmpty(double value, const PresentationStyle& style) {
    return std::isfinite(value) ? ExactText(value, style.separator) : std::string();
}

} // namespace

std::string LowRedundancyWarning(int number, double redundancy, const PresentationStyle& style) {
    return "Přímka " + std::to_string(number) + " má redundanci " +
           RoundedAt(redundancy, kRedundancyPlace, style.separator) + " (pod 0" + style.separator +
           "1): její chyba se téměř neprojeví v jejím vlastním reziduu, a tak ji test "
           "odlehlosti nenajde. Přidejte zavěšení, které polohu těžiště určí i bez ní.";
}

std::string TwoFlatLinesNote(bool withSigma) {
    // The scatter's part of the sentence holds either way; a stated σ adds where U comes from
    // after all.
    std::string text = "Dvě přímky v jedné rovině se vždy protnou, a tak z nich nelze odhadnout, "
                       "jak se rozcházejí: s0, u a U z rozptylu nejsou určeny.";
    if (withSigma)
        text += " U je určena ze zadané σ.";
    return text;
}

// Both the window's line table and the copied table end with these four captions, in the order in
// which their rows list weight, redundancy, MDB and its effect.
std::array<std::string, 4> ReliabilityCaptions(const std::string& unit) {
    return {"Váha", "Redundance", Caption("MDB", unit), Caption("Vliv MDB na c", unit)};
}

// Fits the used lines and returns the result with the full list, the marks and the numbers of the
// used lines, so later code can map a fit back to its line. Lines are numbered from 1. Failures
// leave as AnalysisError, with the line's number put right where the message names one.
AnalysedLines AnalyseUsedLines(std::vector<MeasuredLine> lines, std::vector<bool> used,
                               std::optional<double> sigma) {
    AnalysedLines out;
    // Marks that are too few are filled up with true, and surplus ones are cut off, so used[i] is
    // valid for each line below.
    used.resize(lines.size(), true);
    std::vector<MeasuredLine> subset;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (used[i]) {
            out.usedNumbers.push_back(int(i) + 1);
            subset.push_back(lines[i]);
        }
    }
    // Applies only when leaving lines out caused the shortage; a measurement of fewer than two
    // lines goes on to AnalyseLines.
    if (lines.size() >= 2 && subset.size() < 2)
        throw AnalysisError("Analýza potřebuje alespoň dvě použité přímky.");
    try {
        out.analysis = AnalyseLines(subset, sigma);
    } catch (const AnalysisError& failure) {
        // "Přímka n: ..." counts the used lines; name it by its number.
        const std::string_view message = failure.what();
        constexpr std::string_view kLine = "Přímka ";
        int n = 0;
        // size() counts UTF-8 bytes, as data() does, so the accented letters do not shift the
        // start of the digits.
        const char* digits = message.data() + kLine.size();
        const auto [end, error] = message.starts_with(kLine)
                                      ? std::from_chars(digits, message.data() + message.size(), n)
                                      : std::from_chars_result{digits, std::errc::invalid_argument};
        // Without that opening, or with a number outside the used lines, the original exception
        // goes on unchanged.
        if (error != std::errc() || n < 1 || n > int(out.usedNumbers.size()))
            throw;
        // end points just past the digits, so the rest of the message is kept word for word.
        throw AnalysisError(std::string(kLine) +
                            std::to_string(out.usedNumbers[std::size_t(n - 1)]) +
                            std::string(end, message.data() + message.size()));
    }
    // Measured over the used lines, so a distant line left out does not loosen the rounding limit
    // of the others.
    out.extent = PointExtent(subset);
    // The subset holds copies, so the full list can be moved away now.
    out.lines = std::move(lines);
    out.used = std::move(used);
    return out;
}

// The longest side of the box around all measured points, which serves as the scale for rounding.
// No lines give 0.
double PointExtent(std::span<const MeasuredLine> lines) {
    if (lines.empty())
        return 0;
    // Starting from a real point instead of zero keeps the origin out of the box.
    Eigen::Vector3d low = lines[0].a;
    Eigen::Vector3d high = lines[0].a;
    for (const MeasuredLine& line : lines) {
        low = low.cwiseMin(line.a).cwiseMin(line.b);
        high = high.cwiseMax(line.a).cwiseMax(line.b);
    }
    // Halves first, so that a range beyond the double range stays finite.
    const double half = (high / 2 - low / 2).maxCoeff();
    // Points at −1e308 and 1e308 give a half of 1e308; doubling it overflows to infinity, which
    // min brings down to the largest double. A half that is not finite gives 0, and
    // MeetWithinRounding then answers false.
    return std::isfinite(half) ? std::min(2 * half, std::numeric_limits<double>::max()) : 0;
}

// Compares the largest u with the size of the measurement, so the answer does not depend on the
// unit. An extent of 0 or a u that is not finite answers false, which keeps the usual rounding.
bool MeetWithinRounding(const AnalysedLines& a) {
    const Eigen::Vector3d& u = a.analysis.u;
    return a.extent > 0 && u.allFinite() && u.maxCoeff() <= kExactData * a.extent;
}

double CentreDistance(const Eigen::Vector3d& T, const Eigen::Vector3d& c) {
    // hypot avoids the overflow and underflow that squaring the differences could bring.
    return std::hypot(T(0) - c(0), T(1) - c(1), T(2) - c(2));
}

// Each semi-axis is k times the square root of an eigenvalue of the covariance, along its
// eigenvector. Eigenvalues 0.01, 0.04 and 0.09 with k = 3 give the lengths 0.9, 0.6 and 0.3.
std::array<SemiAxis, 3> SemiAxes(const Eigen::Matrix3d& covariance, double k) {
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(covariance);
    std::array<SemiAxis, 3> axes;
    for (int i = 0; i < 3; ++i) {
        // Eigen orders the eigenvalues ascending; longest first here.
        const int from = 2 - i;
        // An eigenvector's sign is arbitrary. Making its largest component positive shows the same
        // axis in the same way each time: (0.10; −0.99; 0.00) becomes (−0.10; 0.99; 0.00).
        Eigen::Vector3d d = eigen.eigenvectors().col(from);
        Eigen::Index largest = 0;
        d.cwiseAbs().maxCoeff(&largest);
        if (d(largest) < 0)
            d = -d;
        // Rounding can leave a flat direction with a tiny negative eigenvalue, whose root would be
        // NaN; it counts as 0.
        axes[std::size_t(i)] = {k * std::sqrt(std::max(eigen.eigenvalues()(from), 0.0)), d};
    }
    return axes;
}

// Builds the texts for the window, each with its caption and tooltip. withLineRows = false leaves
// p.lines empty and spares a long table's rows; the header, the tooltips and the warnings are made
// all the same.
AnalysisPresentation PresentAnalysis(const AnalysedLines& a, const PresentationStyle& style,
                                     bool withLineRows) {
    const LineAnalysis& an = a.analysis;
    const std::string& unit = style.unit;
    // One decision for the whole presentation, so that the centre, u, s0, the ellipsoid and the
    // distance switch to exact rounding together.
    const std::optional<int> exact = ExactPlace(a);
    AnalysisPresentation p;
    const std::string none(kNoNumber);
    // Everything in this branch rests on the scatter of the lines. Without it the same captions
    // are filled with kNoNumber, so the panel keeps its rows.
    if (an.scatterKnown) {
        p.centre = {"Těžiště MNČ c",
                    CentreText(an.centre, an.expandedU, an.kCoordinate, exact, style),
                    tip::kCentre};
        p.u = {"Nejistota u", exact ? ExactUVector(an.u, *exact, style) : UVector(an.u, style),
               tip::kU};
        p.s0 = {Caption("s0", unit),
                exact ? RoundedAtMost(an.s0, *exact, style.separator)
                      : RoundedUncertainty(an.s0, style.separator),
                tip::kS0};
        // k is a factor without a unit and keeps its three digits even on exact data.
        p.kCoordinate = {"k (souřadnice, 95 %)", KText(an.kCoordinate, style), tip::kK};
        // Where the lines meet within rounding the axes' directions are noise.
        p.ellipsoid = {"Společný 95% elipsoid",
                       exact ? "k = " + KText(an.k95, style) + "; poloosy " +
                                   WithUnit(RoundedAtMost(SemiAxes(an.covariance, an.k95)[0].length,
                                                          *exact, style.separator),
                                            unit)
                             : EllipsoidText(an.covariance, an.k95, style),
                       tip::kEllipsoid};
    } else {
        // Two flat lines: U only from a stated sigma.
        p.centre = {"Těžiště MNČ c",
                    an.fromSigma ? CentreText(an.centre, an.fromSigma->expandedU,
                                              an.fromSigma->kCoordinate, exact, style)
                                 : CentreText(an.centre, Eigen::Vector3d::Constant(kNoValue),
                                              kNoValue, exact, style),
                    tip::kCentre};
        p.u = {"Nejistota u", none, tip::kU};
        p.s0 = {Caption("s0", unit), none, tip::kS0};
        p.kCoordinate = {"k (souřadnice, 95 %)", none, tip::kK};
        p.ellipsoid = {"Společný 95% elipsoid", none, tip::kEllipsoid};
    }
    // From here on the values depend on the geometry and the number of lines, so they are shown
    // even when the scatter is unknown.
    p.dof = {"Stupně volnosti ν", std::to_string(an.dof), tip::kDof};
    p.condition = {"Číslo podmíněnosti",
                   RoundedSignificant(an.condition, kKDigits, style.separator), tip::kCondition};
    p.minAngle = {"Nejmenší úhel přímek", AngleText(an.minAngleDeg, style.separator),
                  tip::kMinAngle};
    // The distance is compared with the centre's coordinates, so it takes the finest place among
    // their three U: places −1, −2 and −1 give −2. If no U yields a place, kNoPlace stays.
    int finest = kNoPlace;
    for (int j = 0; j < 3; ++j)
        finest = std::min(finest, UncertaintyPlace(an.expandedU(j)));
    const LengthText distance{exact, finest, style.separator};
    // T is optional: without a centre from the measurement window there is nothing to compare, and
    // kNoNumber is shown.
    p.distance = {Caption("Vzdálenost |T − c|", unit),
                  a.T ? distance(CentreDistance(*a.T, an.centre)) : std::string(kNoNumber),
                  tip::kDistance};
    // The σ rows start with empty texts and are filled below only when σ was stated.
    // ReportAnalysisTexts takes an empty σ text as the sign to leave the block out.
    p.sigma = {Caption("σ", unit), "", ""};
    p.sigmaU = {"Rozšířená nejistota U z σ", "", tip::kSigmaU};
    p.sigmaEllipsoid = {"Společný 95% elipsoid z σ", "", tip::kSigmaEllipsoid};
    p.varianceTest = {"Test rozptylu", "", tip::kVarianceTest};
    if (an.fromSigma) {
        const SigmaUncertainty& s = *an.fromSigma;
        p.sigma.text = RoundedAt(s.sigma, kNoPlace, style.separator);
        p.sigmaU.text =
            UVector(s.expandedU, style) + " (k = " + KText(s.kCoordinate, style) + "; 95 %)";
        p.sigmaEllipsoid.text = EllipsoidText(s.covariance, s.k95, style);
        // The test can be missing even with σ stated; its row then stays empty while the other
        // three are filled.
        if (s.varianceTest)
            p.varianceTest.text = VarianceSentence(*s.varianceTest, style);
    }
    // Seven captions, the number kTestColumns in ReportAnalysisTexts counts on; the four of
    // reliability follow.
    p.lineHeader = {"Přímka",
                    "Použita",
                    Caption("Reziduum", unit),
                    Caption("Posun c bez přímky", unit),
                    "Testová statistika",
                    "P",
                    "Odlehlá"};
    for (const std::string& caption : ReliabilityCaptions(unit))
        p.lineHeader.push_back(caption);
    // Eleven tooltips for the eleven columns, matched by position: a column added to the header
    // needs its tooltip at the same place.
    p.lineTooltips = {tip::kLine,       tip::kUsed, tip::kResidual, tip::kShift,
                      tip::kStatistic,  tip::kP,    tip::kOutlier,  tip::kWeight,
                      tip::kRedundancy, tip::kMdb,  tip::kMdbEffect};
    if (withLineRows)
        ForEachLineRow(a, style, [&p](const LineTexts& row) { p.lines.push_back(row); });
    // Comes before the warnings, which quote this text.
    p.leftOut = LeftOutText(a);
    p.warnings = Warnings(a, p.leftOut, style);
    return p;
}

// Hands the rows over one at a time, so a caller can fill a long table without holding all of
// them. The row passed to take is reused for the next line: a callback that keeps it must copy it,
// as PresentAnalysis does with push_back.
void ForEachLineRow(const AnalysedLines& a, const PresentationStyle& style,
                    const std::function<void(const LineTexts&)>& take) {
    const LineAnalysis& an = a.analysis;
    // Residuals and shifts share the place of s0, so the numbers in a column can be compared digit
    // by digit.
    const LengthText length{ExactPlace(a), UncertaintyPlace(an.s0), style.separator};
    const std::string none(kNoNumber);
    // Counts the used lines. With fewer than four the outlier column shows kNoNumber, because "ne"
    // would claim a test that was not made.
    const bool tested = an.lines.size() >= kFewestTested;
    std::size_t fit = 0;
    LineTexts row;
    for (std::size_t i = 0; i < LineCount(a); ++i) {
        // Clears what the line before left behind, above all mark, which is set for outliers
        // alone.
        row = LineTexts{};
        row.number = int(i) + 1;
        row.used = Used(a, i);
        row.usedText = row.used ? "ano" : "ne";
        // A line left out has no fit. Its distance from the centre of the others can still be
        // computed, the remaining columns cannot, and fit must not advance.
        if (!row.used) {
            row.residual = length(LineDistance(a.lines[i], an.centre));
            row.shift = row.statistic = row.p = row.outlier = none;
            row.weight = row.redundancy = row.mdb = row.mdbEffect = none;
            take(row);
            continue;
        }
        const LineFit& f = an.lines[fit++];
        row.residual = length(f.residual);
        // No shift exists when the fit could not be repeated without this line.
        row.shift = f.looShift ? length(*f.looShift) : none;
        row.statistic = f.outlierStatistic
                            ? RoundedSignificant(*f.outlierStatistic, kKDigits, style.separator)
                            : none;
        row.p = f.outlierP ? ProbabilityText(*f.outlierP, style.separator) : none;
        row.outlier = !tested ? none : f.outlier ? "ano" : "ne";
        // The mark repeats the P beside the word where there is one; an outlier against lines that
        // meet exactly gets the word alone.
        if (f.outlier)
            row.mark = f.outlierP
                           ? "odlehlá (" + PValueText(*f.outlierP, style.separator, "P") + ")"
                           : "odlehlá";
        row.weight = RoundedSignificant(f.weight, kWeightDigits, style.separator);
        row.redundancy = RoundedAt(f.redundancy, kRedundancyPlace, style.separator);
        // On exact data the MDB is rounding noise, read as the lengths are.
        row.mdb =
            length.exact && std::isfinite(f.mdb) ? length(f.mdb) : RoundedOrNone(f.mdb, style);
        row.mdbEffect = length.exact && std::isfinite(f.mdbEffect)
                            ? length(f.mdbEffect)
                            : RoundedOrNone(f.mdbEffect, style);
        take(row);
    }
}

// Three blocks: vectors with a component per cell, single values, and one row per line. Values go
// through ExactText without rounding to the uncertainty, so calculations with the pasted numbers
// lose nothing to the display.
TextTable CopyTable(const AnalysedLines& a, const PresentationStyle& style) {
    const LineAnalysis& an = a.analysis;
    const std::string& unit = style.unit;
    const std::string& sep = style.separator;
    TextTable t;
    t.emplace_back(kVectorHeader.begin(), kVectorHeader.end());
    t.push_back(Cells("Těžiště MNČ", an.centre, unit, style));
    // Two flat lines leave the cells of the scatter empty.
    const auto scatter = [&](std::vector<std::string> row) {
        // Blanks the cells between the name and the unit, whatever their number: "s0", "0,12",
        // "mm" becomes "s0", "", "mm". The row itself stays, so the table keeps its shape.
        if (!an.scatterKnown)
            std::fill(row.begin() + 1, row.end() - 1, std::string());
        t.push_back(std::move(row));
    };
    scatter(Cells("Nejistota u", an.u, unit, style));
    scatter(Cells("Rozšířená nejistota U", an.expandedU, unit, style));
    int axisNumber = 0;
    // The semi-axis is written as a vector: length 0.6 along (0; 1; 0) fills the cells with 0, 0.6
    // and 0.
    for (const SemiAxis& axis : SemiAxes(an.covariance, an.k95))
        scatter(Cells("Poloosa " + std::to_string(++axisNumber) + " elipsoidu 95 %",
                      axis.length * axis.direction, unit, style));
    // These rows exist only with a stated σ, so the rows after them have no fixed number.
    if (an.fromSigma) {
        t.push_back(Cells("Nejistota u z σ", an.fromSigma->u, unit, style));
        t.push_back(Cells("Rozšířená nejistota U z σ", an.fromSigma->expandedU, unit, style));
    }
    t.emplace_back(kValueHeader.begin(), kValueHeader.end());
    scatter(Cells("s0", ExactText(an.s0, sep), unit));
    t.push_back(Cells("Stupně volnosti", std::to_string(an.dof), ""));
    scatter(Cells("k (95 %)", ExactText(an.k95, sep), ""));
    scatter(Cells("k (souřadnice)", ExactText(an.kCoordinate, sep), ""));
    t.push_back(Cells("Číslo podmíněnosti", ExactText(an.condition, sep), ""));
    t.push_back(Cells("Nejmenší úhel přímek [°]", ExactText(an.minAngleDeg, sep), "°"));
    // The row remains without T, with its value cell empty.
    t.push_back(Cells("Vzdálenost T od MNČ",
                      a.T ? ExactText(CentreDistance(*a.T, an.centre), sep) : std::string(), unit));
    if (an.fromSigma) {
        const SigmaUncertainty& s = *an.fromSigma;
        t.push_back(Cells("σ", ExactText(s.sigma, sep), unit));
        t.push_back(Cells("k (95 %) z σ", ExactText(s.k95, sep), ""));
        t.push_back(Cells("k (souřadnice) z σ", ExactText(s.kCoordinate, sep), ""));
        if (s.varianceTest) {
            t.push_back(Cells("Test rozptylu X²", ExactText(s.varianceTest->statistic, sep), ""));
            t.push_back(Cells("Test rozptylu P", ExactText(s.varianceTest->p, sep), ""));
            t.push_back(Cells("Rozptyl odpovídá σ", s.varianceTest->consistent ? "ano" : "ne", ""));
        }
    }
    // An empty row becomes a blank line that sets the line table apart.
    t.emplace_back();
    t.push_back({"Přímka", "Použita", Caption("Reziduum", unit),
                 Caption("Posun c bez přímky", unit), "Testová statistika", "P", "Odlehlá"});
    for (const std::string& caption : ReliabilityCaptions(unit))
        t.back().push_back(caption);
    std::size_t fit = 0;
    for (std::size_t i = 0; i < LineCount(a); ++i) {
        const std::string number = std::to_string(i + 1);
        if (!Used(a, i)) {
            // A line whose two points coincide has a NaN distance, which is written as an empty
            // cell.
            const double distance = LineDistance(a.lines[i], an.centre);
            t.push_back({number, "ne", std::isfinite(distance) ? ExactText(distance, sep) : "", "",
                         "", "", "", "", "", "", ""});
            continue;
        }
        // Reached by used lines only, which keeps fit in step with the fits.
        const LineFit& f = an.lines[fit++];
        t.push_back({number, "ano", ExactText(f.residual, sep), Optional(f.looShift, style),
                     Optional(f.outlierStatistic, style), Optional(f.outlierP, style),
                     f.outlier ? "ano" : "ne", ExactText(f.weight, sep),
                     ExactOrEmpty(f.redundancy, style), ExactOrEmpty(f.mdb, style),
                     ExactOrEmpty(f.mdbEffect, style)});
    }
    return t;
}

// Cells are joined as they stand, without quoting, so they must hold no tab or line break. Each
// row ends with a line break, the last one too.
std::string TabSeparated(const TextTable& table) {
    std::string text;
    for (const std::vector<std::string>& row : table) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += '\t';
            text += row[c];
        }
        text += '\n';
    }
    return text;
}

// Works from finished texts alone, so the report repeats the window's rounding digit for digit.
// The wide line table is split in two, tests and reliability.
ReportAnalysis ReportAnalysisTexts(const AnalysisPresentation& p) {
    // Splits a text at its line breaks into rows with the caption on the first: the centre's three
    // coordinates become three rows, the lower two with an empty caption.
    const auto rows = [](TextTable& table, const ShownValue& v) {
        std::size_t from = 0;
        // from moves past each break; while it is still 0 the row is the first. A text without a
        // break skips the loop and becomes one row.
        for (std::size_t at; (at = v.text.find('\n', from)) != std::string::npos; from = at + 1)
            table.push_back({from == 0 ? v.caption : "", v.text.substr(from, at - from)});
        table.push_back({from == 0 ? v.caption : "", v.text.substr(from)});
    };
    ReportAnalysis r;
    for (const ShownValue* v : {&p.centre, &p.u, &p.s0, &p.dof, &p.kCoordinate, &p.ellipsoid,
                                &p.condition, &p.minAngle, &p.distance})
        rows(r.result, *v);
    // The row has its own caption, so only the numbers after ": " are taken: "Vynechaná přímka: 3"
    // gives "3".
    if (!p.leftOut.empty())
        r.result.push_back({"Vynechané přímky", p.leftOut.substr(p.leftOut.find(": ") + 2)});

    // The columns of the test table, from the line's number to the outlier mark; those after them
    // belong to reliability.
    constexpr std::size_t kTestColumns = 7;
    // min keeps the range inside a header that has fewer columns.
    r.lineHeader.assign(p.lineHeader.begin(),
                        p.lineHeader.begin() + long(std::min(kTestColumns, p.lineHeader.size())));
    if (p.lineHeader.size() > kTestColumns) {
        // The line's caption is repeated, so the second table can be read by itself.
        r.reliabilityHeader = {p.lineHeader[0]};
        r.reliabilityHeader.insert(r.reliabilityHeader.end(),
                                   p.lineHeader.begin() + long(kTestColumns), p.lineHeader.end());
    }
    // A presentation made without line rows gives two tables with headers and no rows.
    for (const LineTexts& line : p.lines) {
        const std::string number = std::to_string(line.number);
        r.lineRows.push_back({number, line.usedText, line.residual, line.shift, line.statistic,
                              line.p, line.outlier});
        r.reliabilityRows.push_back(
            {number, line.weight, line.redundancy, line.mdb, line.mdbEffect});
    }

    // No σ, no block. With σ stated, a test that was not made is skipped instead of leaving an
    // empty row.
    if (!p.sigma.text.empty())
        for (const ShownValue* v : {&p.sigma, &p.sigmaU, &p.sigmaEllipsoid, &p.varianceTest})
            if (!v->text.empty())
                rows(r.sigma, *v);
    r.warnings = p.warnings;
    return r;
}

} // namespace cogcalc
