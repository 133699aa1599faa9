/*
 * Checks the texts made from an analysis of measured lines: rounded values for the window, rows
 * for the report and a tab-separated table for copying. An AnalysedLines and a PresentationStyle
 * go into PresentAnalysis, whose result ReportAnalysisTexts splits into rows; CopyTable takes the
 * AnalysedLines itself, so its numbers are not rounded for reading. Many tests start from a fresh
 * Measured(), an analysis written by hand, and change a few fields, so a number altered there
 * changes expected strings across the tests. The later ones run AnalyseUsedLines on real points to
 * see how lines that meet exactly are told from lines that scatter. The tests share no state and
 * may run in any order.
 */
#include "cogcalc/view/analysis_presentation.h"

#include "cogcalc/view/reading_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace cogcalc {
namespace {

// Sets just the fields that the residual and outlier columns need. Weight, redundancy and the MDB
// figures keep the defaults of LineFit, which the copy table shows as a weight of 1 and empty
// cells.
LineFit Fit(double residual, std::optional<double> shift, std::optional<double> F,
            std::optional<double> P, bool outlier) {
    LineFit f;
    f.residual = residual;
    f.looShift = shift;
    f.outlierStatistic = F;
    f.outlierP = P;
    f.outlier = outlier;
    return f;
}

// Both points share x and y, so the distance of such a line from a centre depends on x and y alone
// and can be checked by hand.
MeasuredLine Vertical(double x, double y) {
    return {{x, y, 0}, {x, y, 1}};
}

// Five lines, line 3 left out; the four used ones have hand-set fits, the
// last of them marked with its P.
AnalysedLines Measured() {
    AnalysedLines m;
    m.lines = {Vertical(200, 150), Vertical(201, 150), Vertical(203, 154), Vertical(199, 151),
               Vertical(200, 149)};
    m.used = {true, true, false, true, true};
    m.usedNumbers = {1, 2, 4, 5};
    LineAnalysis& a = m.analysis;
    a.centre = {200.0437, 150.0, 99.99};
    a.u = {0.1, 0.2, 0.05};
    a.kCoordinate = 2.3646;
    // Set independently of the other fields: kCoordinate times u would give 0.2365 for x and read
    // as 0,24. The 0,25 expected in the tests therefore shows that the text comes from this field
    // and is not multiplied out again.
    a.expandedU = {0.2512, 0.4729, 0.1182};
    a.s0 = 0.123;
    a.dof = 5;
    a.k95 = 3.03;
    // The variances are the squares of u, and the largest is that of y. Sorting the semi-axes by
    // length must therefore move y to the front, which an unsorted list in the order x, y, z would
    // not do.
    a.covariance = Eigen::Vector3d(0.01, 0.04, 0.0025).asDiagonal();
    a.condition = 12.5;
    a.minAngleDeg = 35.8377;
    a.lines = {Fit(0.1, 0.25, 0.8, 1.0, false), Fit(0.2, 0.5, 1.2, 1.0, false),
               Fit(0.05, 0.125, 0.3, 1.0, false), Fit(1.5, 2.0, 31.0, 0.0031, true)};
    return m;
}

PresentationStyle Style(std::string unit = "mm", std::string separator = ",") {
    return {std::move(unit), std::move(separator)};
}

TEST(PresentAnalysis, CentreWithExpandedUncertaintyKAndUnit) {
    const AnalysisPresentation p = PresentAnalysis(Measured(), Style());
    // U is rounded to two significant digits and the coordinate to the same decimal place: 0.2512
    // gives 0,25, so 200.0437 is cut to 200,04. In u each component has its own two digits, hence
    // 0,050 beside 0,10.
    EXPECT_EQ(p.centre.text, "x = 200,04 mm, U = 0,25 mm (k = 2,36; 95 %)\n"
                             "y = 150,00 mm, U = 0,47 mm (k = 2,36; 95 %)\n"
                             "z = 99,99 mm, U = 0,12 mm (k = 2,36; 95 %)");
    EXPECT_EQ(p.u.text, "(0,10; 0,20; 0,050) mm");
    EXPECT_EQ(p.s0.caption, "s0 [mm]");
    EXPECT_EQ(p.s0.text, "0,12");
    EXPECT_EQ(p.dof.text, "5");
    EXPECT_EQ(p.kCoordinate.text, "2,36");
    EXPECT_EQ(p.condition.text, "12,5");
    EXPECT_EQ(p.minAngle.text, "35,8°");
    EXPECT_EQ(p.distance.text, "–"); // no T given
}

TEST(PresentAnalysis, JointEllipsoidHasItsOwnKAndItsSemiAxesLongestFirst) {
    const AnalysisPresentation p = PresentAnalysis(Measured(), Style("m", "."));
    // k95 sqrt(lambda): 3.03 * (0.2, 0.1, 0.05).
    EXPECT_EQ(p.ellipsoid.text, "k = 3.03; poloosy 0.61 m (0.00; 1.00; 0.00)\n"
                                "0.30 m (1.00; 0.00; 0.00)\n"
                                "0.15 m (0.00; 0.00; 1.00)");
}

// An empty unit has to take its space and its brackets with it, both after the numbers and in the
// captions and column headers.
TEST(PresentAnalysis, WithoutAUnitNoLengthCarriesOne) {
    const AnalysisPresentation p = PresentAnalysis(Measured(), Style(""));
    EXPECT_EQ(p.s0.caption, "s0");
    EXPECT_TRUE(p.centre.text.starts_with("x = 200,04, U = 0,25 (k = 2,36; 95 %)\n"));
    EXPECT_EQ(p.lineHeader[2], "Reziduum");
}

TEST(PresentAnalysis, DistanceFromTIsRoundedToTheFinestU) {
    AnalysedLines m = Measured();
    // The finest U is 0,12: hundredths.
    m.T = m.analysis.centre + Eigen::Vector3d(0.03, 0.04, 0);
    EXPECT_EQ(PresentAnalysis(m, Style()).distance.text, "0,05");
    // Adding 0.03 to 200.0437 and subtracting it again loses digits of the order of 2.8e-14, the
    // spacing of doubles near 200, so the distance is compared with a tolerance and not for
    // equality.
    EXPECT_NEAR(CentreDistance(*m.T, m.analysis.centre), 0.05, 1e-13);
    // Squaring 1e300 would exceed the largest double, about 1.8e308, and give infinity. The result
    // is divided by 1e300 so that the check can be made against sqrt(2).
    m.T = Eigen::Vector3d(1e300, 1e300, 0); // no overflow on the way
    EXPECT_NEAR(CentreDistance(*m.T, Eigen::Vector3d::Zero()) / 1e300, std::sqrt(2.0), 1e-15);
}

TEST(PresentAnalysis, LineRowsNameTheLinesByTheirNumbers) {
    const AnalysisPresentation p = PresentAnalysis(Measured(), Style());
    ASSERT_EQ(p.lines.size(), 5u);
    EXPECT_EQ(p.lineHeader, (std::vector<std::string>{
                                "Přímka", "Použita", "Reziduum [mm]", "Posun c bez přímky [mm]",
                                "Testová statistika", "P", "Odlehlá", "Váha", "Redundance",
                                "MDB [mm]", "Vliv MDB na c [mm]"}));
    EXPECT_EQ(p.lineTooltips.size(), p.lineHeader.size());
    const LineTexts& first = p.lines[0];
    EXPECT_EQ(first.residual, "0,10"); // lengths of the table at the place of s0 = 0,12
    EXPECT_EQ(first.statistic, "0,800");
    EXPECT_EQ(first.p, "1,0");
    EXPECT_EQ(first.outlier, "ne");
    EXPECT_EQ(first.mark, "");
    // Line 3 is left out: its distance from c, no test.
    const LineTexts& left = p.lines[2];
    EXPECT_EQ(left.number, 3);
    EXPECT_FALSE(left.used);
    EXPECT_EQ(left.usedText, "ne");
    EXPECT_EQ(left.residual, "4,97"); // hypot(2,9563; 4) = 4,97390
    EXPECT_EQ(left.shift, "–");
    EXPECT_EQ(left.outlier, "–");
    // The marked line shows its P.
    const LineTexts& marked = p.lines[4];
    EXPECT_EQ(marked.number, 5);
    EXPECT_EQ(marked.outlier, "ano");
    EXPECT_EQ(marked.p, "0,0031");
    EXPECT_EQ(marked.mark, "odlehlá (P = 0,0031)");
    EXPECT_EQ(p.leftOut, "Vynechaná přímka: 3");
}

// Without a statistic the outlier cell shows a dash and not "ne", since "ne" would claim that the
// line had been tested and had passed. The shift is independent of this: the first two lines have
// one and only the third shows a dash for it.
TEST(PresentAnalysis, FewerThanFourLinesAreNotTested) {
    AnalysedLines m;
    m.lines = {Vertical(0, 0), Vertical(1, 0), Vertical(0, 1)};
    m.used = {true, true, true};
    m.usedNumbers = {1, 2, 3};
    m.analysis.lines = {Fit(0.1, 0.5, {}, {}, false), Fit(0.1, 0.5, {}, {}, false),
                        Fit(0.1, {}, {}, {}, false)};
    const AnalysisPresentation p = PresentAnalysis(m, Style());
    EXPECT_EQ(p.lines[0].outlier, "–");
    EXPECT_EQ(p.lines[0].statistic, "–");
    EXPECT_EQ(p.lines[2].shift, "–");
}

struct WarningCase {
    const char* name;
    bool weak;
    bool marked;
    // Empty means that no σ was given and fromSigma stays unset. False means that the variance
    // test ran and rejected, which is the one state that adds the variance warning.
    std::optional<bool> consistent; // with σ: the variance test's verdict
    bool leftOut;
    std::vector<std::string> warnings;
};

TEST(PresentAnalysis, WarningsInTheirOrderAndOneLineWhenNone) {
    const std::string outlier =
        "Přímka 5 je podle testu odlehlá (P = 0,0031): zkontrolujte její body, nebo ji vynechejte.";
    const std::string variance = "Přímky se rozcházejí víc, než σ vysvětluje (p = 0,0020): měření "
                                 "je horší, než udává σ, nebo je σ zadána příliš malá.";
    const std::string left = "Vynechaná přímka: 3; výsledek je spočten jen z ostatních přímek.";
    const WarningCase cases[] = {
        {"Nothing", false, false, std::nullopt, false, {std::string(kNoWarnings)}},
        {"ConsistentSigma", false, false, true, false, {std::string(kNoWarnings)}},
        {"Weak", true, false, std::nullopt, false, {std::string(kWeakGeometryWarning)}},
        {"Marked", false, true, std::nullopt, false, {outlier}},
        {"VarianceFailed", false, false, false, false, {variance}},
        {"LeftOut", false, false, std::nullopt, true, {left}},
        {"All",
         true,
         true,
         false,
         true,
         {std::string(kWeakGeometryWarning), outlier, variance, left}},
    };
    for (const WarningCase& c : cases) {
        AnalysedLines m = Measured();
        m.analysis.weakGeometry = c.weak;
        m.analysis.lines[3].outlier = c.marked;
        if (c.consistent) {
            SigmaUncertainty s;
            s.sigma = 0.05;
            // The direction is left at its default, which reads as lines scattering more than σ
            // explains. The p of 0.002 is written with two significant digits, as 0,0020.
            s.varianceTest = VarianceTest{12.0, *c.consistent ? 0.43 : 0.002, *c.consistent};
            m.analysis.fromSigma = s;
        }
        if (!c.leftOut)
            m.used[2] = true, m.analysis.lines.insert(m.analysis.lines.begin() + 2, LineFit{});
        EXPECT_EQ(PresentAnalysis(m, Style()).warnings, c.warnings) << c.name;
    }
}

// Sigma stated too large is said as such, and a line whose error hardly
// shows in its residual is named.
TEST(PresentAnalysis, SigmaOverstatedAndLowRedundancyAreWarnedOf) {
    AnalysedLines m = Measured();
    SigmaUncertainty s;
    s.sigma = 0.05;
    // The scatter is smaller than σ predicts, so the direction is given explicitly. It selects
    // both the sentence of the test and the advice in the warning, which here blames a σ that is
    // too large.
    s.varianceTest = VarianceTest{1.0, 0.004, false, VarianceDirection::Smaller};
    m.analysis.fromSigma = s;
    m.analysis.lines[3].redundancy = 0.04;
    const AnalysisPresentation p = PresentAnalysis(m, Style());
    EXPECT_EQ(p.varianceTest.text, "Přímky se rozcházejí méně, než σ předpovídá (p = 0,0040)");
    EXPECT_EQ(p.warnings,
              (std::vector<std::string>{
                  "Přímka 5 je podle testu odlehlá (P = 0,0031): zkontrolujte její body, nebo ji "
                  "vynechejte.",
                  "Přímka 5 má redundanci 0,04 (pod 0,1): její chyba se téměř neprojeví v jejím "
                  "vlastním reziduu, a tak ji test odlehlosti nenajde. Přidejte zavěšení, které "
                  "polohu těžiště určí i bez ní.",
                  "Přímky se rozcházejí méně, než σ předpovídá (p = 0,0040): σ je zadána příliš "
                  "velká, nebo je měření přesnější, než udává σ.",
                  "Vynechaná přímka: 3; výsledek je spočten jen z ostatních přímek."}));
}

// Every line's reliability in its row, rounded for reading.
TEST(PresentAnalysis, LineRowsCarryTheReliabilityOfEachLine) {
    AnalysedLines m = Measured();
    m.analysis.lines[0].weight = 0.53125;
    m.analysis.lines[0].redundancy = 1.2345;
    m.analysis.lines[0].mdb = 0.4567;
    m.analysis.lines[0].mdbEffect = 0.01234;
    const AnalysisPresentation p = PresentAnalysis(m, Style());
    // Weight and redundancy are dimensionless and show three significant digits here, 0.53125 as
    // 0,531 and 1.2345 as 1,23. The MDB lengths have two significant digits of their own: 0.01234
    // reads 0,012, where the place of s0 used for the residuals would leave 0,01.
    EXPECT_EQ(p.lines[0].weight, "0,531");
    EXPECT_EQ(p.lines[0].redundancy, "1,23");
    EXPECT_EQ(p.lines[0].mdb, "0,46");
    EXPECT_EQ(p.lines[0].mdbEffect, "0,012");
    EXPECT_EQ(p.lines[1].mdb, "–");
}

// A line can be marked although there is no statistic or P to quote. The mark then stands without
// brackets, and the warning gives another reason, that the other lines meet.
TEST(PresentAnalysis, MarkWithoutPWhereTheOthersMeet) {
    AnalysedLines m = Measured();
    m.analysis.lines[3].outlierStatistic.reset();
    m.analysis.lines[3].outlierP.reset();
    const AnalysisPresentation p = PresentAnalysis(m, Style());
    EXPECT_EQ(p.lines[4].mark, "odlehlá");
    EXPECT_EQ(p.lines[4].p, "–");
    EXPECT_TRUE(p.warnings[0].starts_with("Přímka 5 je odlehlá: ostatní přímky se protínají"));
}

// Adds a σ part to Measured() and leaves the part from the scatter as it was, so both sets of
// texts appear side by side. The u given here are the square roots of the diagonal of the
// covariance; p and the verdict are passed separately, and the caller has to keep them in
// agreement.
AnalysedLines WithSigma(double p, bool consistent) {
    AnalysedLines m = Measured();
    SigmaUncertainty s;
    s.sigma = 0.05;
    s.covariance = Eigen::Vector3d(0.0004, 0.0009, 0.0001).asDiagonal();
    s.u = {0.02, 0.03, 0.01};
    s.kCoordinate = 1.959963984540054;
    s.expandedU = 1.959963984540054 * s.u;
    s.k95 = 2.7954834829151074;
    s.varianceTest = VarianceTest{3.2, p, consistent};
    m.analysis.fromSigma = s;
    return m;
}

TEST(PresentAnalysis, SigmaPartAndTheVarianceTestAsASentence) {
    AnalysisPresentation p = PresentAnalysis(WithSigma(0.4321, true), Style());
    EXPECT_EQ(p.sigma.text, "0,05");
    EXPECT_EQ(p.sigma.caption, "σ [mm]");
    // 1.96 times (0.02, 0.03, 0.01) is (0.0392, 0.0588, 0.0196), each rounded to two significant
    // digits. The longest semi-axis below is 2.7955 * 0.03 = 0.0839, along y.
    EXPECT_EQ(p.sigmaU.text, "(0,039; 0,059; 0,020) mm (k = 1,96; 95 %)");
    EXPECT_TRUE(
        p.sigmaEllipsoid.text.starts_with("k = 2,80; poloosy 0,084 mm (0,00; 1,00; 0,00)\n"));
    EXPECT_EQ(p.varianceTest.text, "Rozptyl přímek odpovídá σ (p = 0,43)");
    p = PresentAnalysis(WithSigma(0.0023, false), Style());
    EXPECT_EQ(p.varianceTest.text, "Přímky se rozcházejí víc, než σ vysvětluje (p = 0,0023)");
    // Without σ the σ texts are empty.
    p = PresentAnalysis(Measured(), Style());
    // The texts are empty strings and not dashes, which ReportAnalysisTexts turns into a report
    // with no σ rows at all.
    EXPECT_EQ(p.sigmaU.text, "");
    EXPECT_EQ(p.varianceTest.text, "");
}

TEST(PresentAnalysis, EveryShownValueExplainsItself) {
    const AnalysisPresentation p = PresentAnalysis(WithSigma(0.5, true), Style());
    for (const ShownValue* v :
         {&p.centre, &p.u, &p.s0, &p.dof, &p.kCoordinate, &p.ellipsoid, &p.condition, &p.minAngle,
          &p.distance, &p.sigmaU, &p.sigmaEllipsoid, &p.varianceTest}) {
        // The caption is printed on failure because the loop variable alone would not tell which
        // value lacks its tooltip. A tooltip must also be a single line.
        EXPECT_FALSE(v->tooltip.empty()) << v->caption;
        EXPECT_EQ(v->tooltip.find('\n'), std::string::npos) << v->caption;
    }
    for (const std::string& tip : p.lineTooltips)
        EXPECT_FALSE(tip.empty());
}

TEST(CopyTable, TwoBlocksOneQuantityPerColumnAtFullPrecision) {
    AnalysedLines m = WithSigma(0.43, true);
    m.T = m.analysis.centre + Eigen::Vector3d(0.3, 0.4, 0);
    const std::string text = TabSeparated(CopyTable(m, Style()));
    // An empty line, then the lines.
    static constexpr const char* kLinesBlock =
        "\n\nPřímka\tPoužita\tReziduum [mm]\tPosun c bez přímky [mm]\tTestová statistika\tP\t"
        "Odlehlá\tVáha\tRedundance\tMDB [mm]\tVliv MDB na c "
        "[mm]\n1\tano\t0,1\t0,25\t0,8\t1\tne\t1\t\t\t\n"
        "2\tano\t0,2\t0,5\t1,2\t1\tne\t1\t\t\t\n";
    const std::string expected = "Veličina\tx\ty\tz\tJednotka\n"
                                 "Těžiště MNČ\t200,0437\t150\t99,99\tmm\n"
                                 "Nejistota u\t0,1\t0,2\t0,05\tmm\n"
                                 "Rozšířená nejistota U\t0,2512\t0,4729\t0,1182\tmm\n";
    // The head of the table is compared as a whole from its first character, so a row added or
    // moved there fails. The later rows are searched one by one, each with its leading line break,
    // so that a match must begin at the start of a row.
    ASSERT_TRUE(text.starts_with(expected)) << text;
    for (const char* row :
         {"\nPoloosa 1 elipsoidu 95 %\t", "\nNejistota u z σ\t0,02\t0,03\t0,01\tmm\n",
          "\nVeličina\tHodnota\tJednotka\n", "\ns0\t0,123\tmm\n", "\nStupně volnosti\t5\t\n",
          "\nk (95 %)\t3,03\t\n", "\nk (souřadnice)\t2,3646\t\n", "\nČíslo podmíněnosti\t12,5\t\n",
          "\nNejmenší úhel přímek [°]\t35,8377\t°\n", "\nσ\t0,05\tmm\n",
          "\nk (95 %) z σ\t2,7954834829151074\t\n", "\nk (souřadnice) z σ\t1,959963984540054\t\n",
          "\nRozptyl odpovídá σ\tano\t\n", kLinesBlock})
        EXPECT_NE(text.find(row), std::string::npos) << row;
    // The distance to full precision; the left-out line with its distance only.
    EXPECT_NE(text.find("\nVzdálenost T od MNČ\t" +
                        ExactText(CentreDistance(*m.T, m.analysis.centre), ",") + "\tmm\n"),
              std::string::npos);
    // Only the first digits of the distance are compared, since the cell goes on to full
    // precision.
    EXPECT_NE(text.find("\n3\tne\t4,9739"), std::string::npos);
    // A hand-made analysis has no reliability figures: weight 1, the rest empty.
    EXPECT_TRUE(text.ends_with("\t\t\t\t\t\t\t\t\n"
                               "4\tano\t0,05\t0,125\t0,3\t1\tne\t1\t\t\t\n"
                               "5\tano\t1,5\t2\t31\t0,0031\tano\t1\t\t\t\n"))
        << text;
}

TEST(CopyTable, DistanceIsEmptyWithoutT) {
    const TextTable t = CopyTable(Measured(), Style());
    // Keeps the test from passing when the row is missing altogether: without T the row stays in
    // the table with its unit, and just its value is empty.
    bool found = false;
    for (const std::vector<std::string>& row : t) {
        if (!row.empty() && row[0] == "Vzdálenost T od MNČ") {
            found = true;
            EXPECT_EQ(row, (std::vector<std::string>{"Vzdálenost T od MNČ", "", "mm"}));
        }
    }
    EXPECT_TRUE(found);
}

TEST(ReportAnalysisTexts, ResultLinesTableSigmaAndWarnings) {
    AnalysedLines m = WithSigma(0.002, false);
    const ReportAnalysis r = ReportAnalysisTexts(PresentAnalysis(m, Style()));
    using Rows = std::vector<std::vector<std::string>>;
    const Rows head = {{"Těžiště MNČ c", "x = 200,04 mm, U = 0,25 mm (k = 2,36; 95 %)"},
                       {"", "y = 150,00 mm, U = 0,47 mm (k = 2,36; 95 %)"},
                       {"", "z = 99,99 mm, U = 0,12 mm (k = 2,36; 95 %)"},
                       {"Nejistota u", "(0,10; 0,20; 0,050) mm"},
                       {"s0 [mm]", "0,12"},
                       {"Stupně volnosti ν", "5"},
                       {"k (souřadnice, 95 %)", "2,36"},
                       {"Společný 95% elipsoid", "k = 3,03; poloosy 0,61 mm (0,00; 1,00; 0,00)"}};
    // Guards the reads that follow: the range over the head and the row at index 8 would run past
    // the end of a shorter result. Texts of several lines become one row for each line, with the
    // caption only in the first, so the three coordinates take three rows.
    ASSERT_GE(r.result.size(), head.size() + 6);
    EXPECT_EQ(Rows(r.result.begin(), r.result.begin() + long(head.size())), head);
    EXPECT_EQ(r.result[8], (std::vector<std::string>{"", "0,30 mm (1,00; 0,00; 0,00)"}));
    EXPECT_EQ(r.result.back(), (std::vector<std::string>{"Vynechané přímky", "3"}));
    // The eleven columns of the window's table are split into two tables of seven and five. The
    // line number is repeated in the second so that its rows can still be told apart, hence twelve
    // headers in all.
    EXPECT_EQ(r.lineHeader.size(), 7u);
    EXPECT_EQ(r.reliabilityHeader, (std::vector<std::string>{"Přímka", "Váha", "Redundance",
                                                             "MDB [mm]", "Vliv MDB na c [mm]"}));
    ASSERT_EQ(r.lineRows.size(), 5u);
    EXPECT_EQ(r.reliabilityRows[2], (std::vector<std::string>{"3", "–", "–", "–", "–"}));
    EXPECT_EQ(r.lineRows[2], (std::vector<std::string>{"3", "ne", "4,97", "–", "–", "–", "–"}));
    EXPECT_EQ(r.sigma.front(), (std::vector<std::string>{"σ [mm]", "0,05"}));
    EXPECT_EQ(r.sigma.back(),
              (std::vector<std::string>{
                  "Test rozptylu", "Přímky se rozcházejí víc, než σ vysvětluje (p = 0,0020)"}));
    EXPECT_EQ(r.warnings.size(), 3u); // the marked line, the variance test, line 3 left out
    EXPECT_TRUE(ReportAnalysisTexts(PresentAnalysis(Measured(), Style())).sigma.empty());
}

// The bad texts as rows: the line of the centre or the mark that
// stood beside a faulty number, and what is read now.
struct BadTextCase {
    const char* name;
    Eigen::Vector3d centre;
    Eigen::Vector3d U;
    std::optional<double> markedP;
    int coordinate; // the centre's line to check
    const char* line;
    const char* pText; // beside the mark; empty for no mark
};

// Splits at each line break and keeps what follows the last one, so the result has at least one
// element. "a\nb" gives "a" inside the loop and "b" after it; an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

TEST(PresentAnalysis, PowersOfTenShareOneNotationAndAMarkNeverReadsAsTheLevel) {
    // Value and U share one power of ten. In the first case U sets it: -8e-25 is -0.08·10⁻²³ and
    // rounds to -0,1 at the tenths of 1,1. In the second the value does: 2e18 is 0.000002·10²⁴,
    // whose two significant digits end at the seventh decimal, so x is written with seven decimals
    // too.
    const BadTextCase cases[] = {
        {"ValueBelowTheLastDigitOfU",
         {0, -8e-25, 0},
         Eigen::Vector3d::Constant(1.1e-23),
         std::nullopt,
         1,
         "y = -0,1·10⁻²³ mm, U = 1,1·10⁻²³ mm (k = 2,36; 95 %)",
         ""},
        {"UWrittenOutBesideAPowerOfTen",
         {3e24, 0, 0},
         Eigen::Vector3d::Constant(2e18),
         std::nullopt,
         0,
         "x = 3,0000000·10²⁴ mm, U = 0,0000020·10²⁴ mm (k = 2,36; 95 %)",
         ""},
        {"MarkedLineTwoDigits",
         {200.0437, 150, 99.99},
         {0.2512, 0.4729, 0.1182},
         0.0456,
         0,
         "x = 200,04 mm, U = 0,25 mm (k = 2,36; 95 %)",
         "P = 0,046"},
        {"MarkedLineJustBelowTheLevel",
         {200.0437, 150, 99.99},
         {0.2512, 0.4729, 0.1182},
         0.0497,
         0,
         "x = 200,04 mm, U = 0,25 mm (k = 2,36; 95 %)",
         "P < 0,05"},
    };
    for (const BadTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedLines m = Measured();
        m.analysis.centre = c.centre;
        m.analysis.expandedU = c.U;
        LineFit& last = m.analysis.lines[3];
        // Clears the mark that Measured() sets when the case has no P. For a marked line two
        // digits are normally enough, 0.0456 giving 0,046, but 0.0497 would round to 0,050 and
        // look like the level itself, so it is written as P < 0,05.
        last.outlier = c.markedP.has_value();
        last.outlierP = c.markedP;
        const AnalysisPresentation p = PresentAnalysis(m, Style());
        const std::vector<std::string> lines = Lines(p.centre.text);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[std::size_t(c.coordinate)], c.line);
        const std::string pText = c.pText;
        EXPECT_EQ(p.lines[4].mark, pText.empty() ? "" : "odlehlá (" + pText + ")");
        if (!pText.empty()) {
            EXPECT_NE(p.warnings[0].find("(" + pText + ")"), std::string::npos) << p.warnings[0];
        }
    }
}

