/*
 * Builds measurement reports and checks their sections, tables and wording. Coordinate texts go
 * through ComputeCentreOfGravity to a snapshot, whose lines AnalyseUsedLines turns into an
 * analysis; BuildMeasurementReport then joins both with a context of description, unit, separator
 * and time. The analysis goes in as a pointer that may be null, with a text that says why there is
 * none, and it has to come from the same snapshot. The tests find a section by its heading and
 * take its blocks with std::get, which throws when a block is of another kind.
 */
#include "cogcalc/view/measurement_report.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/reading_numbers.h"
#include "tests/cogcalc/core/solver_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cogcalc {
namespace {

// std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2. The
// fields not set here, such as the weekday, stay zero, so nothing that reads this time may rely on
// them.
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

// Twelve texts are two suspensions of two points with x, y and z. The first line runs along z
// through (0,5; 0), the second along x at y = 4 and z = -1E-7, so they are perpendicular and pass
// each other at a distance of 4. The view ends with this function, so the snapshot has to stand
// without it.
MeasurementSnapshot TwoSuspensions(std::string_view separator) {
    testing::RecordingView view;
    return ComputeCentreOfGravity(
        testing::Fields({"0,5", "0", "0", "0,5", "0", "1", "0", "4", "-1E-7", "1", "4", "-1E-7"}),
        2, separator, view);
}

ReportContext Context() {
    ReportContext context;
    // Designated initialisers have to keep the order in which the members are declared, so a line
    // moved here for better reading would no longer compile. The empty note shows how a missing
    // entry is printed.
    context.description = {.object = "Rám 3",
                           .order = "Z-2026-117",
                           .measuredBy = "J. Nováková",
                           .instrument = "Leica AT960",
                           .temperature = "21,5",
                           .note = "",
                           .customer = "Strojírny Brno",
                           .reportNumber = "P-17/2026",
                           .frame = "karoserie, x dopředu",
                           .measuredOn = "6. 3. 2026"};
    // The day differs from the measuring day of the description, so a report that mixed up the two
    // dates would show it.
    context.madeAt = At(2026, 3, 7, 9, 5, 2);
    context.unit = "cm";
    context.separator = ",";
    return context;
}

// Gives the first section with the heading, or null when there is none. The pointer leads into the
// document, which therefore has to outlive it: keep the report in a variable and do not pass a
// temporary.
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

// The description does not depend on the analysis, so null is passed for it. The two cases differ
// in the source file alone: with one, a row for it stands between the time of making and the unit;
// without one, the row is left out and not shown with a dash.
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
        std::vector<std::vector<std::string>> rows = {
            {"Objekt", "Rám 3"},
            {"Číslo zakázky", "Z-2026-117"},
            {"Zákazník", "Strojírny Brno"},
            {"Číslo protokolu", "P-17/2026"},
            {"Datum měření", "6. 3. 2026"},
            {"Měřil", "J. Nováková"},
            {"Přístroj", "Leica AT960"},
            {"Souřadnicový systém", "karoserie, x dopředu"},
            {"Teplota [°C]", "21,5"},
            {"Poznámka", "–"},
            {"Protokol vytvořen", "7. 3. 2026 09:05:02"}};
        if (!c.sourceFile.empty())
            rows.push_back({"Soubor souřadnic", c.sourceFile});
        rows.push_back({"Jednotka", "cm"});
        // The two literals are joined at compile time, so the version macro has to be a string
        // literal.
        rows.push_back({"Program", "cogcalc " MECHCALC_VERSION});
        EXPECT_EQ(std::get<ReportTable>(description->blocks.at(0)).rows, rows);
    }
}

