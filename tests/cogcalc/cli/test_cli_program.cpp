/*
 * Checks the cogcalc command line end to end: a test writes an input file, calls RunProgram on it
 * and compares exit status, standard output and standard error with what is expected. For small
 * inputs the reference is ComputeCentreOfGravity itself, called on the same texts, so the expected
 * window texts are computed rather than stored. Larger tables are judged by their least-squares
 * analysis alone, mostly through the JSON output. The tables of cases are built from shared
 * constants and helpers, which must be defined above them in this file. The expected messages are
 * Czech and compared byte for byte, so a changed wording needs a change here too.
 */
#include "cogcalc/cli/cli_program.h"

#include "cogcalc/cli/input_lines.h"
#include "cogcalc/core/compute_action.h"
#include "cogcalc/core/coordinate_reader.h"
#include "cogcalc/view/analysis_presentation.h"
#include "common/errors/exceptions.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace cogcalc {
namespace {

using common::testing::TempFolder;
using nlohmann::json;
using Args = std::vector<std::string>;

// The coordinate file the window loads: per point a number line, then x, y, z.
std::string CoordinateFile(const std::vector<std::string>& texts) {
    std::string file;
    for (std::size_t i = 0; i < texts.size(); i += 3)
        file += std::to_string(i / 3 + 1) + "\n" + texts[i] + "\n" + texts[i + 1] + "\n" +
                texts[i + 2] + "\n";
    return file;
}

// Fits a list of any length to the fixed set of fields. Texts past the last field are dropped, and
// fields past the last text stay as CoordinateTexts creates them.
CoordinateTexts Fields(const std::vector<std::string>& texts) {
    CoordinateTexts fields;
    for (std::size_t i = 0; i < texts.size() && i < fields.size(); ++i)
        fields[i] = texts[i];
    return fields;
}

// Swallows both display calls, because the tests read the results from the returned snapshot and
// not from what is shown.
class NoView : public ResultView {
    void ShowPartialResultsHeading() override {}
    void ShowResults(const ResultTexts&) override {}
};

// Gives the reference result by running the window's computation directly, without a file or the
// command line. The texts must already use the given separator. An exception from the computation
// passes through to the caller, and the test of the first failing field relies on that.
MeasurementSnapshot Window(const std::vector<std::string>& texts, int count,
                           std::string_view separator) {
    NoView view;
    return ComputeCentreOfGravity(Fields(texts), count, separator, view);
}

// Five skew suspensions of a body, in millimetres.
const std::vector<std::string> kFive = {
    "12.5",  "-3.25",  "140.75", "13.125", "-2.5",  "40.0",  "-60.25", "48.5",  "75.125", "80.75",
    "51.0",  "70.5",   "5.5",    "-70.25", "90.0",  "3.75",  "65.5",   "88.25", "45.125", "20.5",
    "130.0", "-30.25", "-15.75", "60.5",   "-20.0", "-25.5", "110.25", "35.75", "30.125", "65.0"};

// Keeps the leading suspensions, six texts to each: First(4) keeps 24 texts, which CoordinateFile
// turns into 32 lines. With the default list the count must not exceed 5, as resize would
// otherwise add empty texts. The list is taken by value, so kFive stays whole.
std::vector<std::string> First(int suspensions, std::vector<std::string> texts = kFive) {
    texts.resize(std::size_t(suspensions) * 6);
    return texts;
}

// Replaces each decimal point with sep. The search goes on behind the inserted text; without that
// step a replacement of "." by "." would find the same place forever. With "," the text "12.5"
// matches at 2, becomes "12,5", and the search resumes at 3.
std::vector<std::string> WithSeparator(std::vector<std::string> texts, const std::string& sep) {
    for (std::string& t : texts)
        for (std::size_t p = 0; (p = t.find('.', p)) != std::string::npos; p += sep.size())
            t.replace(p, 1, sep);
    return texts;
}

// Gives each test its own folder for input files, since GoogleTest builds a new fixture object for
// every test and every parameter.
class CliTest : public ::testing::Test {
  protected:
    // Writes content to input.txt and passes its path as the last argument, behind the options.
    // The arguments are taken by value, so the caller can use the same list for a second run.
    // Repeated calls within a test use the same file name, so read what a run returned and not the
    // file.
    ProgramOutput Run(const std::string& content, Args args, std::string_view separator = ".") {
        args.push_back(folder_.Write("input.txt", content));
        return RunProgram(args, separator);
    }
    // Must name the same file as Run, because the expected messages are built from this path.
    std::string Path() const { return folder_ / "input.txt"; }

