#include "cogcalc/view/measurement_report.h"

#include "cogcalc/core/coordinate_writer.h"

#include <cstdio>

namespace cogcalc {
namespace {

std::string MadeAt(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "Datum a čas: %d. %d. %d %02d:%02d:%02d", t.tm_mday,
                  t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace

MeasurementReport BuildMeasurementReport(const MeasurementSnapshot& snapshot,
                                         const AnalysedLines* analysed, std::string_view failure,
                                         const std::tm& madeAt, const PresentationStyle& style) {
    const std::string_view separator = style.separator;
    MeasurementReport report;
    report.title = kReportTitle;
    report.madeAt = MadeAt(madeAt);

    const auto axis = [&style](const char* name) {
        return style.unit.empty() ? std::string(name) : std::string(name) + " [" + style.unit + "]";
    };
    report.coordinates.push_back({"Zavěšení", "Bod", axis("x"), axis("y"), axis("z")});
    int number = 0;
    for (const SuspensionLine& line : snapshot.Lines()) {
        ++number;
        int point = 0;
        for (const Point* p : {&line.A, &line.B})
            report.coordinates.push_back({std::to_string(number), std::to_string(++point),
                                          CoordinateText(p->x.value(), separator),
                                          CoordinateText(p->y.value(), separator),
                                          CoordinateText(p->z.value(), separator)});
    }

    const ResultTexts& texts = snapshot.texts;
    report.results = {{"Těžiště", texts.centre},
                      {"Dílčí výsledky:", texts.partialCentres},
                      {"Odchylky dílčích bodů od těžiště", texts.partialDeviations},
                      {"Odchylky přímek zavěšení od těžiště", texts.lineDeviations}};

    report.analysisHeading = "Analýza metodou nejmenších čtverců (MNČ)";
    if (analysed)
        report.analysis = ReportAnalysisTexts(PresentAnalysis(*analysed, style));
    else
        report.analysisFailure = failure;
    return report;
}

} // namespace cogcalc
