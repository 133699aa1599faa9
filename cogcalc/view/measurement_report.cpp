#include "cogcalc/view/measurement_report.h"

#include "cogcalc/core/centre_of_gravity.h"
#include "cogcalc/core/coordinate_writer.h"
#include "cogcalc/view/reading_numbers.h"

#include <algorithm>
#include <cstdio>

#ifndef MECHCALC_VERSION
#define MECHCALC_VERSION "0"
#endif

namespace cogcalc {
namespace {

constexpr std::string_view kNothingTyped = "–";
constexpr double kIsometricAspect = 0.6;
constexpr std::size_t kTwoLines = 2;
// Without an uncertainty the window's results keep the thousandths of its labels.
constexpr int kThousandths = -3;
const std::string kAnalysisHeading = "Analýza metodou nejmenších čtverců (MNČ)";

std::string OrDash(const std::string& text) {
    return text.empty() ? std::string(kNothingTyped) : text;
}

std::string WithUnit(std::string_view name, std::string_view unit) {
    return unit.empty() ? std::string(name) : std::string(name) + " [" + std::string(unit) + "]";
}

std::string Joined(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

// A value of several lines as rows of a name and a value, the name on the first.
void AddRows(TextTable& table, const ShownValue& v) {
    std::size_t from = 0;
    for (std::size_t at; (at = v.text.find('\n', from)) != std::string::npos; from = at + 1)
        table.push_back({from == 0 ? v.caption : "", v.text.substr(from, at - from)});
    table.push_back({from == 0 ? v.caption : "", v.text.substr(from)});
}

ReportSection Result(const AnalysedLines* analysed, std::string_view failure,
                     const PresentationStyle& style) {
    const std::string heading(kResultHeading);
    if (!analysed)
        return {heading, {ReportBox{{std::string(failure)}}}};
    const AnalysisPresentation p = PresentAnalysis(*analysed, style, false);
    TextTable rows;
    AddRows(rows, p.centre);
    AddRows(rows, p.ellipsoid);
    std::string lines = Joined(analysed->usedNumbers);
    if (!p.leftOut.empty()) {
        std::string left = p.leftOut;
        left[0] = char(left[0] - 'V' + 'v'); // "vynechaná přímka: 3"
        lines += " (" + left + ")";
    }
    rows.push_back({"Přímky v analýze", lines});
    return {heading, {ReportTable{{}, rows}}};
}

ReportSection Description(const ReportContext& context) {
    const MeasurementDescription& d = context.description;
    ReportTable table;
    table.rows = {{"Objekt", OrDash(d.object)},
                  {"Číslo zakázky", OrDash(d.order)},
                  {"Zákazník", OrDash(d.customer)},
                  {"Číslo protokolu", OrDash(d.reportNumber)},
                  {"Datum měření", OrDash(d.measuredOn)},
                  {"Měřil", OrDash(d.measuredBy)},
                  {"Přístroj", OrDash(d.instrument)},
                  {"Souřadnicový systém", OrDash(d.frame)},
                  {"Teplota [°C]", OrDash(d.temperature)},
                  {"Poznámka", OrDash(d.note)},
                  {"Protokol vytvořen", ReportTime(context.madeAt)}};
    if (!context.sourceFile.empty())
        table.rows.push_back({"Soubor souřadnic", context.sourceFile});
    table.rows.push_back({"Jednotka", context.unit});
    table.rows.push_back({"Program", ProgramNameAndVersion()});
    return {"Popis měření", {table}};
}

// A field as typed, without the blanks around it; the stored value's
// shortest text where the typed fields are not known.
std::string Typed(const ReportContext& context, int field, double value) {
    if (!context.typed)
        return CoordinateText(value, context.separator);
    const std::string& text = (*context.typed)[std::size_t(field)];
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

ReportSection Coordinates(const MeasurementSnapshot& snapshot, const ReportContext& context) {
    ReportTable table;
    table.header = {"Zavěšení", "Bod", WithUnit("x", context.unit), WithUnit("y", context.unit),
                    WithUnit("z", context.unit)};
    int number = 0;
    int field = 0;
    for (const SuspensionLine& line : snapshot.Lines()) {
        ++number;
        int point = 0;
        for (const Point* p : {&line.A, &line.B}) {
            std::vector<std::string> row = {std::to_string(number), std::to_string(++point)};
            for (const common::Double* v : {&p->x, &p->y, &p->z})
                row.push_back(Typed(context, field++, v->value()));
            table.rows.push_back(std::move(row));
        }
    }
    return {"Souřadnice měření", {table}};
}

std::vector<ReportSection> AnalysisSections(const AnalysedLines* analysed,
                                            const PresentationStyle& style) {
    if (!analysed) // the result says why
        return {};
    const AnalysisPresentation p = PresentAnalysis(*analysed, style);
    const ReportAnalysis r = ReportAnalysisTexts(p);
    TextTable numbers; // c and the ellipsoid lead the report
    for (const ShownValue* v :
         {&p.u, &p.s0, &p.dof, &p.kCoordinate, &p.condition, &p.minAngle, &p.distance})
        AddRows(numbers, *v);
    std::vector<ReportSection> sections = {{kAnalysisHeading, {ReportTable{{}, numbers}}},
                                           {"Přímky zavěšení",
                                            {ReportTable{r.lineHeader, r.lineRows},
                                             ReportTable{r.reliabilityHeader, r.reliabilityRows}}}};
    if (!r.sigma.empty())
        sections.push_back({"Nejistota z udané σ", {ReportTable{{}, r.sigma}}});
    std::vector<std::string> warnings = r.warnings;
    if (analysed->usedNumbers.size() == kTwoLines ||
        (analysed->usedNumbers.empty() && analysed->analysis.lines.size() == kTwoLines)) {
        if (warnings == std::vector<std::string>{std::string(kNoWarnings)})
            warnings.clear();
        warnings.insert(warnings.begin(), std::string(kTwoLinesNote));
    }
    sections.push_back({"Upozornění", {ReportBox{warnings}}});
    return sections;
}

// The decimal place the analysis's U warrants: that of its finest
// coordinate; thousandths without a U.
int WindowPlace(const AnalysedLines* analysed) {
    int finest = kNoPlace;
    if (analysed)
        for (int j = 0; j < 3; ++j)
            finest = std::min(finest, UncertaintyPlace(analysed->analysis.expandedU(j)));
    return finest == kNoPlace ? kThousandths : finest;
}

// T and the partial centres of the measurement window, its deviations and
// line distances: the numbers of its four texts, in words of the report.
ReportSection WindowResult(const MeasurementSnapshot& snapshot, const AnalysedLines* analysed,
                           const ReportContext& context) {
    const int place = WindowPlace(analysed);
    bool exact = false;
    int exactPlace = 0;
    if (const std::optional<int> e = analysed ? ExactPlace(*analysed) : std::nullopt) {
        exact = true;
        exactPlace = *e;
    }
    const std::string& sep = context.separator;
    const std::string& unit = context.unit;
    // On exact data U is rounding noise: 10 significant digits at most.
    auto roundedValue = [&](double v) {
        return exact ? RoundedAtMost(v, std::max(exactPlace, LeadingPlace(v) - 9), sep)
                     : RoundedAt(v, place, sep);
    };
    auto rounded = [&](const common::Double& v) { return roundedValue(v.value()); };
    std::vector<ReportBlock> blocks;
    if (analysed && !analysed->usedNumbers.empty() &&
        analysed->usedNumbers.size() < std::size_t(snapshot.count))
        blocks.emplace_back(ReportParagraph{
            "T okna měření je průměr dílčích těžišť všech přímek, i těch, které analýza "
            "vynechala; výsledkem protokolu je těžiště MNČ c výše."});
    ReportTable centres;
    centres.header = {"Bod", WithUnit("x", unit), WithUnit("y", unit), WithUnit("z", unit)};
    const Point& T = snapshot.T;
    centres.rows.push_back({"Těžiště T", rounded(T.x), rounded(T.y), rounded(T.z)});
    const auto pairs = snapshot.Pairs();
    const auto solutions = snapshot.Solutions();
    auto pairName = [&](std::size_t n) {
        return std::to_string(pairs[n].i) + ":" + std::to_string(pairs[n].j);
    };
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        const Point& M = solutions[n].M;
        centres.rows.push_back(
            {"Dílčí těžiště " + pairName(n), rounded(M.x), rounded(M.y), rounded(M.z)});
    }
    blocks.emplace_back(centres);
    ReportTable deviations;
    for (std::size_t n = 0; n < pairs.size(); ++n)
        deviations.rows.push_back({WithUnit("Odchylka těžiště " + pairName(n), unit),
                                   rounded(Deviation(solutions[n].M, T))});
    double sum = 0;
    int k = 0;
    for (const SuspensionLine& line : snapshot.Lines()) {
        const common::Double distance = LineDistance(line, T);
        sum += distance.value();
        deviations.rows.push_back(
            {WithUnit("Odchylka přímky " + std::to_string(++k), unit), rounded(distance)});
    }
    if (k > 0)
        deviations.rows.push_back(
            {WithUnit("Průměr odchylek přímek", unit), roundedValue(sum / k)});
    blocks.emplace_back(deviations);
    return {std::string(kWindowResultHeading), std::move(blocks)};
}

// The isometric view large, with the legend, and the three plans under it.
ReportSection Figures() {
    return {"Obrázky měření",
            {ReportFigureRow{{int(ReportFigure::Isometric)}, {"Izometricky"}, kIsometricAspect},
             ReportFigureRow{
                 {int(ReportFigure::Front), int(ReportFigure::Top), int(ReportFigure::Side)},
                 {"Zepředu (x–z)", "Shora (x–y)", "Zboku (y–z)"}}}};
}

} // namespace

std::string ProgramNameAndVersion() {
    return std::string("cogcalc ") + MECHCALC_VERSION;
}

std::string ReportTime(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d. %d. %d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string ReportDate(const std::tm& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%d. %d. %d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return text;
}

ReportDocument BuildMeasurementReport(const MeasurementSnapshot& snapshot,
                                      const AnalysedLines* analysed, std::string_view failure,
                                      const ReportContext& context) {
    const PresentationStyle style{context.unit, context.separator};
    ReportDocument report;
    report.title = kReportTitle;
    report.footer = context.description.object.empty()
                        ? std::string(kReportTitle)
                        : std::string(kReportTitle) + " – " + context.description.object;
    report.sections.push_back(Result(analysed, failure, style));
    report.sections.push_back(Description(context));
    report.sections.push_back(Coordinates(snapshot, context));
    for (ReportSection& section : AnalysisSections(analysed, style))
        report.sections.push_back(std::move(section));
    report.sections.push_back(WindowResult(snapshot, analysed, context));
    report.sections.push_back(Figures());
    return report;
}

} // namespace cogcalc