    TempFolder folder_;
};

// --- The window's texts -----------------------------------------------------

struct WindowCase {
    // Becomes the last part of the test's name, so it has to be unique within its table and made
    // of letters, digits or underscores.
    const char* name;
    std::vector<std::string> texts; // in the file
    // Options without --json; the test adds that itself for one of its two runs.
    Args args;
    int count; // the window's selector
    std::string separator;
};

// Each row pairs a file with the count the program should arrive at, either from --count or from
// the number of lines. ThreeOfFive holds 40 lines yet must use only three suspensions. The rows
// are built at start-up from kFive, which works because objects in one source file are initialised
// in the order of their definitions.
const WindowCase kWindow[] = {
    {"TwoSuspensions", {"0", "0", "0", "0", "0", "1", "0", "4", "0", "1", "4", "0"}, {}, 2, "."},
    {"ThreeOfFive", kFive, {"--count", "3"}, 3, "."},
    {"FiveFromFortyLines", kFive, {}, 5, "."},
    {"FourFromThirtyTwoLines", First(4), {}, 4, "."},
    {"DecimalComma", WithSeparator(kFive, ","), {}, 5, ","},
    {"BlanksAroundNumbers",
     {" 1.5 ", "0", "0", "1.5", "0", "10", "0", "4", "0", "1", "4", "0  "},
     {"--count", "2"},
     2,
     "."},
};

// Joins the folder and Run of CliTest with the parameter access of GoogleTest, so each case gets a
// folder of its own.
class WindowTextsTest : public CliTest, public ::testing::WithParamInterface<WindowCase> {};

// Runs each case twice, first as JSON and then as plain text, and holds both against one snapshot
// of the direct computation.
TEST_P(WindowTextsTest, AreTheWindowsOwn) {
    const WindowCase& c = GetParam();
    const MeasurementSnapshot window = Window(c.texts, c.count, c.separator);

    // A copy takes --json, so c.args is still free of it for the text run below.
    Args args = c.args;
    args.push_back("--json");
    const ProgramOutput json_ = Run(CoordinateFile(c.texts), args, c.separator);
    // The status is asserted before parsing, so a failed run shows its error message instead of a
    // JSON parse exception.
    ASSERT_EQ(json_.status, kExitSuccess) << json_.err;
    EXPECT_EQ(json_.err, "");
    const json j = json::parse(json_.out);
    EXPECT_EQ(j["count"], c.count);
    EXPECT_EQ(j["texts"]["partialCentres"], window.texts.partialCentres);
    EXPECT_EQ(j["texts"]["centre"], window.texts.centre);
    EXPECT_EQ(j["texts"]["partialDeviations"], window.texts.partialDeviations);
    EXPECT_EQ(j["texts"]["lineDeviations"], window.texts.lineDeviations);
    EXPECT_TRUE(j["failure"].is_null());
    EXPECT_TRUE(j["analysisFailure"].is_null());
    const json& centre = j["analysis"]["centre"];
    // The distance is worked out again from the snapshot and the centre in the JSON. It can match
    // to within a few last digits only if the coordinates are written to JSON with their full
    // precision, not rounded as in the texts.
    const double distance = std::hypot(window.T.x.value() - centre[0].get<double>(),
                                       window.T.y.value() - centre[1].get<double>(),
                                       window.T.z.value() - centre[2].get<double>());
    EXPECT_DOUBLE_EQ(j["analysis"]["seedCentreDistance"].get<double>(), distance);

    const ProgramOutput text = Run(CoordinateFile(c.texts), c.args, c.separator);
    ASSERT_EQ(text.status, kExitSuccess) << text.err;
    // The text report opens with the four window texts, a blank line closing each pair. Only this
    // opening is compared, because the analysis follows it.
    const std::string expected = window.texts.partialCentres + "\n" + window.texts.centre + "\n\n" +
                                 window.texts.partialDeviations + "\n" +
                                 window.texts.lineDeviations + "\n\n";
    EXPECT_EQ(text.out.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, WindowTextsTest, ::testing::ValuesIn(kWindow),
                         [](const auto& info) { return std::string(info.param.name); });

// Without --count a coordinate file gives as many whole suspensions as it
// holds, at least 2 and at most 5.
TEST_F(CliTest, CountFollowsTheLinesOfTheFile) {
    // The 40 lines of kFive get eight more, enough for a sixth suspension, so that the upper limit
    // of five is tested as well.
    const std::string full = CoordinateFile(kFive) + "1\n2\n3\n4\n5\n6\n7\n8\n";
    const struct {
        // The count is the number of lines divided by 8, rounded down and capped at 5. So 23 lines
        // give 2, 24 give 3, and 48 would give 6 but stay at 5. The pairs sit on both sides of
        // each step.
        int lines, count;
    } cases[] = {{16, 2}, {23, 2}, {24, 3}, {31, 3}, {32, 4}, {39, 4}, {40, 5}, {48, 5}};
    for (const auto& c : cases) {
        // Moves end to just behind the newline of line c.lines, so the cut file finishes with a
        // complete line. The full text needs at least that many newlines: a failed find gives
        // npos, and adding 1 would wrap end round to 0.
        std::size_t end = 0;
        for (int k = 0; k < c.lines; ++k)
            end = full.find('\n', end) + 1;
        const ProgramOutput o = Run(full.substr(0, end), {"--json"});
        ASSERT_EQ(o.status, kExitSuccess) << c.lines << " lines: " << o.err;
        EXPECT_EQ(json::parse(o.out)["count"], c.count) << c.lines << " lines";
    }
}

// --- Tables -----------------------------------------------------------------

// Eight lines through (250, -120, 480), their points off by up to 0.05.
std::string EightLineTable() {
    return "# eight suspensions\n"
           "Ax\tAy\tAz\tBx\tBy\tBz\n"
           "250.01\t-120\t880\t250\t-119.98\t230\n"
           "650\t-120.02\t480\t-150\t-120\t480.03\n"
           "250\t280\t480.04\t250.02\t-520\t480\n"
           "532.84\t162.86\t480\t-32.86\t-402.82\t480.01\n"
           "250.03\t162.84\t762.84\t250\t-402.84\t197.18\n"
           "532.86\t-120\t762.83\t-32.84\t-120.02\t197.14\n"
           "480.94\t110.94\t710.94\t19.06\t-350.94\t249.04\n"
           "19.05\t110.96\t710.95\t480.94\t-350.94\t249.05\n";
}

// The output of a long table reaches the sink in pieces, none of them the
// whole report, and together it is the report.
TEST_F(CliTest, TheOutputComesInPieces) {
    // With 2000 rows added to the eight, the report is long enough to have to be delivered in
    // several parts. The last digit of one coordinate varies with i % 10, so the added lines are
    // not all the same.
    std::string table = EightLineTable();
    for (int i = 0; i < 2000; ++i)
        table += "250 -120 480.0" + std::to_string(i % 10) + " 250.01 -119.99 0\n";
    for (const bool json : {true, false}) {
        Args args = {folder_.Write("long.txt", table)};
        if (json)
            args.insert(args.begin(), "--json");
        // The run without a sink returns the whole report in out and serves as the reference for
        // the streamed run.
        const ProgramOutput whole = RunProgram(args, ".");
        std::vector<std::string> pieces;
        const ProgramOutput streamed =
            RunProgram(args, ".", [&](std::string_view piece) { pieces.emplace_back(piece); });
        ASSERT_EQ(streamed.status, whole.status) << streamed.err;
        // With a sink the report goes there alone; out stays empty, so nothing is delivered twice.
        EXPECT_EQ(streamed.out, "");
        std::string joined;
        for (const std::string& piece : pieces)
            joined += piece;
        EXPECT_EQ(joined, whole.out);
        EXPECT_GT(pieces.size(), 2u) << (json ? "JSON" : "text");
        // A count of pieces alone would also accept one huge piece among some tiny ones, so each
        // has to stay under half of the report.
        for (const std::string& piece : pieces)
            EXPECT_LT(piece.size(), whole.out.size() / 2);
    }
}

TEST_F(CliTest, ATableOfEightLinesIsAnalysed) {
    const ProgramOutput o = Run(EightLineTable(), {"--json", "--sigma", "0.02"});
    ASSERT_EQ(o.status, kExitSuccess) << o.err;
    EXPECT_EQ(o.err, "");
    const json j = json::parse(o.out);
    EXPECT_EQ(j["count"], 8);
    // Eight lines are more than the five the window can take, so its computation does not run.
    // That leaves both its texts and its failure null, and further down the distance between the
    // two centres as well.
    EXPECT_TRUE(j["texts"].is_null());
    EXPECT_TRUE(j["failure"].is_null());
    const json& a = j["analysis"];
    EXPECT_NEAR(a["centre"][0].get<double>(), 250, 0.05);
    EXPECT_NEAR(a["centre"][1].get<double>(), -120, 0.05);
    EXPECT_NEAR(a["centre"][2].get<double>(), 480, 0.05);
    // Each line gives two conditions and the centre takes three unknowns: 2 * 8 - 3 = 13.
    EXPECT_EQ(a["dof"], 13);
    EXPECT_EQ(a["lines"].size(), 8u);
    EXPECT_TRUE(a["seedCentreDistance"].is_null());
    EXPECT_EQ(a["sigma"], 0.02);
    EXPECT_EQ(a["covarianceFromSigma"].size(), 3u);
    EXPECT_EQ(a["uFromSigma"].size(), 3u);
    // This is the factor for a 95 % region in three dimensions with a known sigma, the square root
    // of the chi-square quantile for 3 degrees of freedom: sqrt(7.8147) = 2.7955.
    EXPECT_NEAR(a["k95FromSigma"].get<double>(), 2.7955, 1e-4);
    // Here contains is used because reading a missing key with [] from a const json is undefined
    // in this library and would not give null.
    for (const char* key : {"s0", "covariance", "u", "k95", "condition", "weakAxis", "dop",
                            "minAngleDeg", "weakGeometry"})
        EXPECT_TRUE(a.contains(key)) << key;
    // Each coordinate's U with Student's k for 13 degrees of freedom, and
    // with 1.96 from sigma.
    EXPECT_NEAR(a["kCoordinate"].get<double>(), 2.160369, 1e-6);
    EXPECT_NEAR(a["kCoordinateFromSigma"].get<double>(), 1.959964, 1e-6);
    // The expanded uncertainty of each axis must be exactly its own factor times its own standard
    // uncertainty, once from the scatter and once from the given sigma. A mix-up of the two
    // factors would show at once, 2.16 against 1.96.
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(a["expandedU"][k].get<double>(),
                         a["kCoordinate"].get<double>() * a["u"][k].get<double>());
        EXPECT_DOUBLE_EQ(a["expandedUFromSigma"][k].get<double>(),
                         a["kCoordinateFromSigma"].get<double>() *
                             a["uFromSigma"][k].get<double>());
    }
    for (const json& line : a["lines"]) {
        EXPECT_TRUE(line["outlierStatistic"].is_number()) << line;
        const double p = line["outlierP"].get<double>();
        EXPECT_TRUE(p >= 0 && p <= 1) << line;
        // The mark has to follow from the published p alone, so a reader of the JSON can repeat
        // the decision. The limit is strict: p of exactly 0.05 is not an outlier.
        EXPECT_EQ(line["outlier"], p < 0.05) << line;
    }
    const json& test = a["varianceTest"];
    ASSERT_TRUE(test.is_object());
    EXPECT_GT(test["statistic"].get<double>(), 0);
    // The complement of the rule for outliers: here p of exactly 0.05 still counts as consistent.
    EXPECT_EQ(test["consistent"], test["p"].get<double>() >= 0.05);

    // Without --sigma its keys are absent.
    const json plain = json::parse(Run(EightLineTable(), {"--json"}).out);
    // Absent is different from null here: a key from sigma is missing when no sigma was given,
    // while null marks a value that was asked for or expected but cannot be determined.
    EXPECT_FALSE(plain["analysis"].contains("sigma"));
    EXPECT_FALSE(plain["analysis"].contains("k95FromSigma"));
    EXPECT_FALSE(plain["analysis"].contains("varianceTest"));
}

// The model, the tests behind the marks, the semi-axes and the reliability
// of every line.
TEST_F(CliTest, JsonNamesTheModelTheTestsAndEachLinesReliability) {
    const json j = json::parse(Run(EightLineTable(), {"--json", "--sigma", "0.02"}).out);
    const json& a = j["analysis"];
    // The whole object is compared, so an added key in the model fails the test too.
    EXPECT_EQ(a["model"], json::parse(R"({"weights": "points", "planar": false})"));
    EXPECT_EQ(a["tests"]["alpha"], 0.05);
    // The second number is the 13 degrees of freedom less the 2 of the first: 13 - 2 = 11.
    EXPECT_EQ(a["tests"]["outlierDistribution"], json::parse("[2, 11]"));
    EXPECT_EQ(a["tests"]["mdbPower"], 0.8);
    // For 2 degrees of freedom, a level of 0.05 and a power of 0.8 this value would be about 9.63
    // if the second number of the distribution were endless. A finite one such as 11 raises it,
    // hence a bound of 10.
    EXPECT_GT(a["tests"]["lambda0"].get<double>(), 10);
    ASSERT_EQ(a["semiAxes"].size(), 3u);
    // The semi-axes come sorted with the longest first.
    EXPECT_GE(a["semiAxes"][0]["length"].get<double>(), a["semiAxes"][2]["length"].get<double>());
    EXPECT_EQ(a["semiAxesFromSigma"].size(), 3u);
    const std::string direction = a["varianceTest"]["direction"];
    EXPECT_TRUE(direction == "larger" || direction == "smaller") << direction;
    // The redundancies of the lines share out the degrees of freedom between them, so their sum
    // must be 2 * 8 - 3 = 13 whatever the single values are.
    double redundancy = 0;
    for (const json& line : a["lines"]) {
        EXPECT_GE(line["weight"].get<double>(), 0.5) << line;
        EXPECT_GT(line["mdb"].get<double>(), 0) << line;
        EXPECT_GT(line["mdbEffect"].get<double>(), 0) << line;
        redundancy += line["redundancy"].get<double>();
    }
    EXPECT_NEAR(redundancy, 13, 1e-9);
}

// Two lines typed with y = 0 lie in one plane and always meet: no scatter of
// their own, so nothing from it, and U from sigma alone.
TEST_F(CliTest, TwoFlatLinesGiveNoUncertaintyFromTheirScatter) {
    // The first line is the z axis and the second runs along x at z = 50, so they cross at (0, 0,
    // 50). In space two lines would leave 2 * 2 - 3 = 1 degree of freedom; with the model planar
    // none is left, and nothing can be estimated from the scatter.
    const std::string table = "0 0 0 0 0 100\n-50 0 50 50 0 50\n";
    const json plain = json::parse(Run(table, {"--json"}).out);
    const json& a = plain["analysis"];
    EXPECT_EQ(a["model"]["planar"], true);
    EXPECT_EQ(a["dof"], 0);
    // These keys are present with null, unlike the sigma keys, which are left out when no sigma is
    // given.
    for (const char* key : {"s0", "covariance", "u", "k95", "kCoordinate", "expandedU", "semiAxes"})
        EXPECT_TRUE(a[key].is_null()) << key;
    const ProgramOutput text = Run(table, {"--sigma", "0.1"});
    ASSERT_EQ(text.status, kExitSuccess) << text.err;
    // The text has to say why there is no uncertainty from the scatter, and the next check that U
    // then rests on the given sigma.
    EXPECT_NE(text.out.find("Dvě přímky v jedné rovině se vždy protnou"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("U je určena ze zadané σ."), std::string::npos) << text.out;
    const json withSigma = json::parse(Run(table, {"--json", "--sigma", "0.1"}).out);
    EXPECT_GT(withSigma["analysis"]["expandedUFromSigma"][0].get<double>(), 0);
    // The variance test compares the scatter with sigma; with no scatter to compare it stays null
    // even though sigma is given.
    EXPECT_TRUE(withSigma["analysis"]["varianceTest"].is_null());
}

// Three lines are each left out, but none is tested: the keys are there,
// null.
TEST_F(CliTest, UntestedLinesHaveNullTestKeys) {
    // These are the first three data rows of EightLineTable, one along each axis. They leave 2 * 3
    // - 3 = 3 degrees of freedom, of which only one would remain for testing a line that takes two
    // away.
    const std::string table = "250.01\t-120\t880\t250\t-119.98\t230\n"
                              "650\t-120.02\t480\t-150\t-120\t480.03\n"
                              "250\t280\t480.04\t250.02\t-520\t480\n";
    const ProgramOutput o = Run(table, {"--json"});
    ASSERT_EQ(o.status, kExitSuccess) << o.err;
    const json j = json::parse(o.out);
    ASSERT_EQ(j["analysis"]["lines"].size(), 3u);
    for (const json& line : j["analysis"]["lines"]) {
        // The shift of the centre still exists, because the two lines that remain determine a
        // centre without the third.
        EXPECT_TRUE(line["looShift"].is_number()) << line;
        EXPECT_TRUE(line["outlierStatistic"].is_null()) << line;
        EXPECT_TRUE(line["outlierP"].is_null()) << line;
        // The mark stays a plain false and not null, so a reader can use it as a boolean without a
        // check.
        EXPECT_EQ(line["outlier"], false);
    }
}

// A table of up to five lines also gets the window's computation, of the
// same numbers the window would read.
TEST_F(CliTest, ASmallTableGetsTheWindowsTexts) {
    // The texts keep decimal points, while the table below is written with decimal commas and
    // semicolons. The numbers are the same, so the results can be compared with Window.
    const std::vector<std::string> texts = First(3);
    std::string table = "A.x;A.y;A.z;B.x;B.y;B.z\n";
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 6; ++k)
            table += WithSeparator({texts[std::size_t(i * 6 + k)]}, ",")[0] + (k < 5 ? ";" : "\n");
    }
    // The file stays as it is and only the program's separator changes. A table must be readable
    // under both, and the window texts must come out in the separator that was passed.
    for (const std::string separator : {".", ","}) {
        const ProgramOutput o = Run(table, {"--json"}, separator);
        ASSERT_EQ(o.status, kExitSuccess) << o.err;
        const json j = json::parse(o.out);
        // The window accepts numbers only in its own separator, so the texts are converted before
        // the reference is computed.
        const MeasurementSnapshot window = Window(WithSeparator(texts, separator), 3, separator);
        EXPECT_EQ(j["count"], 3);
        EXPECT_EQ(j["texts"]["centre"], window.texts.centre);
        EXPECT_EQ(j["texts"]["lineDeviations"], window.texts.lineDeviations);
        EXPECT_TRUE(j["analysis"]["seedCentreDistance"].is_number());
    }
}

