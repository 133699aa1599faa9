/*
 * Compares the wording of an analysis with literal Czech texts: the clipboard table, the short
 * numbers, the panel summary and the rows per line. Analysis() gives one fixed result and
 * SnapshotWithT() a snapshot reduced to its T, so a test changes just the part it is about before
 * it formats them. Two precisions are in play: the table writes up to fifteen digits, the panel
 * texts up to six.
 */
#include "cogcalc/view/analysis_texts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cogcalc {
namespace {

MeasurementSnapshot SnapshotWithT(double x, double y, double z) {
    MeasurementSnapshot s;
    s.count = 3;
    s.T = {x, y, z};
    return s;
}

LineAnalysis Analysis() {
    LineAnalysis a;
    a.centre = {1.0 / 3, -2.5, 1e-7};
    a.u = {0.125, 2.0 / 3, 1e20};
    a.dof = 5;
    a.s0 = 0.015625;
    a.k95 = 3.6142384;
    a.condition = 12.5;
    a.minAngleDeg = 44.999999999999993;
    a.lines = {
        {0.5, 0.25, false, {}, {}}, {0.75, std::nullopt, false, {}, {}}, {1.5, 12, true, {}, {}}};
    return a;
}

TEST(AnalysisTable, RowsOfTheClipboardWithFifteenDigitsAndTheSeparator) {
    // T - c = (3, 4, 0) from the unrounded T: the distance is 5.
    const MeasurementSnapshot snapshot = SnapshotWithT(1.0 / 3 + 3, 1.5, 1e-7);
    const std::string text = TabSeparated(AnalysisTable(snapshot, Analysis(), ","));
    EXPECT_EQ(text, "Veličina\tx / hodnota / reziduum\ty / posun\tz / odlehlá\n"
                    "Těžiště MNČ\t0,333333333333333\t-2,5\t1E-7\n"
                    "Nejistota u\t0,125\t0,666666666666667\t1E20\n"
                    "s0\t0,015625\n"
                    "Stupně volnosti\t5\n"
                    "k (95 %)\t3,6142384\n"
                    "Číslo podmíněnosti\t12,5\n"
                    "Nejmenší úhel přímek [°]\t45\n"
                    "Vzdálenost T od MNČ\t5\n"
                    "Přímka 1\t0,5\t0,25\tne\n"
                    "Přímka 2\t0,75\t\tne\n"
                    "Přímka 3\t1,5\t12\tano\n");
}

TEST(AnalysisTable, StatedSigmaAddsItsRowsAtTheEnd) {
    LineAnalysis a = Analysis();
    SigmaUncertainty sigma;
    sigma.sigma = 0.05;
    sigma.u = {0.01, 0.02, 0.03};
    sigma.k95 = 2.79548;
    a.fromSigma = sigma;
    const TextTable table = AnalysisTable(SnapshotWithT(0, 0, 0), a, ".");
    // The header, eight rows of results and three lines make 12 rows; σ adds three after them, so
    // the rows before index 12 keep their places.
    ASSERT_EQ(table.size(), 15u);
    EXPECT_EQ(table[11], (std::vector<std::string>{"Přímka 3", "1.5", "12", "ano"}));
    EXPECT_EQ(table[12], (std::vector<std::string>{"σ", "0.05"}));
    EXPECT_EQ(table[13], (std::vector<std::string>{"Nejistota u z σ", "0.01", "0.02", "0.03"}));
    EXPECT_EQ(table[14], (std::vector<std::string>{"k (95 %) z σ", "2.79548"}));
}

TEST(ShortNumber, SixSignificantDigitsInTheNotationOfTheResults) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding may carry into a seventh digit (999999.5 gives 1000000), and a value such as
    // 123456789 is filled up with zeros instead of taking an exponent.
    for (const Case c :
         {Case{1234.56789, "1234,57"}, Case{1.5e-7, "1,5E-7"}, Case{0, "0"},
          Case{-2.0 / 3, "-0,666667"}, Case{999999.5, "1000000"}, Case{123456789, "123457000"},
          Case{0.00012345678, "0,000123457"}, Case{1e300, "1E300"}})
        EXPECT_EQ(ShortNumber(c.value, ","), c.text) << c.value;
    EXPECT_EQ(ShortVector({1, -0.5, 1.0 / 3}, "."), "(1; -0.5; 0.333333)");
}

TEST(SummariseAnalysis, PanelTextsWarningAndSigma) {
    LineAnalysis a = Analysis();
    AnalysisSummary s = SummariseAnalysis(SnapshotWithT(1.0 / 3, -2.5, 1e-7), a, ",");
    EXPECT_EQ(s.centre, "(0,333333; -2,5; 1E-7)");
    // For x, 3.6142384 * 0.125 = 0.4517798, which six digits write as 0,45178.
    EXPECT_EQ(s.halfWidths, "(0,45178; 2,40949; 3,61424E20)"); // k95 u
    EXPECT_EQ(s.dof, "5");
    EXPECT_EQ(s.minAngle, "45 °");
    EXPECT_EQ(s.distance, "0");
    EXPECT_EQ(s.warning, "");
    EXPECT_EQ(s.sigmaU, "");

    a.weakGeometry = true;
    SigmaUncertainty sigma;
    sigma.u = {0.5, 1, 2};
    sigma.k95 = 2;
    a.fromSigma = sigma;
    s = SummariseAnalysis(SnapshotWithT(0, 0, 0), a, ".");
    EXPECT_EQ(s.warning, kWeakGeometryWarning);
    EXPECT_EQ(s.sigmaU, "(0.5; 1; 2)");
    EXPECT_EQ(s.sigmaHalfWidths, "(1; 2; 4)");
    EXPECT_EQ(s.sigmaK95, "2");
}

TEST(LineRows, ResidualShiftAndOutlierMark) {
    const std::vector<LineRow> rows = LineRows(Analysis(), ",");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, "1");
    EXPECT_EQ(rows[0].residual, "0,5");
    EXPECT_EQ(rows[0].shift, "0,25");
    EXPECT_EQ(rows[0].outlier, "ne");
    EXPECT_EQ(rows[1].shift, "–"); // no leave-one-out fit
    EXPECT_EQ(rows[2].outlier, "ano");
}

} // namespace
} // namespace cogcalc
