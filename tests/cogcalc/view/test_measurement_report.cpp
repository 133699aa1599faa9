#include "cogcalc/view/measurement_report.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/view/analysis_scene.h"
#include "tests/cogcalc/core/solver_fixtures.h"

#include <gtest/gtest.h>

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

TEST(MeasurementReport, TitleTimeCoordinatesAndTheFourResultTexts) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    const PresentationStyle style{"mm", ","};
    const MeasurementReport report =
        BuildMeasurementReport(snapshot, &analysed, "", At(2026, 3, 7, 9, 5, 2), style);
    EXPECT_EQ(report.title, "Protokol měření polohy těžiště");
    EXPECT_EQ(report.madeAt, "Datum a čas: 7. 3. 2026 09:05:02");
    const TextTable coordinates = {{"Zavěšení", "Bod", "x [mm]", "y [mm]", "z [mm]"},
                                   {"1", "1", "0,5", "0", "0"},
                                   {"1", "2", "0,5", "0", "1"},
                                   {"2", "1", "0", "4", "-1E-7"},
                                   {"2", "2", "1", "4", "-1E-7"}};
    EXPECT_EQ(report.coordinates, coordinates);
    ASSERT_EQ(report.results.size(), 4u);
    EXPECT_EQ(report.results[0].heading, "Těžiště");
    EXPECT_EQ(report.results[0].text, snapshot.texts.centre);
    EXPECT_EQ(report.results[1].text, snapshot.texts.partialCentres);
    EXPECT_EQ(report.results[2].heading, "Odchylky dílčích bodů od těžiště");
    EXPECT_EQ(report.results[2].text, snapshot.texts.partialDeviations);
    EXPECT_EQ(report.results[3].text, snapshot.texts.lineDeviations);
    ASSERT_TRUE(report.analysis);
    const ReportAnalysis expected = ReportAnalysisTexts(PresentAnalysis(analysed, style));
    EXPECT_EQ(report.analysis->result, expected.result);
    EXPECT_EQ(report.analysis->lineTable, expected.lineTable);
    EXPECT_EQ(report.analysis->warnings, expected.warnings);
    EXPECT_EQ(report.analysisFailure, "");
}

TEST(MeasurementReport, AnalysisThatFailedSaysWhy) {
    const MeasurementReport report =
        BuildMeasurementReport(TwoSuspensions(","), nullptr, "Přímky jsou rovnoběžné.",
                               At(2026, 12, 20, 23, 59, 59), PresentationStyle{"mm", ","});
    EXPECT_EQ(report.madeAt, "Datum a čas: 20. 12. 2026 23:59:59");
    EXPECT_FALSE(report.analysis);
    EXPECT_EQ(report.analysisFailure, "Přímky jsou rovnoběžné.");
    EXPECT_EQ(report.coordinates.size(), 5u);
}

} // namespace
} // namespace cogcalc