// The block of examples/: 400 x 300 x 200 mm, a corner at the origin, hung
// from five points of its surface; every line runs through (200, 150, 100).
std::vector<MeasuredLine> Block() {
    // The common point is the midpoint of each pair, which gives an easy check when a line is
    // changed.
    return {{{0, 0, 0}, {400, 300, 200}},
            {{400, 0, 0}, {0, 300, 200}},
            {{200, 0, 200}, {200, 300, 0}},
            {{0, 300, 0}, {400, 0, 200}},
            {{400, 150, 50}, {0, 150, 150}}};
}

// Three axis-parallel lines through one point of many digits: they meet
// exactly, in an extent of 2.
std::vector<MeasuredLine> MeetingAt(const Eigen::Vector3d& c) {
    std::vector<MeasuredLine> lines;
    for (int j = 0; j < 3; ++j) {
        // Line j runs along axis j from c - 1 to c + 1 in that coordinate. The three directions
        // are perpendicular, so the centre is well determined whatever c is.
        const Eigen::Vector3d step = Eigen::Vector3d::Unit(j);
        lines.push_back({c - step, c + step});
    }
    return lines;
}

TEST(PresentAnalysis, LinesThatMeetWithinRoundingReadCleanly) {
    AnalysedLines m = AnalyseUsedLines(Block(), {}, std::nullopt);
    EXPECT_EQ(m.extent, 400);
    ASSERT_TRUE(MeetWithinRounding(m));
    // The step is about one spacing of doubles near 200, so T really differs from the centre, and
    // the distance must still read 0 and not 2.8e-14.
    m.T = m.analysis.centre + Eigen::Vector3d(3e-14, 0, 0);
    const AnalysisPresentation p = PresentAnalysis(m, Style());
    // k is taken from the analysis and rounded as the text rounds it, so the comparison below is
    // about the coordinates and the zero U.
    const std::string k = " (k = " + RoundedSignificant(m.analysis.kCoordinate, 3, ",") + "; 95 %)";
    EXPECT_EQ(p.centre.text, "x = 200 mm, U = 0 mm" + k + "\ny = 150 mm, U = 0 mm" + k +
                                 "\nz = 100 mm, U = 0 mm" + k);
    EXPECT_EQ(p.warnings, std::vector<std::string>{std::string(kExactDataWarning)});
    EXPECT_EQ(p.u.text, "(0; 0; 0) mm");
    EXPECT_EQ(p.s0.text, "0");
    // With no length left the directions mean nothing, so the text must end after a single zero
    // instead of listing three axes.
    EXPECT_TRUE(p.ellipsoid.text.ends_with("; poloosy 0 mm")) << p.ellipsoid.text;
    EXPECT_EQ(p.distance.text, "0");
    for (const LineTexts& row : p.lines) {
        EXPECT_EQ(row.residual, "0");
        EXPECT_EQ(row.shift, "0");
    }
    // No number of the report is rounding noise written out: no run of ten
    // zeros in any cell.
    const ReportAnalysis r = ReportAnalysisTexts(p);
    for (const TextTable* table : {&r.result, &r.lineRows})
        for (const std::vector<std::string>& row : *table)
            for (const std::string& cell : row)
                EXPECT_EQ(cell.find("0000000000"), std::string::npos) << cell;
    // The copy table keeps full precision all the same.
    EXPECT_EQ(CopyTable(m, Style())[1][1], ExactText(m.analysis.centre(0), ","));
}