// The headings are compared as one list, so a section that is missing, added or moved fails here.
TEST(MeasurementReport, SectionsComeInTheOrderOfTheReportAndTheCoordinatesCarryTheUnit) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    // Empty flags put every line into the analysis, as the row "1, 2" in the test of the result
    // shows.
    const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    const ReportDocument report = BuildMeasurementReport(snapshot, &analysed, "", Context());
    const std::vector<std::string> headings = Headings(report);
    const std::vector<std::string> expected = {"Výsledek",
                                               "Popis měření",
                                               "Souřadnice měření",
                                               "Analýza metodou nejmenších čtverců (MNČ)",
                                               "Přímky zavěšení",
                                               "Upozornění",
                                               std::string(kWindowResultHeading),
                                               "Obrázky měření"};
    EXPECT_EQ(headings, expected);

    const ReportTable& coordinates =
        std::get<ReportTable>(Section(report, "Souřadnice měření")->blocks.at(0));
    EXPECT_EQ(coordinates.header,
              (std::vector<std::string>{"Zavěšení", "Bod", "x [cm]", "y [cm]", "z [cm]"}));
    // One row per point: suspension, point, then three of the twelve texts in their order. The
    // small z stays "-1E-7" and is not turned into a rounded number.
    const std::vector<std::vector<std::string>> rows = {{"1", "1", "0,5", "0", "0"},
                                                        {"1", "2", "0,5", "0", "1"},
                                                        {"2", "1", "0", "4", "-1E-7"},
                                                        {"2", "2", "1", "4", "-1E-7"}};
    EXPECT_EQ(coordinates.rows, rows);

    // Isometric over the whole width, then front, top and side in a row.
    const ReportSection* figures = Section(report, "Obrázky měření");
    // Fatal, because both blocks are indexed right below.
    ASSERT_EQ(figures->blocks.size(), 2u);
    EXPECT_EQ(std::get<ReportFigureRow>(figures->blocks[0]).figures,
              (std::vector<int>{int(ReportFigure::Isometric)}));
    EXPECT_EQ(std::get<ReportFigureRow>(figures->blocks[1]).figures,
              (std::vector<int>{int(ReportFigure::Front), int(ReportFigure::Top),
                                int(ReportFigure::Side)}));
}

// The result leads: c with U and k per coordinate and the joint ellipsoid,
// as the window reads them, and the lines they rest on.
TEST(MeasurementReport, ResultLeadsWithTheCentreItsUncertaintyAndTheEllipsoid) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    const ReportDocument report = BuildMeasurementReport(snapshot, &analysed, "", Context());
    // A reference into the report and no copy, so the report has to stay alive while the rows are
    // read.
    const auto& rows = std::get<ReportTable>(report.sections.at(0).blocks.at(0)).rows;
    // The unit and the separator have to be those of Context(), since the texts shown by the
    // window are compared letter by letter with the report's.
    const AnalysisPresentation shown = PresentAnalysis(analysed, {"cm", ","});
    std::vector<std::string> values;
    values.reserve(rows.size());
    for (const auto& row : rows)
        values.push_back(row.at(1));
    // Three rows for the coordinates of the centre, three for the axes of the ellipsoid and one
    // for the lines used.
    ASSERT_EQ(values.size(), 3u + 3u + 1u);
    EXPECT_EQ(rows[0][0], "Těžiště MNČ c");
    // The window holds the centre as one text of three lines. The report spreads it over three
    // rows, so the rows are joined again with line breaks before comparing.
    EXPECT_EQ(values[0] + "\n" + values[1] + "\n" + values[2], shown.centre.text);
    EXPECT_EQ(rows[3][0], "Společný 95% elipsoid");
    EXPECT_EQ(values[3] + "\n" + values[4] + "\n" + values[5], shown.ellipsoid.text);
    EXPECT_EQ(rows[6], (std::vector<std::string>{"Přímky v analýze", "1, 2"}));
}

// Coordinates as typed: trailing zeros and the blanks around them as the
// reader left them.
TEST(MeasurementReport, CoordinatesArePrintedAsTyped) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    ReportContext context = Context();
    // The braces clear the whole array, since the loop below fills just the first twelve texts.
    CoordinateTexts typed{};
    const char* texts[] = {"0,50", "0,00", " 0 ",   "0,500", "-0,0", "1,0",
                           "0",    "4,00", "-1E-7", "1",     "4",    "-1,0E-7"};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        typed[i] = texts[i];
    // The typed texts take precedence over those of the snapshot, which was computed from "0,5",
    // while the table is expected to show "0,50".
    context.typed = typed;
    const ReportDocument report = BuildMeasurementReport(snapshot, nullptr, "x", context);
    const auto& rows = std::get<ReportTable>(Section(report, "Souřadnice měření")->blocks[0]).rows;
    // Ending zeros and the minus of "-0,0" are kept; the third text, " 0 ", comes out without its
    // blanks.
    const std::vector<std::vector<std::string>> expected = {{"1", "1", "0,50", "0,00", "0"},
                                                            {"1", "2", "0,500", "-0,0", "1,0"},
                                                            {"2", "1", "0", "4,00", "-1E-7"},
                                                            {"2", "2", "1", "4", "-1,0E-7"}};
    EXPECT_EQ(rows, expected);
}