TEST_F(CliTest, TextRoundsForReadingAndSaysWhyTheDistanceIsMissing) {
    // Lines 1 and 2 are parallel: the window's pair (1, 2) divides by zero,
    // while the three lines together have a least-squares centre.
    const ProgramOutput o = Run("0 0 0 0 0 1\n1 0 0 1 0 1\n0 0 0.5 1 1 0.5\n", {}, ",");
    // The failed window computation decides the exit status, even though the analysis succeeded
    // and is printed in full.
    ASSERT_EQ(o.status, kExitFailed) << o.err;
    EXPECT_NE(o.out.find("\nVzdálenost |T − c| [mm]: nelze určit, výpočet těžiště selhal\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("\nTěžiště MNČ c: x = "), std::string::npos) << o.out;
    // A number in scientific notation would contain "e+" or "e-", so the search of the whole
    // report covers every printed value.
    EXPECT_EQ(o.out.find("e+"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("e-"), std::string::npos) << o.out;
}

// Runs one table with three units: a given one, an empty one and the default.
TEST_F(CliTest, EveryLengthOfTheTextCarriesTheUnit) {
    const std::string table = "0 0 0 0 0 1\n1 0 0 1.5 1 1\n0 2 0.5 1 2 0.5\n";
    const ProgramOutput metres = Run(table, {"--unit", "m"});
    ASSERT_EQ(metres.status, kExitSuccess) << metres.err;
    for (const char* text :
         {"\ns0 [m]: ", " m, U = ", " m (k = ", "Reziduum [m]", "MDB [m]", "Vliv MDB na c [m]"})
        EXPECT_NE(metres.out.find(text), std::string::npos) << text << "\n" << metres.out;
    // The unit appears in many places of the report. Searching all of it for "mm" finds a place
    // where the default is still written out.
    EXPECT_EQ(metres.out.find("mm"), std::string::npos) << metres.out;
    // The form with "=" can carry an empty value. The brackets then go together with the unit, so
    // the label is "s0:" and not "s0 []:".
    const ProgramOutput none = Run(table, {"--unit="});
    EXPECT_NE(none.out.find("\ns0: "), std::string::npos) << none.out;
    EXPECT_NE(Run(table, {}).out.find("\ns0 [mm]: "), std::string::npos);
}

TEST_F(CliTest, TextShowsTheOutlierAndTheWeakGeometry) {
    std::string table = EightLineTable();
    // Line 5 moved 3 mm sideways.
    const std::string from = "250.03\t162.84\t762.84\t250\t-402.84\t197.18";
    // Both points get the same 3 mm along x, so the line keeps its direction. It runs in y and z,
    // which makes the whole move perpendicular to it, and the residual sees all of it. The text in
    // from must match the row of EightLineTable exactly, or replace throws because the search
    // found nothing.
    table.replace(table.find(from), from.size(), "253.03\t162.84\t762.84\t253\t-402.84\t197.18");
    const ProgramOutput o = Run(table, {});
    ASSERT_EQ(o.status, kExitSuccess) << o.err;
    // The row of line 5 alone is marked, and the warnings name it.
    std::vector<std::string> marked;
    std::size_t start = 0;
    // Goes through the report line by line; start moves just behind each newline, and a rest
    // without a newline would not be looked at.
    for (std::size_t end; (end = o.out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = o.out.substr(start, end - start);
        // "Použita" and "Odlehlá" both "ano"; the reliability columns follow.
        const std::size_t first = line.find("  ano  ");
        // The second search starts one character on and not behind the whole match, because
        // neighbouring cells may share their blanks: in "  ano  ano  " the second match begins at
        // 5, inside the first.
        if (first != std::string::npos && line.find("  ano  ", first + 1) != std::string::npos)
            marked.push_back(line);
    }
    ASSERT_EQ(marked.size(), 1u) << o.out;
    // The line number is right-aligned in six characters, so comparing all six tells 5 from 15 or
    // 50.
    EXPECT_EQ(marked[0].substr(0, 6), "     5");
    EXPECT_NE(o.out.find("\n  Přímka 5 je "), std::string::npos) << o.out;
    // The good directions of the eight lines stay good when one line is moved, so an outlier alone
    // must not bring the warning about geometry.
    EXPECT_EQ(o.out.find(kWeakGeometryWarning), std::string::npos);

    // Over a length of 1000 the three lines differ by only 0.5 sideways, about 0.03 degrees
    // between neighbours. That still determines a centre, so the program succeeds and only warns.
    const ProgramOutput weak = Run("0 0 0 0 0 1000\n5 1 0 5 1.5 1000\n-5 0 0 -5 -0.5 1000\n", {});
    ASSERT_EQ(weak.status, kExitSuccess) << weak.err;
    EXPECT_NE(weak.out.find(kWeakGeometryWarning), std::string::npos) << weak.out;
}

// --- Failures and exit statuses ---------------------------------------------

struct FailureCase {
    const char* name;
    std::string content;
    // Options without --json, as in WindowCase; the test runs each case with and without it.
    Args args;
    int status;
    std::string err;             // after "cogcalc-cli: ", with FILE for the file's path
    const char* failureClass;    // nullptr: no failure
    const char* analysisFailure; // nullptr: the analysis is there
};

// Both lines run along z, one through (0, 0) and the other through (5, 1). The second has a
// different length, so it is the direction that matters and not equal differences.
const std::string kParallel =
    CoordinateFile({"0", "0", "0", "0", "0", "1", "5", "1", "2", "5", "1", "9"});
// Both points of the second suspension are (5, 1, 2), so it has no direction at all. The window
// meets the same division by zero as with parallel lines, but the analysis names the real cause.
const std::string kCoincident =
    CoordinateFile({"0", "0", "0", "0", "0", "1", "5", "1", "2", "5", "1", "2"});
// The largest double is about 1.8E308, so 1E400 is well formed as a number but cannot be held.
const std::string kOutOfRange =
    CoordinateFile({"1E400", "0", "0", "0", "0", "1", "0", "4", "0", "1", "4", "0"});
// Beyond what the window rounds to thousandths, well within the analysis.
const std::string kTooFarForTheWindow = CoordinateFile(
    {"1E16", "0", "0", "1E16", "0", "1", "1E16", "4", "0", "10000000000000002", "4", "0"});
// So nearly parallel that only the window still finds a crossing.
const std::string kNearlyParallel =
    CoordinateFile({"0", "0", "0", "0", "0", "1000", "5", "1", "0", "5", "1.000001", "1000"});

// Covers failures of the window alone, of the analysis alone and of both. When both fail, the
// window's message comes first and the analysis's second. The test adds the program's name only at
// the very front, so the second message in an expected text has to bring its own "cogcalc-cli: ".
const FailureCase kFailures[] = {
    {"ParallelSuspensions",
     kParallel,
     {},
     1,
     "Výpočet těžiště selhal: Floating point division by zero.\n"
     "cogcalc-cli: Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.\n",
     "EZeroDivide",
     "Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen."},
    {"CoincidentPoints",
     kCoincident,
     {},
     1,
     "Výpočet těžiště selhal: Floating point division by zero.\n"
     "cogcalc-cli: Přímka 2: body A a B splývají, přímka není určena.\n",
     "EZeroDivide",
     "Přímka 2: body A a B splývají, přímka není určena."},
    {"OutOfRange",
     kOutOfRange,
     {},
     1,
     "Výpočet těžiště selhal: Floating point overflow.\n"
     "cogcalc-cli: Přímka 1: souřadnice '1E400' je mimo rozsah čísel.\n",
     "EOverflow",
     "Přímka 1: souřadnice '1E400' je mimo rozsah čísel."},
    {"OnlyTheWindowFails",
     kTooFarForTheWindow,
     {},
     1,
     "Výpočet těžiště selhal: Invalid floating point operation.\n",
     "EInvalidOp",
     nullptr},
    {"SigmaBeyondTheRange",
     CoordinateFile({"0", "0", "0", "0", "0", "1", "0", "4", "0", "1", "4", "0"}),
     {"--sigma", "1e200"},
     1,
     "Nejistotu σ nelze použít: její čtverce leží mimo rozsah čísel, s nimiž program počítá.\n",
     nullptr,
     "Nejistotu σ nelze použít: její čtverce leží mimo rozsah čísel, s nimiž program počítá."},
    {"OnlyTheAnalysisFails",
     kNearlyParallel,
     {},
     1,
     "Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.\n",
     nullptr,
     "Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen."},
    // The window stops at the first field that fails: a text that is no
    // number after it is never reached.
    {"OutOfRangeBeforeANoNumber",
     CoordinateFile({"0", "0", "0", "0", "0", "1", "0", "1E400", "0", "1", "abc", "0"}),
     {},
     1,
     "Výpočet těžiště selhal: Floating point overflow.\n"
     "cogcalc-cli: Přímka 2: souřadnice '1E400' je mimo rozsah čísel.\n",
     "EOverflow",
     "Přímka 2: souřadnice '1E400' je mimo rozsah čísel."},
    {"OutOfRangeBeforeANoNumberInATable",
     "1E400 0 0 0 0 1\n0 4 0 1 x 0\n",
     {},
     1,
     "Výpočet těžiště selhal: Floating point overflow.\n"
     "cogcalc-cli: Přímka 1: souřadnice '1E400' je mimo rozsah čísel.\n",
     "EOverflow",
     "Přímka 1: souřadnice '1E400' je mimo rozsah čísel."},
};

// Shares the folder and Run with the other tests and takes its cases from kFailures.
class FailureTest : public CliTest, public ::testing::WithParamInterface<FailureCase> {};

// A failure of one computation must not hide the results of the other, so each half of the JSON is
// checked on its own. The text run must then give the same status and the same messages.
TEST_P(FailureTest, IsReportedWithAllThatWasComputed) {
    const FailureCase& c = GetParam();
    Args args = c.args;
    args.push_back("--json");
    const ProgramOutput o = Run(c.content, args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, "cogcalc-cli: " + c.err);
    const json j = json::parse(o.out);
    if (c.failureClass) {
        EXPECT_EQ(j["failure"]["class"], c.failureClass);
        // Cuts the first line out of the error output, newline included, and ties it to the
        // message in the JSON, so the two cannot drift apart.
        EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1),
                  "cogcalc-cli: Výpočet těžiště selhal: " +
                      j["failure"]["message"].get<std::string>() + "\n");
        EXPECT_TRUE(j["texts"].is_null());
        // The analysis may be missing or present, but when it is present it has no window centre
        // to measure a distance to.
        EXPECT_TRUE(j["analysis"].is_null() || j["analysis"]["seedCentreDistance"].is_null());
    } else {
        EXPECT_TRUE(j["failure"].is_null());
        EXPECT_TRUE(j["texts"].is_object());
    }
    if (c.analysisFailure) {
        EXPECT_EQ(j["analysisFailure"], c.analysisFailure);
        EXPECT_TRUE(j["analysis"].is_null());
    } else {
        EXPECT_TRUE(j["analysisFailure"].is_null());
        EXPECT_TRUE(j["analysis"].is_object());
    }

    // The text says the same.
    const ProgramOutput text = Run(c.content, c.args);
    EXPECT_EQ(text.status, c.status);
    // The format of the output must not influence the error stream; both runs have to write the
    // same bytes there.
    EXPECT_EQ(text.err, o.err);
    if (c.failureClass) {
        EXPECT_NE(
            text.out.find("Výpočet těžiště selhal: " + j["failure"]["message"].get<std::string>()),
            std::string::npos)
            << text.out;
    }
    if (c.analysisFailure) {
        EXPECT_NE(text.out.find(std::string("Analýza selhala: ") + c.analysisFailure),
                  std::string::npos)
            << text.out;
    } else {
        // The heading proves that the analysis is printed even when the window's computation
        // failed.
        EXPECT_NE(text.out.find("Analýza metodou nejmenších čtverců"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Measurements, FailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Input the program cannot measure from: status 2, the message alone, one
// line naming the file (and the line where one is at fault).
struct InputCase {
    const char* name;
    std::string content;
    Args args;
    std::string err; // FILE stands for the file's path
    // The default lets a row leave the separator out; only the case about a decimal point under a
    // comma sets another one.
    std::string separator = ".";
};

// The length of 10 is given because the text contains zero bytes, at which a plain literal would
// end. The literal is also split on purpose: joined together, "\xFE" would take the following "1"
// as a hex digit and "\0" the following "2" as an octal one.
const std::string kUtf16 = std::string("\xFF\xFE"
                                       "1\0 \0"
                                       "2\0\n\0",
                                       10);
// Here the zero byte comes before each character and no mark announces the encoding, so the zero
// bytes themselves have to give it away.
const std::string kUtf16WithoutMark = std::string("\0"
                                                  "1\0 \0"
                                                  "2\0\n",
                                                  7);

const InputCase kInput[] = {
    // Tables: every line with a number holds six, wherever it is.
    {"FiveCommaSeparatedNumbers",
     "A,B,C,D,E,F\n1.5,2,3,4,5\n0,4,0,1,4,0\n",
     {},
     "FILE:2: Řádek tabulky má 5 čísel, ne 6."},
    {"SevenCommaSeparatedNumbers",
     "1.5,2,3,4,5,6,7\n0,4,0,1,4,0\n",
     {},
     "FILE:1: Řádek tabulky má 7 čísel, ne 6."},
    {"DecimalCommaInACommaTable",
     "1,5,2,3,4,5,6\n0,4,0,1,4,0\n",
     {},
     "FILE:1: Řádek tabulky má 7 čísel, ne 6."},
    {"DecimalCommaInALaterLine",
     "1.5,2,3,4,5,6\n0,4,0,1,4,0\n0,5,0,0,1,0,0\n",
     {},
     "FILE:3: Řádek tabulky má 7 čísel, ne 6."},
    {"FiveNumbersBetweenBlanks",
     "1 2 3 4 5\n0 4 0 1 4 0\n",
     {},
     "FILE:1: Řádek tabulky má 5 čísel, ne 6."},
    {"OneNumberInALaterLine", "1 2 3 4 5 6\n7\n", {}, "FILE:2: Řádek tabulky má 1 číslo, ne 6."},
    {"TypoInTheFirstLine",
     "1 2 3 4 5 6x\n0 4 0 1 4 0\n0 5 0 1 5 0\n",
     {},
     "FILE:1: Pole 6 není číslo: '6x'."},
    {"NotANumber", "1 2 NaN 4 5 6\n0 4 0 1 4 0\n", {}, "FILE:1: Pole 3 není číslo: 'NaN'."},
    {"TrailingSeparator",
     "1,2,3,4,5,6,\n0,4,0,1,4,0,\n",
     {},
     "FILE:1: Řádek tabulky má 7 polí, ne 6; pole 7 je prázdné."},
    {"CommentAfterTheNumbers",
     "1 2 3 4 5 6 # first\n0 4 0 1 4 0\n",
     {},
     "FILE:1: Řádek tabulky má 8 polí, ne 6; pole 7 není číslo: '#'."},
    {"TypoAfterAByteOrderMark",
     "\xEF\xBB\xBF"
     "1 2 3 4 5 6x\n0 4 0 1 4 0\n",
     {},
     "FILE:1: Pole 6 není číslo: '6x'."},
    {"EmptyField", "1;;3;4;5;6\n0;4;0;1;4;0\n", {}, "FILE:1: Pole 2 je prázdné."},
    {"NoNumberInATable",
     "x y z\n1 2 3 4 5 6\n1 2 3.5.1 4 5 6\n",
     {},
     "FILE:3: Pole 3 není číslo: '3.5.1'."},
    // Headers stand only before the first data line: after it a line with no
    // number is a mistyped row, never skipped.
    {"CommasInASemicolonTable",
     "A.x;A.y;A.z;B.x;B.y;B.z\n0;0;0;0;0;1\n0,300,0,400,0,200\n0;4;0;1;4;0\n",
     {},
     "FILE:3: Řádek nemá žádné číslo: '0,300,0,400,0,200'; záhlaví smí stát jen před prvním "
     "řádkem dat."},
    {"LetterOForZero",
     "0 0 0 0 0 1\nO O O O O O\n0 4 0 1 4 0\n",
     {},
     "FILE:2: Řádek nemá žádné číslo: 'O O O O O O'; záhlaví smí stát jen před prvním řádkem "
     "dat."},
    {"HeaderAfterTheData",
     "0 0 0 0 0 1\n0 4 0 1 4 0\n\n# second set\nAx Ay Az Bx By Bz\n0 5 0 1 5 0\n",
     {},
     "FILE:5: Řádek nemá žádné číslo: 'Ax Ay Az Bx By Bz'; záhlaví smí stát jen před prvním "
     "řádkem dat."},
    {"WordsAfterTheLastRow",
     "0,0,0,0,0,1\n0,4,0,1,4,0\nkonec\t\n",
     {},
     "FILE:3: Řádek nemá žádné číslo: 'konec\\t'; záhlaví smí stát jen před prvním řádkem dat."},
    {"NoNumberBeforeAnOutOfRange",
     "0 0 0 0 0 1\n0 4 x 1E400 4 0\n",
     {},
     "FILE:2: Pole 3 není číslo: 'x'."},
    {"ControlsAndLengthOfAQuote",
     "0 0 0 0 0 1\n0 4 0 1 4 \x1B[1m" + std::string(60, '9') + "\n",
     {},
     "FILE:2: Pole 6 není číslo: '\\x1B[1m" + std::string(36, '9') + "…'."},
    {"LineOverTheBound",
     "1 2 3 4 5 6\n" + std::string(128 * 1024 + 1, 'x') + "\n",
     {},
     "FILE:2: Řádek je delší než 131072 znaků."},
    {"OneLineTable",
     "# one\n0 0 0 0 0 1\n",
     {},
     "FILE:2: Tabulka má jen jeden řádek dat; přímky musí být aspoň dvě."},
    {"CountOfATable",
     "1 2 3 4 5 6\n1 2 3 6 5 4\n",
     {"--count", "2"},
     "FILE: --count platí jen pro soubor souřadnic, tabulka se použije celá."},
    // Files with nothing to measure.
    {"EmptyFile", "", {}, "FILE: Soubor je prázdný."},
    {"OnlyComments",
     "# a\n\n  # b\n",
     {},
     "FILE: Soubor nemá žádný řádek s číslem, jen komentáře, záhlaví nebo prázdné řádky."},
    {"OnlyAHeader",
     "Ax Ay Az Bx By Bz\n",
     {},
     "FILE: Soubor nemá žádný řádek s číslem, jen komentáře, záhlaví nebo prázdné řádky."},
    {"Utf16",
     kUtf16,
     {},
     "FILE: Soubor je v kódování UTF-16; čte se jen UTF-8, ASCII nebo Windows-1250."},
    {"Utf16WithoutItsMark",
     kUtf16WithoutMark,
     {},
     "FILE: Soubor je v kódování UTF-16; čte se jen UTF-8, ASCII nebo Windows-1250."},
    // Coordinate files: the window's reader, the window's separator.
    {"NoNumberInACoordinateFile",
     CoordinateFile({"0", "0", "0", "0", "0", "1", "0", "abc", "0", "1", "4", "0"}),
     {},
     "FILE:11: 'abc' není číslo."},
    {"NoNumberBeforeAnOutOfRangeInACoordinateFile",
     CoordinateFile({"0", "0", "0", "0", "0", "1", "0", "abc", "1E400", "1", "4", "0"}),
     {},
     "FILE:11: 'abc' není číslo."},
    {"DecimalPointUnderAComma",
     CoordinateFile(First(2)),
     {"--count", "2"},
     "FILE:2: '12.5' není číslo; desetinná značka je ','.",
     ","},
    {"EmptyValueLine",
     CoordinateFile({"0", "0", "0", "0", "", "1", "0", "4", "0", "1", "4", "0"}),
     {},
     "FILE:7: Řádek je prázdný, má na něm být číslo."},
    {"TooShortForTheCount",
     CoordinateFile(First(2)),
     {"--count", "3"},
     "FILE:18: Soubor souřadnic končí řádkem 16; pro 3 zavěšení je potřeba 24 řádků."},
    {"TooShortForTwo",
     CoordinateFile(First(2)).substr(0, 20),
     {},
     "FILE:6: Soubor souřadnic končí řádkem 4; pro 2 zavěšení je potřeba 16 řádků."},
};

// Shares the folder and Run with the other tests and takes its cases from kInput.
class InputTest : public CliTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTest, IsAnInputError) {
    const InputCase& c = GetParam();
    const ProgramOutput o = Run(c.content, c.args, c.separator);
    std::string err = c.err;
    // Only the first FILE is replaced, and each row needs one: with none found, replace throws.
    // The path is put in here because the folder is known only once the test runs.
    err.replace(err.find("FILE"), 4, Path());
    EXPECT_EQ(o.status, kExitUsage);
    // An input error is found before any result is written, so standard output stays empty, even
    // when the mistake is on a late line.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "cogcalc-cli: " + err + "\n");
}

// The last argument turns the name field into the test's name; without it the cases would only be
// numbered.
INSTANTIATE_TEST_SUITE_P(Files, InputTest, ::testing::ValuesIn(kInput),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields of a file that holds both a text that is no number and a
// number out of range, at every two places of two suspensions: the failure
// is the window's, at the first field that fails, for a coordinate file and
// for a table alike.
TEST_F(CliTest, TheFirstFieldThatFailsDecidesAsInTheWindow) {
    // Twelve fields give 12 * 11 = 132 ordered pairs, and each pair is run both as a coordinate
    // file and as a table.
    const std::vector<std::string> good = First(2);
    for (std::size_t bad = 0; bad < good.size(); ++bad)
        for (std::size_t far = 0; far < good.size(); ++far) {
            // One field cannot hold both texts, so equal places are passed over.
            if (bad == far)
                continue;
            std::vector<std::string> texts = good;
            texts[bad] = "1.2.3";
            texts[far] = "-4e999";
            // Stays empty if the window throws neither exception; the ASSERT_EQ below then stops
            // the test instead of taking it for an overflow.
            std::string window;
            try {
                Window(texts, 2, ".");
            } catch (const common::EConvertError&) {
                window = "convert";
            } catch (const common::EOverflow&) {
                window = "overflow";
            }
            std::string table;
            // The sixth field of each suspension, index 5 or 11, ends the row; the others are
            // followed by a semicolon.
            for (std::size_t i = 0; i < texts.size(); ++i)
                table += texts[i] + (i % 6 == 5 ? "\n" : ";");
            // Names the two places in each message, since a loop over pairs would otherwise not
            // show which one failed.
            const std::string where = "fields " + std::to_string(bad) + ", " + std::to_string(far);
            for (const std::string& file : {CoordinateFile(texts), table}) {
                const ProgramOutput o = Run(file, {"--json"});
                // With the malformed text at 3 and the large number at 7 the window stops at 3,
                // and the program must report wrong input and quote that text. With the places
                // swapped it stops at the large number, and the program must report a failed
                // computation with JSON output.
                if (window == "convert") {
                    EXPECT_EQ(o.status, kExitUsage) << where;
                    EXPECT_NE(o.err.find("'1.2.3'"), std::string::npos) << where << o.err;
                } else {
                    ASSERT_EQ(window, "overflow");
                    ASSERT_EQ(o.status, kExitFailed) << where << o.err;
                    EXPECT_EQ(json::parse(o.out)["failure"]["class"], "EOverflow") << where;
                }
            }
        }
}

// After a number out of range the lines are counted, not checked: the
// range's failure is the one reported, for a table longer than the window's.
TEST_F(CliTest, ALongTableWithANumberOutOfRange) {
    std::string table = EightLineTable();
    table.replace(table.find("250.01"), 6, "1e999");
    // Three numbers would normally be refused as a row of the wrong length. Behind the number out
    // of range the row only raises the count, from 8 to 9.
    table += "1 2 3\n";
    const ProgramOutput o = Run(table, {"--json"});
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(o.err, "cogcalc-cli: Přímka 1: souřadnice '1e999' je mimo rozsah čísel.\n");
    const json j = json::parse(o.out);
    EXPECT_EQ(j["count"], 9);
    // The window's computation is not tried for nine lines, so it cannot have failed; the message
    // above comes from the analysis alone.
    EXPECT_TRUE(j["failure"].is_null());
    EXPECT_TRUE(j["texts"].is_null());
}

// Before the first data line any number of comments, blank lines and
// headers; after it comments and blank lines anywhere: the same lines.
TEST_F(CliTest, HeadersBeforeTheDataCommentsAndBlanksAnywhere) {
    // The bare rows give the reference output; the decorated file holds the same three rows.
    const std::string rows = "0 0 0 0 0 1\n0 4 0 1 4 0\n0 0 4 0 1 4\n";
    const ProgramOutput plain = Run(rows, {"--json"});
    ASSERT_EQ(plain.status, kExitSuccess) << plain.err;
    const ProgramOutput decorated = Run("# block\nMěření bloku\n\nAx Ay Az Bx By Bz\n"
                                        "0 0 0 0 0 1\n  # a note\n\n0 4 0 1 4 0\n"
                                        "0 0 4 0 1 4\n\n# end\n",
                                        {"--json"});
    EXPECT_EQ(decorated.status, kExitSuccess) << decorated.err;
    // The whole JSON is compared, so a comment or header taken for data, or counted as a line,
    // would show.
    EXPECT_EQ(decorated.out, plain.out);
}

// A byte-order mark is no part of the first line; a Ctrl-Z at the start of
// a line ends the table as it ends a file.
TEST_F(CliTest, AByteOrderMarkAndAnEndOfFileMarkAreSkipped) {
    const std::string table = EightLineTable();
    const std::string plain = Run(table, {"--json"}).out;
    // Without this check two empty outputs would count as equal and the loop would prove nothing.
    ASSERT_FALSE(plain.empty());
    // The three numbers behind the Ctrl-Z would be an error if they were read, so success shows
    // that reading stopped there. The cut of 20 removes exactly the comment line and its newline,
    // which puts the mark right before the header.
    for (const std::string& variant :
         {"\xEF\xBB\xBF" + table, table + "\x1A" + "1 2 3\n", "\xEF\xBB\xBF" + table.substr(20)}) {
        const ProgramOutput o = Run(variant, {"--json"});
        EXPECT_EQ(o.status, kExitSuccess) << o.err;
        EXPECT_EQ(o.out, plain);
    }
    // A coordinate file too: its first line is a label.
    const std::string coordinates = CoordinateFile(kFive);
    // If the mark were left on the label, the file might no longer be recognised as a coordinate
    // file, and the outputs would differ.
    EXPECT_EQ(Run("\xEF\xBB\xBF" + coordinates, {"--json"}).out, Run(coordinates, {"--json"}).out);
}

// The line bound of the window's reader: a line of exactly that many bytes
// is read (here a header), one byte more is refused.
TEST_F(CliTest, LinesUpToTheWindowsBoundAreRead) {
    const std::string rows = "0 0 0 0 0 1\n0 4 0 1 4 0\n";
    // The bound counts the bytes of the line without its newline. A line of only "x" holds no
    // number and passes as a header, so the file is still valid.
    EXPECT_EQ(Run(std::string(kMaxCoordinateLineBytes, 'x') + "\n" + rows, {}).status,
              kExitSuccess);
    const ProgramOutput over = Run(std::string(kMaxCoordinateLineBytes + 1, 'x') + "\n" + rows, {});
    EXPECT_EQ(over.err, "cogcalc-cli: " + Path() + ":1: Řádek je delší než 131072 znaků.\n");
}

TEST_F(CliTest, AFileOfTooManyLinesIsRefused) {
    std::string content = "0 0 0 0 0 1\n0 4 0 1 4 0\n";
    // Two rows and the added newlines make kMaxInputLines + 1 lines. Blank lines count towards the
    // bound although they hold no data.
    content.append(std::size_t(kMaxInputLines) - 1, '\n'); // one line more than the bound
    const ProgramOutput o = Run(content, {});
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(o.err, "cogcalc-cli: " + Path() + ": Soubor má víc než 10000000 řádků.\n");
    // As many as the bound are read.
    content.pop_back();
    // Dropping one newline brings the file to exactly the bound, and the two rows are enough for a
    // result.
    EXPECT_EQ(Run(content, {}).status, kExitSuccess);
}

TEST_F(CliTest, FileLayerFailuresAreInputErrors) {
    // The paths go straight to RunProgram, because Run would write a file first. The device files
    // make this test depend on a Unix-like system. Reading /dev/zero brings no newline and no end,
    // so only the bound on the length of a line stops it.
    const struct {
        const char* name;
        std::string path;
        std::string err;
    } cases[] = {
        {"Missing", folder_ / "missing.dat", "Soubor neexistuje."},
        {"MissingFolder", folder_ / "no/such/folder.dat",
         "Neplatné jméno souboru, nebo složka na jeho cestě neexistuje."},
        {"Folder", folder_.Path(), "Je to složka, ne soubor."},
        {"NothingToRead", "/dev/null", "Soubor je prázdný."},
        {"Endless", "/dev/zero", "Řádek je delší než 131072 znaků."},
    };
    for (const auto& c : cases) {
        const ProgramOutput o = RunProgram(Args{c.path}, ".");
        EXPECT_EQ(o.status, kExitUsage) << c.name;
        EXPECT_EQ(o.out, "") << c.name;
        // The message gives a line only when a line is at fault; here that is the endless first
        // line. The other cases concern the file as a whole.
        const std::string at = c.path == "/dev/zero" ? ":1: " : ": ";
        EXPECT_EQ(o.err, "cogcalc-cli: " + c.path + at + c.err + "\n") << c.name;
    }
}

// A name, an argument or a number that would break the message's line, or
// stretch it over screens, is shown escaped and cut.
TEST_F(CliTest, MessagesStayOnOneLine) {
    // The name contains a real newline and an escape character, which Unix file systems allow. The
    // message must show them as \n and \x1B and so stay on one line.
    const std::string name = folder_.Write("a\nb\x1B.txt", "x\n");
    const ProgramOutput o = RunProgram(Args{name}, ".");
    EXPECT_EQ(o.err, "cogcalc-cli: " + folder_.Path() +
                         "/a\\nb\\x1B.txt: Soubor nemá žádný řádek s číslem, jen komentáře, "
                         "záhlaví nebo prázdné řádky.\n");

    const ProgramOutput usage = RunProgram(Args{"--count", "3\n4", "x.dat"}, ".");
    // The usage text follows the message, so the comparison ends where that begins. The newline in
    // the argument must already be escaped in the part before it.
    EXPECT_EQ(usage.err.substr(0, usage.err.find("Použití")),
              "cogcalc-cli: --count: počet zavěšení musí být celé číslo 2 až 5, ne '3\\n4'.\n");

    // At 100001 characters the number still fits within the line bound of 131072, so it is refused
    // for its range and not for the length of its line.
    const std::string far = "1" + std::string(100000, '0');
    const ProgramOutput range = Run("0 0 0 0 0 1\n0 4 0 " + far + " 4 0\n", {});
    EXPECT_EQ(range.status, kExitFailed);
    // The first line of the errors is the window's overflow; the comparison starts behind it. The
    // quote is cut after 40 characters, the digit 1 and 39 zeros, and an ellipsis shows the cut.
    EXPECT_EQ(range.err.substr(range.err.find('\n') + 1), "cogcalc-cli: Přímka 2: souřadnice '1" +
                                                              std::string(39, '0') +
                                                              "…' je mimo rozsah čísel.\n");
}

// A wrong option writes the message and then the usage to standard error, while --help writes the
// usage to standard output and succeeds.
TEST_F(CliTest, UsageErrorsShowTheUsage) {
    // The file x.dat does not exist, and the error is still about the count: the arguments are
    // checked before any file is opened.
    const ProgramOutput o = RunProgram(Args{"--count", "9", "x.dat"}, ".");
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')),
              "cogcalc-cli: --count: počet zavěšení musí být celé číslo 2 až 5, ne '9'.");
    EXPECT_NE(o.err.find("Použití: cogcalc-cli"), std::string::npos);

    const ProgramOutput help = RunProgram(Args{"--help"}, ".");
    EXPECT_EQ(help.status, kExitSuccess);
    // Compares only the text before the first bracket, so options can be added to the usage line
    // without a change here.
    EXPECT_EQ(help.out.substr(0, help.out.find(" [")), "Použití: cogcalc-cli");
    EXPECT_EQ(help.err, "");
}

} // namespace
} // namespace cogcalc