TEST(PresentAnalysis, LinesThatMeetGiveTenSignificantDigitsAtMost) {
    // Extent 2: the 10th digit of the extent is at 10^-9; x has its 10th
    // digit at 10^-7, y shows its digits down to 10^-9.
    const AnalysedLines m =
        AnalyseUsedLines(MeetingAt({123.456789012345, 0.000123456789, 50}), {}, std::nullopt);
    ASSERT_TRUE(MeetWithinRounding(m));
    const std::string& text = PresentAnalysis(m, Style("m", ".")).centre.text;
    // Trailing zeros are dropped: x rounded at 10^-7 is 123.4567890 and reads 123.456789. For y
    // the place 10^-9 set by the extent is the limit, so 0.000123456789 becomes 0.000123457.
    EXPECT_TRUE(text.starts_with("x = 123.456789 m, U = 0 m")) << text;
    EXPECT_NE(text.find("\ny = 0.000123457 m, U = 0 m"), std::string::npos) << text;
    EXPECT_NE(text.find("\nz = 50 m, U = 0 m"), std::string::npos) << text;
}

TEST(PresentAnalysis, ScatterAboveTheRoundingIsReadAsScatter) {
    // One line of the block moved by a millionth of a millimetre: u is far
    // above 1e-12 of the extent, so the texts give U at its own digits.
    std::vector<MeasuredLine> lines = Block();
    // Both ends move by the same amount, so the line keeps its direction and is only shifted. The
    // limit for an extent of 400 is 4e-10, well below the shift of 1e-6.
    lines[4].a.z() += 1e-6;
    lines[4].b.z() += 1e-6;
    const AnalysedLines m = AnalyseUsedLines(lines, {}, std::nullopt);
    EXPECT_FALSE(MeetWithinRounding(m));
    const AnalysisPresentation p = PresentAnalysis(m, Style());
    EXPECT_EQ(std::find(p.warnings.begin(), p.warnings.end(), kExactDataWarning), p.warnings.end());
    // The decimal comma matters in this search: the exact case writes "U = 0 mm", which does not
    // match, while a U of a few millionths does.
    EXPECT_NE(p.centre.text.find("U = 0,00000"), std::string::npos) << p.centre.text;
    // An extent that is not known never counts as exact.
    AnalysedLines unknown = AnalyseUsedLines(Block(), {}, std::nullopt);
    // The points are the same exact ones as before; only the extent is taken away. With no scale
    // to judge the rounding by, the warning about exact data must not appear.
    unknown.extent = 0;
    EXPECT_FALSE(MeetWithinRounding(unknown));
    EXPECT_EQ(PresentAnalysis(unknown, Style()).warnings,
              std::vector<std::string>{std::string(kNoWarnings)});
}