// The window's T and partial results follow in the report's words, rounded
// as the analysis's U warrants, never in the window's unaccented texts.
TEST(MeasurementReport, WindowResultIsInTheReportsWordsAndUnitsRoundedAsUWarrants) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    struct Case {
        const char* name;
        bool analysed;
        std::vector<std::vector<std::string>> centres;
        std::vector<std::string> deviations;
    };
    // Lines 1 (0,5; 0; z) and 2 (x; 4; -1E-7) miss each other by 4 cm:
    // T = (0,5; 2; -0,00000005). Their U of some ten centimetres leaves
    // whole centimetres; without an analysis the labels' thousandths stay.
    const Case cases[] = {{"with an analysis",
                           true,
                           {{"Těžiště T", "0", "2", "0"}, {"Dílčí těžiště 1:2", "0", "2", "0"}},
                           {"0", "2", "2", "2"}},
                          {"without one",
                           false,
                           {{"Těžiště T", "0,500", "2,000", "0,000"},
                            {"Dílčí těžiště 1:2", "0,500", "2,000", "0,000"}},
                           {"0,000", "2,000", "2,000", "2,000"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made in both cases but handed over in one, so the pointer is the sole difference between
        // them.
        const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
        const ReportDocument report =
            BuildMeasurementReport(snapshot, c.analysed ? &analysed : nullptr, "x", Context());
        const ReportSection* window = Section(report, kWindowResultHeading);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->blocks.size(), 2u);
        const ReportTable& centres = std::get<ReportTable>(window->blocks[0]);
        EXPECT_EQ(centres.header, (std::vector<std::string>{"Bod", "x [cm]", "y [cm]", "z [cm]"}));
        // With whole centimetres the x of 0,5 is a tie and goes to the even 0, and the tiny
        // negative z becomes "0" without a minus. With two lines there is a single pair, so its
        // partial centre is T itself.
        EXPECT_EQ(centres.rows, c.centres);
        const ReportTable& deviations = std::get<ReportTable>(window->blocks[1]);
        // T lies at y = 2, halfway between the lines at y = 0 and y = 4, so each line is 2 away
        // and so is the mean. The partial centre coincides with T, hence its 0.
        const std::vector<std::vector<std::string>> expected = {
            {"Odchylka těžiště 1:2 [cm]", c.deviations[0]},
            {"Odchylka přímky 1 [cm]", c.deviations[1]},
            {"Odchylka přímky 2 [cm]", c.deviations[2]},
            {"Průměr odchylek přímek [cm]", c.deviations[3]}};
        EXPECT_EQ(deviations.rows, expected);
    }
}

TEST(MeasurementReport, WindowResultIsRoundedAtTheFinestPlaceOfU) {
    testing::RecordingView view;
    // Three lines that miss each other by about a tenth: U of some tenths.
    const MeasurementSnapshot snapshot = ComputeCentreOfGravity(
        testing::Fields({"0", "0", "0", "0", "0", "10", "0,1", "-5", "5", "0,1", "5", "5", "-5",
                         "0,05", "3", "5", "0,05", "3"}),
        3, ",", view);
    const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    // The start value has to be larger than any real place, or std::min could not move off it. An
    // axis without a usable U returns this same value and so does not count.
    int finest = kNoPlace;
    for (int j = 0; j < 3; ++j)
        finest = std::min(finest, UncertaintyPlace(analysed.analysis.expandedU(j)));
    // A place below zero means decimals, and the count of digits after the comma below needs them:
    // -1 is one decimal, -2 two.
    ASSERT_LT(finest, 0);
    ASSERT_GT(finest, -6);
    const ReportDocument report = BuildMeasurementReport(snapshot, &analysed, "", Context());
    const ReportTable& centres =
        std::get<ReportTable>(Section(report, kWindowResultHeading)->blocks.at(0));
    // Column 0 is the label. The three coordinates are held to one common place, the finest of the
    // three, and not each to that of its own U.
    for (std::size_t c = 1; c <= 3; ++c) {
        const std::string& text = centres.rows.at(0).at(c);
        const std::size_t comma = text.find(',');
        ASSERT_NE(comma, std::string::npos) << text;
        // Digits after the comma: in "0,05" the size is 4 and the comma stands at 1, which leaves
        // 2, the number expected for a place of -2.
        EXPECT_EQ(int(text.size() - comma - 1), -finest) << text;
    }
}

