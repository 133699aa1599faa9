#include "cogcalc/view/measurement_report.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/view/analysis_scene.h"
#include "tests/cogcalc/core/solver_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cogcalc {
namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

MeasurementSnapshot TwoSuspensions(std::string_view separator) {
    testing::RecordingView view;
    return ComputeCentreOfGravity(
        testing::Fields({"0,5", "0", "0", "0,5", "0", "1", "0", "4", "-1E-7", "1", "4", "-1E-7"}),
        2, separator, view);
}

ReportContext Context() {
    ReportContext context;
    context.description = {"Rám 3", "Z-2026-117", "J. Nováková", "Leica AT960", "21,5", ""};
    context.madeAt = At(2026, 3, 7, 9, 5, 2);
    context.unit = "cm";
    context.separator = ",";
    return context;
}

const ReportSection* Section(const ReportDocument& document, std::string_view heading) {
    for (const ReportSection& section : document.sections)
        if (section.heading == heading)
            return &section;
    return nullptr;
}

std::vector<std::string> Headings(const ReportDocument& document) {
    std::vector<std::string> headings;
    for (const ReportSection& section : document.sections)
        headings.push_back(section.heading);
    return headings;
}

TEST(MeasurementReport, DescriptionNamesWhoWhatWithWhatWhenInWhichUnitAndTheProgram) {
    struct Case {
        const char* name;
        std::string sourceFile;
    };
    const Case cases[] = {{"typed in", ""}, {"from a file", "/data/vstup.dat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportContext context = Context();
        context.sourceFile = c.sourceFile;
        const ReportDocument report =
            BuildMeasurementReport(TwoSuspensions(","), nullptr, "", context);
        EXPECT_EQ(report.title, "Protokol měření polohy těžiště");
        EXPECT_EQ(report.footer, "Protokol měření polohy těžiště – Rám 3");
        const ReportSection* description = Section(report, "Popis měření");
        ASSERT_NE(description, nullptr);
        std::vector<std::vector<std::string>> rows = {{"Objekt", "Rám 3"},
                                                      {"Číslo zakázky", "Z-2026-117"},
                                                      {"Měřil", "J. Nováková"},
                                                      {"Přístroj", "Leica AT960"},
                                                      {"Teplota [°C]", "21,5"},
                                                      {"Poznámka", "–"},
                                                      {"Datum a čas", "7. 3. 2026 09:05:02"}};
        if (!c.sourceFile.empty())
            rows.push_back({"Soubor souřadnic", c.sourceFile});
        rows.push_back({"Jednotka", "cm"});
        rows.push_back({"Program", "cogcalc " MECHCALC_VERSION});
        EXPECT_EQ(std::get<ReportTable>(description->blocks.at(0)).rows, rows);
    }
}

TEST(MeasurementReport, SectionsComeInTheOrderOfTheReportAndTheCoordinatesCarryTheUnit) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    const ReportDocument report = BuildMeasurementReport(snapshot, &analysed, "", Context());
    const std::vector<std::string> headings = Headings(report);
    const std::vector<std::string> leading = {"Popis měření",
                                              "Souřadnice měření",
                                              "Těžiště",
                                              "Dílčí výsledky",
                                              "Odchylky dílčích bodů od těžiště",
                                              "Odchylky přímek zavěšení od těžiště"};
    ASSERT_GE(headings.size(), leading.size() + 2);
    EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.begin() + 6), leading);
    EXPECT_EQ(headings.back(), "Obrázky měření");
    EXPECT_EQ(headings[headings.size() - 2], "Upozornění");

    const ReportTable& coordinates =
        std::get<ReportTable>(Section(report, "Souřadnice měření")->blocks.at(0));
    EXPECT_EQ(coordinates.header,
              (std::vector<std::string>{"Zavěšení", "Bod", "x [cm]", "y [cm]", "z [cm]"}));
    const std::vector<std::vector<std::string>> rows = {{"1", "1", "0,5", "0", "0"},
                                                        {"1", "2", "0,5", "0", "1"},
                                                        {"2", "1", "0", "4", "-1E-7"},
                                                        {"2", "2", "1", "4", "-1E-7"}};
    EXPECT_EQ(coordinates.rows, rows);
    EXPECT_EQ(std::get<ReportParagraph>(Section(report, "Těžiště")->blocks.at(0)).text,
              snapshot.texts.centre);
    EXPECT_EQ(std::get<ReportParagraph>(
                  Section(report, "Odchylky přímek zavěšení od těžiště")->blocks.at(0))
                  .text,
              snapshot.texts.lineDeviations);

    // Isometric over the whole width, then front, top and side in a row.
    const ReportSection* figures = Section(report, "Obrázky měření");
    ASSERT_EQ(figures->blocks.size(), 2u);
    EXPECT_EQ(std::get<ReportFigureRow>(figures->blocks[0]).figures,
              (std::vector<int>{int(ReportFigure::Isometric)}));
    EXPECT_EQ(std::get<ReportFigureRow>(figures->blocks[1]).figures,
              (std::vector<int>{int(ReportFigure::Front), int(ReportFigure::Top),
                                int(ReportFigure::Side)}));
}

TEST(MeasurementReport, WarningsBoxSaysWhatTheWindowWarnsOfOrThatThereIsNothing) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    const ReportDocument report = BuildMeasurementReport(snapshot, &analysed, "", Context());
    const ReportSection* box = Section(report, "Upozornění");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->blocks.size(), 1u);
    EXPECT_EQ(std::get<ReportBox>(box->blocks[0]).lines,
              std::vector<std::string>{std::string(kNoWarnings)});
    EXPECT_EQ(std::get<ReportBox>(box->blocks[0]).lines,
              PresentAnalysis(analysed, {"cm", ","}).warnings);
}

TEST(MeasurementReport, WithoutAnObjectTheFooterIsTheTitleAlone) {
    ReportContext context = Context();
    context.description = {};
    const ReportDocument report = BuildMeasurementReport(TwoSuspensions(","), nullptr, "", context);
    EXPECT_EQ(report.footer, "Protokol měření polohy těžiště");
    const auto& rows = std::get<ReportTable>(Section(report, "Popis měření")->blocks[0]).rows;
    for (std::size_t r = 0; r < 6; ++r)
        EXPECT_EQ(rows[r][1], "–") << rows[r][0];
}

TEST(MeasurementReport, AnalysisThatFailedSaysWhyInTheBox) {
    const ReportDocument report =
        BuildMeasurementReport(TwoSuspensions(","), nullptr, "Přímky jsou rovnoběžné.", Context());
    const ReportSection* analysis = Section(report, "Analýza metodou nejmenších čtverců (MNČ)");
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(std::get<ReportBox>(analysis->blocks.at(0)).lines,
              std::vector<std::string>{"Přímky jsou rovnoběžné."});
}

} // namespace
} // namespace cogcalc