TEST(PointExtent, LargestRangeOfOneCoordinate) {
    // x spans 0 to 400, more than the 300 of y and the 200 of z. With no points there is no range,
    // and the extent is 0, which counts as not known.
    EXPECT_EQ(PointExtent(Block()), 400);
    EXPECT_EQ(PointExtent({}), 0);
    const double big = std::numeric_limits<double>::max();
    const std::vector<MeasuredLine> far = {{{-big, 0, 0}, {big, 0, 0}}};
    EXPECT_EQ(PointExtent(far), big); // the range overflows; the extent stays finite
}

TEST(SemiAxes, LengthsAndDirectionsOfARotatedEllipsoid) {
    // Axes 3 and 1 along (1, 1, 0)/sqrt 2 and (1, -1, 0)/sqrt 2, 2 along z.
    const double h = std::sqrt(0.5);
    Eigen::Matrix3d R;
    R << h, -h, 0, h, h, 0, 0, 0, 1;
    // The columns of R are the axes, with variances 9, 1 and 4 in that order. Each length is the
    // factor 2 times the square root, 6, 2 and 4, so sorting has to bring the z axis into the
    // middle.
    const Eigen::Matrix3d C = R * Eigen::Vector3d(9, 1, 4).asDiagonal() * R.transpose();
    const std::array<SemiAxis, 3> axes = SemiAxes(C, 2);
    EXPECT_NEAR(axes[0].length, 6, 1e-12);
    EXPECT_NEAR(axes[1].length, 4, 1e-12);
    EXPECT_NEAR(axes[2].length, 2, 1e-12);
    EXPECT_TRUE(axes[0].direction.isApprox(Eigen::Vector3d(h, h, 0), 1e-12));
    EXPECT_TRUE(axes[1].direction.isApprox(Eigen::Vector3d(0, 0, 1), 1e-12));
    // The largest component is positive: (-h, h) turns to (h, -h).
    EXPECT_TRUE(axes[2].direction.isApprox(Eigen::Vector3d(h, -h, 0), 1e-12));
}

} // namespace
} // namespace cogcalc
