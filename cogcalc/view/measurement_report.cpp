/*
 * Builds the measurement report as a document of titled sections, without laying it out or writing
 * it anywhere. BuildMeasurementReport fixes the order: description, coordinates, stored results,
 * analysis, figures; the helpers each return finished sections, which it moves into the document.
 * The results come from the snapshot as text, while the analysis is presented anew with the unit
 * and separator of the context.
 */
#include "cogcalc/view/measurement_report.h"

#include "cogcalc/core/coordinate_writer.h"

#include <cstdio>

#ifndef MECHCALC_VERSION
// Used when the build defines no version. A definition from outside must be a string, quotes
// included, since it is appended to text.
#define MECHCALC_VERSION "0"
#endif

namespace cogcalc {
namespace {

// Shown for an empty field, so that its row stays in the report with a visible mark.
constexpr std::string_view kNothingTyped = "–";
constexpr double kIsometricAspect = 0.6;

std::string OrDash(const std::string& text) {
    return text.empty() ? std::string(kNothingTyped) : text;
}

// Gives "x [mm]" for the name x and the unit mm.
std::string WithUnit(std::string_view name, std::string_view unit) {
    return std::string(name) + " [" + std::string(unit) + "]";
}

ReportSection Description(const ReportContext& context) {
    const MeasurementDescription& d = context.description;
    ReportTable table;
    table.rows = {{"Objekt", OrDash(d.object)},
                  {"Číslo zakázky", OrDash(d.order)},
                  {"Měřil", OrDash(d.measuredBy)},
                  {"Přístroj", OrDash(d.instrument)},
                  {"Teplota [°C]", OrDash(d.temperature)},
                  {"Poznámka", OrDash(d.note)},
                  {"Datum a čas", ReportTime(context.madeAt)}};
    // Without a file name the row is left out altogether, unlike the typed fields above, which
    // keep their row with a dash.
    if (!context.sourceFile.empty())
        table.rows.push_back({"Soubor souřadnic", context.sourceFile});
    table.rows.push_back({"Jednotka", context.unit});
    table.rows.push_back({"Program", ProgramNameAndVersion()});
    return {"Popis měření", {table}};
}

ReportSection Coordinates(const MeasurementSnapshot& snapshot, const ReportContext& context) {
    ReportTable table;
    table.header = {"Zavěšení", "Bod", WithUnit("x", context.unit), WithUnit("y", context.unit),
                    WithUnit("z", context.unit)};
    // The suspension number runs through the table while the point number restarts for each line:
    // two suspensions give the rows 1 1, 1 2, 2 1, 2 2.
    int number = 0;
    for (const SuspensionLine& line : snapshot.Lines()) {
        ++number;
        int point = 0;
        for (const Point* p : {&line.A, &line.B})
            table.rows.push_back({std::to_string(number), std::to_string(++point),
                                  CoordinateText(p->x.value(), context.separator),
                                  CoordinateText(p->y.value(), context.separator),
                                  CoordinateText(p->z.value(), context.separator)});
    }
    return {"Souřadnice měření", {table}};
}

// Copies the texts held by the snapshot without recomputing them, so they do not follow the unit
// or separator of the context.
std::vector<ReportSection> ResultTextSections(const MeasurementSnapshot& snapshot) {
    const ResultTexts& texts = snapshot.texts;
    return {{"Těžiště", {ReportParagraph{texts.centre}}},
            {"Dílčí výsledky", {ReportParagraph{texts.partialCentres}}},
            {"Odchylky dílčích bodů od těžiště", {ReportParagraph{texts.partialDeviations}}},
            {"Odchylky přímek zavěšení od těžiště", {ReportParagraph{texts.lineDeviations}}}};
}

std::vector<ReportSection> AnalysisSections(const AnalysedLines* analysed, std::string_view failure,
                                            const ReportContext& context) {
    const std::string heading = "Analýza metodou nejmenších čtverců (MNČ)";
    // Without an analysis the heading remains and the reason stands in a box under it; the other
    // analysis sections are omitted. The failure text is read only in this case.
    if (!analysed)
        return {{heading, {ReportBox{{std::string(failure)}}}}};
    const ReportAnalysis r =
        ReportAnalysisTexts(PresentAnalysis(*analysed, {context.unit, context.separator}));
    std::vector<ReportSection> sections = {{heading, {ReportTable{{}, r.result}}},
                                           {"Přímky zavěšení",
                                            {ReportTable{r.lineHeader, r.lineRows},
                                             ReportTable{r.reliabilityHeader, r.reliabilityRows}}}};
    // Present only if there are σ rows; the warnings section after it is added without such a
    // test.
    if (!r.sigma.empty())
        sections.push_back({"Nejistota z udané σ", {ReportTable{{}, r.sigma}}});
    sections.push_back({"Upozornění", {ReportBox{r.warnings}}});
    return sections;
}

// The isometric view large, with the legend, and the three plans under it.
ReportSection Figures() {
    // The figures are referred to by number only, not drawn here. Captions pair with figures by
    // position, so reordering one list means reordering the other.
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
    // tm counts months from 0 and years from 1900: day 20, month 11, year 126 prints as "20. 12.
    // 2026". Only the time is padded with zeros.
    std::snprintf(text, sizeof text, "%d. %d. %d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// A null analysed is allowed and means that failure tells why; the snapshot is needed in either
// case.
ReportDocument BuildMeasurementReport(const MeasurementSnapshot& snapshot,
                                      const AnalysedLines* analysed, std::string_view failure,
                                      const ReportContext& context) {
    ReportDocument report;
    report.title = kReportTitle;
    // The object is appended only if it was typed, so the footer never ends in a bare dash.
    report.footer = context.description.object.empty()
                        ? std::string(kReportTitle)
                        : std::string(kReportTitle) + " – " + context.description.object;
    report.sections.push_back(Description(context));
    report.sections.push_back(Coordinates(snapshot, context));
    for (ReportSection& section : ResultTextSections(snapshot))
        report.sections.push_back(std::move(section));
    for (ReportSection& section : AnalysisSections(analysed, failure, context))
        report.sections.push_back(std::move(section));
    report.sections.push_back(Figures());
    return report;
}

} // namespace cogcalc
