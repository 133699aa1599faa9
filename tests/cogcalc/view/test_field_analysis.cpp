/*
 * Drives AnalyseFields() with texts as typed in the measurement window and checks what comes back:
 * an analysis with its texts, or a sentence saying why there is none. Reading() fills in a good
 * measurement, which a test then alters through the fields, the used flags, the σ text or the last
 * computation. A field's index is 6 * suspension + 3 * point + axis, each counted from 0.
 */
#include "cogcalc/view/field_analysis.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/view/stated_sigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cogcalc {
namespace {

// Five lines through (200; 150; 100) of a block, slightly off, as typed
// with a decimal comma: A then B of each suspension.
const char* const kTyped[kCoordinateFieldCount] = {
    "125",   "40",  "310", "127,5", "42",  "0",    // 1
    "400",   "150", "250", "0",     "150", "-10",  // 2
    "0",     "300", "200", "400,1", "0",   "0",    // 3
    "200",   "0",   "300", "200",   "300", "-100", // 4
    "350,2", "300", "0",   "50",    "0",   "200",  // 5
};

// All fields are filled whatever the count, so a smaller count leaves typed texts behind that must
// be ignored. The used flags stay empty, which counts every line as used, and no last computation
// is set.
FieldReading Reading(int count = 5) {
    FieldReading r;
    for (int i = 0; i < kCoordinateFieldCount; ++i)
        r.fields[std::size_t(i)] = kTyped[i];
    r.itemIndex = count;
    r.style = {"mm", ","};
    return r;
}

// ComputeCentreOfGravity() reports to a view; the tests need just the snapshot it returns, so the
// reports are dropped.
struct NoView : ResultView {
    void ShowPartialResultsHeading() override {}
    void ShowResults(const ResultTexts&) override {}
};

// The comma must agree with the separator in Reading(), or the typed decimals would not be read as
// the same numbers.
MeasurementSnapshot Computed(const FieldReading& r) {
    NoView view;
    return ComputeCentreOfGravity(r.fields, r.itemIndex, ",", view);
}

TEST(FieldCaption, AsTheMeasurementWindowLabelsTheFields) {
    EXPECT_EQ(FieldCaption(0), "Zavěšení č. 1, bod č. 1, x");
    // 7 = 6 * 1 + 3 * 0 + 1: second suspension, first point, y.
    EXPECT_EQ(FieldCaption(7), "Zavěšení č. 2, bod č. 1, y");
    EXPECT_EQ(FieldCaption(11), "Zavěšení č. 2, bod č. 2, z");
    EXPECT_EQ(FieldCaption(29), "Zavěšení č. 5, bod č. 2, z");
}

struct FailureCase {
    const char* name;
    int count;
    std::vector<std::pair<int, const char*>> typed; // field index, text
    std::vector<bool> used;
    std::string failure; // empty: the analysis is made
};

TEST(AnalyseFields, WhyTheFieldsCannotBeAnalysed) {
    const FailureCase cases[] = {
        {"PointNotComma", 5, {{7, "12.5"}}, {}, "Zavěšení č. 2, bod č. 1, y: „12.5“ není číslo"},
        {"EmptyField", 5, {{0, ""}}, {}, "Zavěšení č. 1, bod č. 1, x: „“ není číslo"},
        {"BeyondTheDoubleRange",
         5,
         {{17, "1E400"}},
         {},
         "Zavěšení č. 3, bod č. 2, z: „1E400“ je mimo rozsah čísel"},
        {"FirstInTheWindowsOrder",
         5,
         {{20, "x"}, {9, "1E400"}},
         {},
         "Zavěšení č. 2, bod č. 2, x: „1E400“ je mimo rozsah čísel"},
        {"FieldBeyondTheCountIsNotRead", 3, {{20, "x"}}, {}, ""},
        {"LineLeftOutIsNotRead", 5, {{20, "x"}}, {true, true, true, false, true}, ""},
        {"NoCount", 1, {}, {}, "Zvolte počet zavěšení (2 až 5)."},
        {"OneUsedLine",
         3,
         {},
         {false, true, false},
         "Analýza potřebuje alespoň dvě použité přímky."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        FieldReading r = Reading(c.count);
        for (const auto& [index, text] : c.typed)
            r.fields[std::size_t(index)] = text;
        r.used = c.used;
        const FieldAnalysis a = AnalyseFields(r);
        EXPECT_EQ(a.failure, c.failure);
        EXPECT_EQ(a.analysed.has_value(), c.failure.empty());
        EXPECT_EQ(a.texts.has_value(), c.failure.empty());
    }
}

TEST(AnalyseFields, ALineIsNamedByItsNumberInTheMeasurement) {
    FieldReading r = Reading();
    // Line 4's points coincide; line 2 is left out, so it is the third used one.
    for (int k = 0; k < 3; ++k)
        r.fields[std::size_t(3 * 6 + 3 + k)] = r.fields[std::size_t(3 * 6 + k)];
    r.used = {true, false, true, true, true};
    const FieldAnalysis a = AnalyseFields(r);
    EXPECT_TRUE(a.failure.starts_with("Přímka 4: ")) << a.failure;
    // The lines are still there for the view.
    ASSERT_EQ(a.lines.size(), 5u);
    EXPECT_TRUE(a.lines[3].has_value());
}

TEST(AnalyseFields, LeavingALineOutAnalysesTheOthers) {
    FieldReading r = Reading();
    const FieldAnalysis all = AnalyseFields(r);
    ASSERT_TRUE(all.analysed);
    r.used = {true, true, false, true, true};
    const FieldAnalysis without3 = AnalyseFields(r);
    ASSERT_TRUE(without3.analysed);

    std::vector<MeasuredLine> others;
    for (int i : {0, 1, 3, 4})
        others.push_back(*all.lines[std::size_t(i)]);
    // The same lines in the same order go through the same calculation, so exact equality is
    // expected, without a tolerance.
    const LineAnalysis expected = AnalyseLines(others);
    EXPECT_EQ(without3.analysed->analysis.centre, expected.centre);
    EXPECT_EQ(without3.analysed->analysis.s0, expected.s0);
    EXPECT_EQ(without3.analysed->usedNumbers, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_NE(without3.analysed->analysis.centre, all.analysed->analysis.centre);

    const AnalysisPresentation& texts = *without3.texts;
    ASSERT_EQ(texts.lines.size(), 5u);
    EXPECT_EQ(texts.lines[2].usedText, "ne");
    EXPECT_EQ(texts.lines[3].number, 4);
    EXPECT_EQ(texts.leftOut, "Vynechaná přímka: 3");
    EXPECT_EQ(texts.warnings.back(),
              "Vynechaná přímka: 3; výsledek je spočten jen z ostatních přímek.");
}

// The block of examples/ as typed: its lines meet exactly, and the window's
// texts say so instead of writing out the rounding noise.
TEST(AnalyseFields, TheExampleBlockReadsAsLinesThatMeet) {
    const char* const block[kCoordinateFieldCount] = {
        "0",   "0",   "0",   "400", "300", "200", "400", "0", "0",   "0",
        "300", "200", "200", "0",   "200", "200", "300", "0", "0",   "300",
        "0",   "400", "0",   "200", "400", "150", "50",  "0", "150", "150",
    };
    FieldReading r = Reading();
    for (int i = 0; i < kCoordinateFieldCount; ++i)
        r.fields[std::size_t(i)] = block[i];
    const FieldAnalysis a = AnalyseFields(r);
    ASSERT_TRUE(a.analysed && a.texts);
    EXPECT_EQ(a.analysed->extent, 400);
    // The midpoint of A and B is (200, 150, 100) on each of the five lines, which is where they
    // meet.
    EXPECT_TRUE(a.texts->centre.text.starts_with("x = 200 mm, U = 0 mm")) << a.texts->centre.text;
    EXPECT_EQ(a.texts->warnings.front(), kExactDataWarning);
    EXPECT_EQ(a.texts->s0.text, "0");
}

TEST(AnalyseFields, TOfTheLastComputationOnlyWhileTheFieldsHoldItsCoordinates) {
    FieldReading r = Reading();
    const MeasurementSnapshot last = Computed(r);
    // The reading keeps a pointer, so the snapshot has to outlive each reading that uses it.
    r.last = &last;
    FieldAnalysis a = AnalyseFields(r);
    EXPECT_TRUE(a.lastMatches);
    EXPECT_EQ(a.staleNote, "");
    ASSERT_TRUE(a.analysed && a.analysed->T);
    EXPECT_NE(a.texts->distance.text, "–");

    // The same number typed differently is the same coordinate.
    r.fields[0] = "125,000";
    EXPECT_TRUE(AnalyseFields(r).lastMatches);

    for (const auto& [index, text] : {std::pair{0, "125,5"}, std::pair{3, "x"}}) {
        // The copy keeps r.last and the other fields, so one field alone makes the difference.
        FieldReading changed = r;
        changed.fields[std::size_t(index)] = text;
        a = AnalyseFields(changed);
        EXPECT_FALSE(a.lastMatches) << text;
        EXPECT_EQ(a.staleNote, kStaleNote) << text;
    }
    a = AnalyseFields(Reading(4));
    EXPECT_EQ(a.staleNote, ""); // nothing computed yet, nothing stale
    r = Reading(4);
    // The new reading starts without a last computation, so it is set again; that one was made
    // with 5 suspensions, against 4 here.
    r.last = &last;
    a = AnalyseFields(r);
    EXPECT_EQ(a.staleNote, kStaleNote); // another count
    EXPECT_FALSE(a.analysed->T);
    EXPECT_EQ(a.texts->distance.text, "–");
}

TEST(AnalyseFields, SigmaOfTheOneRule) {
    FieldReading r = Reading();
    // The point is accepted here although the style's separator is the comma, unlike in the
    // coordinate fields.
    r.sigmaText = "0.05";
    FieldAnalysis a = AnalyseFields(r);
    ASSERT_TRUE(a.analysed && a.analysed->analysis.fromSigma);
    EXPECT_EQ(a.analysed->analysis.fromSigma->sigma, 0.05);

    // The refusal goes to sigmaFailure, apart from failure, since a bad σ costs just the σ part of
    // the result.
    r.sigmaText = "0";
    a = AnalyseFields(r);
    EXPECT_TRUE(a.sigmaFailure.starts_with(kSigmaRule));
    ASSERT_TRUE(a.analysed); // made without σ
    EXPECT_FALSE(a.analysed->analysis.fromSigma);
    EXPECT_EQ(a.failure, "");
}

} // namespace
} // namespace cogcalc