// Two lines: no outlier test, and U on one degree of freedom; a line left
// out of the analysis is named where the window's T, which holds it, is given.
TEST(MeasurementReport, TwoLinesSayTheyAllowNoOutlierTestAndALeftOutLineIsNamed) {
    testing::RecordingView view;
    const MeasurementSnapshot snapshot = ComputeCentreOfGravity(
        testing::Fields({"0", "0", "0", "0", "0", "10", "0,1", "-5", "5", "0,1", "5", "5", "-5",
                         "0,05", "3", "5", "0,05", "3"}),
        3, ",", view);
    const AnalysedLines two =
        AnalyseUsedLines(SnapshotLines(snapshot), {true, false, true}, std::nullopt);
    const ReportDocument report = BuildMeasurementReport(snapshot, &two, "", Context());
    const auto& warnings = std::get<ReportBox>(Section(report, "Upozornění")->blocks.at(0)).lines;
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0], kTwoLinesNote);
    EXPECT_EQ(std::find(warnings.begin(), warnings.end(), std::string(kNoWarnings)),
              warnings.end());
    const auto& result = std::get<ReportTable>(report.sections.at(0).blocks.at(0)).rows;
    // The row names the lines used and, in brackets, the one left out, so the reader need not work
    // it out from the gap.
    EXPECT_EQ(result.back(),
              (std::vector<std::string>{"Přímky v analýze", "1, 3 (vynechaná přímka: 2)"}));
    const ReportSection* window = Section(report, kWindowResultHeading);
    // A paragraph about the line left out comes before the two tables and moves them one block
    // back, so code that takes the tables by index has to allow for it.
    ASSERT_EQ(window->blocks.size(), 3u);
    EXPECT_NE(std::get<ReportParagraph>(window->blocks[0]).text.find("vynechala"),
              std::string::npos);

    // The counterpart with the same snapshot and all three lines: the note on two lines and the
    // extra paragraph both have to be gone.
    const AnalysedLines three = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    const ReportDocument all = BuildMeasurementReport(snapshot, &three, "", Context());
    for (const std::string& line :
         std::get<ReportBox>(Section(all, "Upozornění")->blocks.at(0)).lines)
        EXPECT_NE(line, kTwoLinesNote);
    EXPECT_EQ(Section(all, kWindowResultHeading)->blocks.size(), 2u);
}

TEST(MeasurementReport, WarningsBoxSaysWhatTheWindowWarnsOfOrThatThereIsNothing) {
    const MeasurementSnapshot snapshot = TwoSuspensions(",");
    const AnalysedLines analysed = AnalyseUsedLines(SnapshotLines(snapshot), {}, std::nullopt);
    const ReportDocument report = BuildMeasurementReport(snapshot, &analysed, "", Context());
    const ReportSection* box = Section(report, "Upozornění");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->blocks.size(), 1u);
    // Two lines: the note of two lines stands in place of "Bez upozornění".
    EXPECT_EQ(std::get<ReportBox>(box->blocks[0]).lines,
              std::vector<std::string>{std::string(kTwoLinesNote)});
    // The presentation of the same analysis still says there is nothing to warn of. The note on
    // two lines is therefore the report's own, and it replaces that sentence instead of standing
    // beside it.
    EXPECT_EQ(PresentAnalysis(analysed, {"cm", ","}).warnings,
              std::vector<std::string>{std::string(kNoWarnings)});
}

TEST(MeasurementReport, WithoutAnObjectTheFooterIsTheTitleAlone) {
    ReportContext context = Context();
    context.description = {};
    const ReportDocument report = BuildMeasurementReport(TwoSuspensions(","), nullptr, "", context);
    EXPECT_EQ(report.footer, "Protokol měření polohy těžiště");
    const auto& rows = std::get<ReportTable>(Section(report, "Popis měření")->blocks[0]).rows;
    // The first ten rows are those of the description. The row after them holds the time of
    // making, which is filled even here.
    for (std::size_t r = 0; r < 10; ++r)
        EXPECT_EQ(rows[r][1], "–") << rows[r][0];
}

// The lines of this snapshot are not parallel: the reason is the caller's text, printed as given
// and not checked against the measurement. The box takes the place of the result at the head of
// the report, the section of the analysis is dropped, and the window's own result stays because it
// needs no analysis.
TEST(MeasurementReport, AnalysisThatFailedSaysWhyInTheBox) {
    const ReportDocument report =
        BuildMeasurementReport(TwoSuspensions(","), nullptr, "Přímky jsou rovnoběžné.", Context());
    EXPECT_EQ(report.sections.at(0).heading, kResultHeading);
    EXPECT_EQ(std::get<ReportBox>(report.sections.at(0).blocks.at(0)).lines,
              std::vector<std::string>{"Přímky jsou rovnoběžné."});
    EXPECT_EQ(Section(report, "Analýza metodou nejmenších čtverců (MNČ)"), nullptr);
    EXPECT_NE(Section(report, kWindowResultHeading), nullptr);
}

} // namespace
} // namespace cogcalc
