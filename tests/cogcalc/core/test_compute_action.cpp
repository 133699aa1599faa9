/*
 * Checks the centre of gravity calculation from the texts in the coordinate fields to the texts of
 * the result. Compute runs the action on a RecordingView and gathers the events, the result texts
 * and the returned snapshot into one Outcome, which the tests compare as exact strings. The table
 * of failures calls the action directly, because an action that throws returns nothing, and reads
 * from the view how far it came. Together the cases fix the order of the steps: convert the texts,
 * solve the pairs, round the centre, announce the heading, work out the deviations, deliver the
 * results.
 */
#include "cogcalc/core/compute_action.h"

#include "cogcalc/core/centre_of_gravity.h"
#include "cogcalc/core/measurement.h"
#include "common/errors/exceptions.h"
#include "tests/cogcalc/core/solver_fixtures.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cogcalc {
namespace {

using common::testing::ExpectFailure;
using common::testing::Failure;
using common::testing::FailureOf;
using testing::Fields;
using testing::RecordingView;
using Events = std::vector<std::string>;

// The event lists serve as marks of progress: a failure without events struck in the conversion,
// the pairs or the centre, one after the heading struck in the deviations. They must stand above
// kFailures, which copies them, because such objects of one file are initialised from top to
// bottom.
const Events kNothing = {};
const Events kHeadingOnly = {"heading"};
const Events kEverything = {"heading", "results"};

// A completed action: what the view was told and what the action returned.
struct Outcome {
    // Kept in the order in which the view was told, so a repeated, missing or swapped call gives a
    // different list.
    Events events;
    ResultTexts texts;
    // Carries result texts of its own beside the numbers; ReturnsWhatItComputedFromAndFound
    // compares them with those the view received.
    MeasurementSnapshot snapshot;
};

// A failure passes straight through to the caller, so this suits actions that are to succeed. Each
// suspension takes six fields, A.x, A.y, A.z, B.x, B.y, B.z, so a count of 2 covers fields 0 to
// 11.
Outcome Compute(const CoordinateTexts& fields, int count, std::string_view separator = ".") {
    RecordingView view;
    // The action must run before the return statement builds the Outcome. A braced list is
    // evaluated from left to right, so with the call written as its last element the events and
    // texts would be copied while the view was still empty.
    const MeasurementSnapshot snapshot = ComputeCentreOfGravity(fields, count, separator, view);
    return {view.events, view.texts, snapshot};
}

TEST(ComputeCentreOfGravity, TwoSuspensions) {
    const Outcome o = Compute(testing::TwoSuspensions(), 2);
    EXPECT_EQ(o.events, kEverything);
    EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (0; 2; 0)\n");
    // Two suspensions form one pair, and the mean of one partial centre is that centre, so T
    // repeats it and its deviation below is 0.
    EXPECT_EQ(o.texts.centre, "T = (0; 2; 0)");
    // The spacing is part of the expectation: two spaces follow the equals sign here, one follows
    // the colon in the line deviations, and two empty lines stand before the mean.
    EXPECT_EQ(o.texts.partialDeviations, "Odchylka teziste 1:2 =  0\n");
    EXPECT_EQ(o.texts.lineDeviations, "Odchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2");
}

TEST(ComputeCentreOfGravity, ThreeSuspensions) {
    const Outcome o = Compute(testing::ThreeSuspensions(), 3);
    EXPECT_EQ(o.events, kEverything);
    EXPECT_EQ(o.texts.partialCentres,
              "T(1:2) = (0; 1; 0)\nT(1:3) = (0; 0; 4)\nT(2:3) = (0; 2; 2)\n");
    // T is the mean of the three partial centres, axis by axis: y = (1 + 0 + 2) / 3 = 1 and z = (0
    // + 4 + 2) / 3 = 2.
    EXPECT_EQ(o.texts.centre, "T = (0; 1; 2)");
    // Each value is the distance of a partial centre from T = (0, 1, 2): (0, 1, 0) lies 2 away,
    // (0, 0, 4) lies sqrt(1 + 4) = 2.236 away and (0, 2, 2) lies 1 away.
    EXPECT_EQ(o.texts.partialDeviations, "Odchylka teziste 1:2 =  2\n"
                                         "Odchylka teziste 1:3 =  2.236\n"
                                         "Odchylka teziste 2:3 =  1\n");
    // These are the distances of T from the lines themselves, and the last row is their mean: (1 +
    // 2.236 + 2) / 3 = 1.745.
    EXPECT_EQ(o.texts.lineDeviations, "Odchylka primky 1: 1\n"
                                      "Odchylka primky 2: 2.236\n"
                                      "Odchylka primky 3: 2\n"
                                      "\n\nPrumer: 1.745");
}

// One action that must throw. The expected failure names the exception and its message, and the
// events tell what the view has heard by then.
struct FailureCase {
    const char* name;
    CoordinateTexts fields;
    // Handed to the action as it is, values below 2 included: with -1, 0 or 1 there is no pair to
    // take a mean of.
    int count;
    Failure failure;
    Events events;
};

// The message quotes the offending text unchanged, so it also proves which field stopped the
// conversion: for "3,5" it reads '3,5' is not a valid floating point value.
Failure ConvertError(const char* text) {
    return FailureOf<common::EConvertError>("'" + std::string(text) +
                                            "' is not a valid floating point value");
}
// These three have to precede kFailures for the same reason as the event lists: the table copies
// them while it is being initialised.
const Failure kZeroDivide = FailureOf<common::EZeroDivide>("Floating point division by zero");
const Failure kOverflow = FailureOf<common::EOverflow>("Floating point overflow");
const Failure kInvalidOp = FailureOf<common::EInvalidOp>("Invalid floating point operation");

// Line 1 along x through the origin; line 2 along (1, e, 0) through (0, 0, 1),
// so n = (0, 0, e) and det = -e²: 10^-160 makes det subnormal, 10^-165 too
// small for any double.
CoordinateTexts NearlyParallel(const char* e) {
    // The second line starts at y = 0 and ends at y = e, so its direction gets e - 0 = e without
    // rounding. Starting from a larger y would swallow so small a difference and make the lines
    // exactly parallel.
    return Fields({"0", "0", "0", "1", "0", "0", "0", "0", "1", "1", e, "1"});
}

// The cases follow the steps of the action. Conversion runs in field order and stops at the first
// bad text, before the lack of a pair can matter, so the "oops" after a bad field is not named.
// Equal directions come from 6 - 5 = 1 against 1. For suspension 3 with coinciding points the pair
// 1:2 is solvable, but direction (0, 0, 0) fails with any partner. In the case too far out T is in
// thousandths about (3.6e18, 1.1e19, 0), with the largest signed 64-bit integer, 9.22e18, between
// x and y.
const FailureCase kFailures[] = {
    {"initial_texts_no_count", testing::InitialFields(), -1, ConvertError("Edit1"), kNothing},
    {"initial_texts_count5", testing::InitialFields(), 5, ConvertError("Edit1"), kNothing},
    {"bad_third_field", Fields({"1", "2", "3,5", "oops"}), 2, ConvertError("3,5"), kNothing},
    {"value_beyond_double", Fields({"1", "2", "3", "4", "1E400", "oops"}), 2, kOverflow, kNothing},
    {"no_count", testing::TwoSuspensions(), -1, kZeroDivide, kNothing},
    {"blank_item_0", testing::TwoSuspensions(), 0, kZeroDivide, kNothing},
    {"blank_item_1", testing::TwoSuspensions(), 1, kZeroDivide, kNothing},
    {"equal_directions", Fields({"0", "0", "0", "1", "2", "3", "5", "0", "0", "6", "2", "3"}), 2,
     kZeroDivide, kNothing},
    {"opposite_directions", Fields({"0", "0", "0", "1", "2", "3", "5", "0", "0", "4", "-2", "-3"}),
     2, kZeroDivide, kNothing},
    {"coinciding_points_of_suspension_3",
     Fields({"0", "0", "0", "0", "0", "1", "0", "2", "0", "1", "2", "0", "7", "7", "7", "7", "7",
             "7"}),
     3, kZeroDivide, kNothing},
    {"nearly_parallel_det_subnormal", NearlyParallel("1E-160"), 2, kOverflow, kNothing},
    {"nearly_parallel_det_stored_as_zero", NearlyParallel("1E-165"), 2, kZeroDivide, kNothing},
    // The directions (0.1, 0.3, 0) and (3.1 - 3, 0.3, 0) are parallel in
    // decimal, not as doubles: the lines meet near (3.6e15, 1.1e16, 0), and
    // T_y is beyond the rounding to thousandths.
    {"parallel_in_decimal_centre_too_far",
     Fields({"0", "0", "0", "0.1", "0.3", "0", "3", "0", "0", "3.1", "0.3", "0"}), 2, kInvalidOp,
     kNothing},
    // A triangle with corners (±10^17, 0, 0) and (0, 1, 0): T is near
    // (0, 1/3, 0), the deviations of the far corners are beyond the rounding.
    {"partial_centre_too_far_after_heading",
     Fields({"1E17", "0", "0", "-1E17", "0", "0", "0", "1", "0", "1E17", "0", "0", "0", "1", "0",
             "-1E17", "0", "0"}),
     3, kInvalidOp, kHeadingOnly},
    // The lines meet at T = (3, 0, 0); line 1 has the direction (10^308, 0, 0),
    // so its plane through T has the constant -3·10^308. Line 2 runs along
    // (0, 10^-155, 0), which keeps det = -10^306 within the double range.
    {"line_distance_overflow_after_heading",
     Fields({"0", "0", "0", "1E308", "0", "0", "3", "0", "0", "3", "1E-155", "0"}), 2, kOverflow,
     kHeadingOnly},
};

// GoogleTest finds this function through the namespace of its argument and prints the name of the
// case; otherwise it would fall back on dumping the bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The leading colons are needed: inside cogcalc the plain name testing means cogcalc::testing,
// where the fixtures live, and not the namespace of GoogleTest.
class ComputeFailure : public ::testing::TestWithParam<FailureCase> {};

// The view is declared outside the lambda so that it outlives the exception. Comparing its events
// afterwards catches a failure of the right kind at the wrong step, for instance a heading
// announced before the pairs are solved.
TEST_P(ComputeFailure, EndsTheActionAtItsStep) {
    const FailureCase& c = GetParam();
    RecordingView view;
    ExpectFailure([&] { ComputeCentreOfGravity(c.fields, c.count, ".", view); }, c.failure);
    EXPECT_EQ(view.events, c.events);
}

// The names become parts of test names, so they must be unique within the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Failures, ComputeFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeCentreOfGravity, NearlyParallelLinesMeetFarOut) {
    // Direction (1, 2^-20, 0) from the origin against the x direction through
    // (0, 1, 0): they meet at (2^20, 1, 0).
    const Outcome o = Compute(
        Fields({"0", "1", "0", "1", "1", "0", "0", "0", "0", "1", "0.00000095367431640625", "0"}),
        2);
    // The coordinates and the determinant, -2^-40, are whole numbers or powers of two and so exact
    // as doubles. The far intersection can therefore be expected to the last digit, although the
    // lines differ by only about a millionth in slope.
    EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (1048576; 1; 0)\n");
    EXPECT_EQ(o.texts.centre, "T = (1048576; 1; 0)");
}

TEST(ComputeCentreOfGravity, NeverReadsTheFieldsAboveTheCount) {
    // From field 12 on the texts become "Edit12", "Edit13" and so on, which are not numbers.
    // Converting a single one of them would throw, so with a count of 2 reaching the result is
    // itself the proof; T is then the partial centre of the pair 1:2.
    CoordinateTexts fields = testing::ThreeSuspensions();
    for (int i = 12; i < kCoordinateFieldCount; ++i)
        fields[i] = "Edit" + std::to_string(i);
    const Outcome two = Compute(fields, 2);
    EXPECT_EQ(two.texts.centre, "T = (0; 1; 0)");

    // With the numbers of suspension 3 restored, the same first twelve texts and a count of 3 give
    // the mean of three pairs, so the third suspension is not ignored either.
    fields = testing::ThreeSuspensions();
    const Outcome three = Compute(fields, 3);
    EXPECT_EQ(three.texts.centre, "T = (0; 1; 2)");
}

TEST(ComputeCentreOfGravity, ALowerCountUsesOnlyItsOwnPairs) {
    // Fields 18 to 29 receive usable numbers for suspensions 4 and 5, so including them by mistake
    // would not throw but quietly shift the result.
    CoordinateTexts fields = testing::ThreeSuspensions();
    const char* more[] = {"1", "0", "0", "1", "1", "1", "0", "0", "9", "1", "1", "9"};
    for (int i = 0; i < 12; ++i)
        fields[18 + i] = more[i];
    const Outcome five = Compute(fields, 5);
    // Shows first that the added lines do form a pair when the count admits them; without this the
    // comparison for three suspensions could pass on fields that have no effect at all.
    EXPECT_NE(five.texts.partialCentres.find("T(4:5)"), std::string::npos);

    const Outcome three = Compute(fields, 3);
    // The reference is computed from the untouched fixture. A result left over from the previous
    // run with five, or a pair reaching beyond the count, would add rows or move T.
    EXPECT_EQ(three.texts.partialCentres,
              Compute(testing::ThreeSuspensions(), 3).texts.partialCentres);
    EXPECT_EQ(three.texts.centre, "T = (0; 1; 2)");
    EXPECT_EQ(three.texts.lineDeviations, "Odchylka primky 1: 1\n"
                                          "Odchylka primky 2: 2.236\n"
                                          "Odchylka primky 3: 2\n"
                                          "\n\nPrumer: 1.745");
}

TEST(ComputeCentreOfGravity, PartialCentresInFullTheCentreInThousandths) {
    // Line 1 upright through (1/3, 0, 0) meets the x axis there.
    const Outcome o = Compute(Fields({"0.333333333333333333", "0", "0", "0.333333333333333333", "0",
                                      "1", "0", "0", "0", "1", "0", "0"}),
                              2);
    // Partial centres are written with up to 15 significant digits, so the 18 digits typed in come
    // back shortened. The centre below is rounded to three decimals and loses its trailing zeros.
    EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (0.333333333333333; 0; 0)\n");
    EXPECT_EQ(o.texts.centre, "T = (0.333; 0; 0)");
}

TEST(ComputeCentreOfGravity, DeviationsBelowHalfAThousandthShowAsZero) {
    // The x and y axes and an upright line through (0.0003, 0, 0):
    // partial centres 0, (0.0003, 0, 0) and (0.00015, 0, 0), T = (0.00015, 0, 0).
    const Outcome o = Compute(Fields({"0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "1", "0",
                                      "0.0003", "0", "0", "0.0003", "0", "1"}),
                              3);
    EXPECT_EQ(o.texts.partialCentres,
              "T(1:2) = (0; 0; 0)\nT(1:3) = (0.0003; 0; 0)\nT(2:3) = (0.00015; 0; 0)\n");
    // The largest distance between T and a partial centre is 0.00015, below the 0.0005 at which
    // rounding to thousandths would give 0.001. The partial centres above are not rounded that way
    // and still show 0.0003 and 0.00015.
    EXPECT_EQ(o.texts.centre, "T = (0; 0; 0)");
    EXPECT_EQ(o.texts.partialDeviations, "Odchylka teziste 1:2 =  0\n"
                                         "Odchylka teziste 1:3 =  0\n"
                                         "Odchylka teziste 2:3 =  0\n");
    EXPECT_EQ(o.texts.lineDeviations, "Odchylka primky 1: 0\n"
                                      "Odchylka primky 2: 0\n"
                                      "Odchylka primky 3: 0\n"
                                      "\n\nPrumer: 0");
}

TEST(ComputeCentreOfGravity, ReadsAndWritesTheGivenDecimalSeparator) {
    const struct {
        const char* separator;
        const char* y;
        const char* quarter;
    } cases[] = {{".", "4.5", "2.25"}, {",", "4,5", "2,25"}};
    for (const auto& c : cases) {
        const Outcome o = Compute(
            Fields({"0", "0", "0", "0", "0", "1", "0", c.y, "0", "1", c.y, "0"}), 2, c.separator);
        const std::string q = c.quarter;
        EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (0; " + q + "; 0)\n");
        EXPECT_EQ(o.texts.centre, "T = (0; " + q + "; 0)");
        std::string lineDeviations = "Odchylka primky 1: " + q;
        lineDeviations.append("\nOdchylka primky 2: ").append(q).append("\n\n\nPrumer: ").append(q);
        EXPECT_EQ(o.texts.lineDeviations, lineDeviations);
    }
    // The given separator replaces the point rather than joining it: under "," the text "4.5" is
    // refused at conversion, before the view hears anything.
    RecordingView wrong;
    ExpectFailure(
        [&] {
            ComputeCentreOfGravity(
                Fields({"0", "0", "0", "0", "0", "1", "0", "4.5", "0", "1", "4.5", "0"}), 2, ",",
                wrong);
        },
        ConvertError("4.5"));
    EXPECT_EQ(wrong.events, kNothing);
}

// Five skew suspensions, none of whose pairs meet.
CoordinateTexts FiveSkewSuspensions() {
    return Fields({"0.1",  "0.2",  "0.3",  "0.15", "-0.4", "1.2", "1.1", "-0.3", "0.25", "0.2",
                   "0.9",  "0.35", "-0.7", "0.8",  "0.1",  "0.5", "0.1", "0.9",  "0.3",  "1.3",
                   "-0.2", "0.35", "0.2",  "1.1",  "1.5",  "1.5", "1.5", "0.5",  "0.6",  "0.7"});
}

TEST(ComputeCentreOfGravity, FourAndFiveSkewSuspensions) {
    // Skew lines have no common point, so each partial centre is the midpoint between the closest
    // points of its two lines. The negative y of T comes from the pair 1:4 alone, whose centre
    // lies at y = -2.43.
    const Outcome four = Compute(FiveSkewSuspensions(), 4);
    EXPECT_EQ(four.texts.partialCentres,
              "T(1:2) = (0.276607344278732; 0.420879239822717; 0.243543848055692)\n"
              "T(1:3) = (0.128852907059889; 0.184999920550427; 0.584338900100106)\n"
              "T(2:3) = (0.22032423842153; 0.50357054404359; 0.463806447618261)\n"
              "T(1:4) = (0.394321329639889; -2.43157894736842; 4.22756232686981)\n"
              "T(2:4) = (0.300888135189222; 0.807881485969103; 0.352694697011079)\n"
              "T(3:4) = (0.341724026977748; 0.270802707869351; 0.859049154264011)\n");
    EXPECT_EQ(four.texts.centre, "T = (0.277; -0.041; 1.122)");
    EXPECT_EQ(four.texts.partialDeviations, "Odchylka teziste 1:2 =  0.992\n"
                                            "Odchylka teziste 1:3 =  0.601\n"
                                            "Odchylka teziste 2:3 =  0.856\n"
                                            "Odchylka teziste 1:4 =  3.921\n"
                                            "Odchylka teziste 2:4 =  1.145\n"
                                            "Odchylka teziste 3:4 =  0.413\n");
    EXPECT_EQ(four.texts.lineDeviations, "Odchylka primky 1: 0.291\n"
                                         "Odchylka primky 2: 0.965\n"
                                         "Odchylka primky 3: 0.344\n"
                                         "Odchylka primky 4: 0.187\n"
                                         "\n\nPrumer: 0.447");

    // Five begins with the six partial centres of four.
    const Outcome five = Compute(FiveSkewSuspensions(), 5);
    // The pairs are ordered by their second suspension first: 1:2, 1:3, 2:3, 1:4 and so on. A
    // fifth suspension therefore appends its four pairs, making 10, and leaves the earlier rows
    // alone.
    EXPECT_EQ(five.texts.partialCentres,
              four.texts.partialCentres +
                  "T(1:5) = (0.0820053373999238; 0.192985131528784; 0.340030499428136)\n"
                  "T(2:5) = (0.398379621165027; 0.510870479394449; 0.448385106227374)\n"
                  "T(3:5) = (0.16032613194272; 0.33904478106117; 0.55475540104296)\n"
                  "T(4:5) = (0.371180622788643; 0.541233607350948; 0.648223520920981)\n");
    EXPECT_EQ(five.texts.centre, "T = (0.267; 0.134; 0.872)");
    // Unlike the partial centres, none of the earlier deviations can be carried over: T has moved
    // from (0.277, -0.041, 1.122) to (0.267, 0.134, 0.872), and the pair 1:2 goes from 0.992 to
    // 0.691.
    EXPECT_EQ(five.texts.partialDeviations, "Odchylka teziste 1:2 =  0.691\n"
                                            "Odchylka teziste 1:3 =  0.324\n"
                                            "Odchylka teziste 2:3 =  0.553\n"
                                            "Odchylka teziste 1:4 =  4.226\n"
                                            "Odchylka teziste 2:4 =  0.852\n"
                                            "Odchylka teziste 3:4 =  0.156\n"
                                            "Odchylka teziste 1:5 =  0.567\n"
                                            "Odchylka teziste 2:5 =  0.582\n"
                                            "Odchylka teziste 3:5 =  0.393\n"
                                            "Odchylka teziste 4:5 =  0.476\n");
    EXPECT_EQ(five.texts.lineDeviations, "Odchylka primky 1: 0.299\n"
                                         "Odchylka primky 2: 0.695\n"
                                         "Odchylka primky 3: 0.122\n"
                                         "Odchylka primky 4: 0.213\n"
                                         "Odchylka primky 5: 0.439\n"
                                         "\n\nPrumer: 0.354");
}

TEST(ComputeCentreOfGravity, TheMeanLineDistanceSumsInDoubleStepByStep) {
    // Three lines about 2·10^11 from T. Summed in extended, the distances
    // 166941391804.185.., 244503268412.956.. and 139825069423.132.. would give
    // a mean that rounds to ...546.758; rounded to double after each addition
    // they give ...546.757.
    const Outcome o = Compute(
        Fields({"113012611228", "-8196154521", "-213054104033", "113012611230", "-8196154526",
                "-213054104037", "-172893537018", "-156904753687", "128759930229", "-172893537019",
                "-156904753678", "128759930224", "-158790709840", "-124891871354", "89012864527",
                "-158790709848", "-124891871350", "89012864534"}),
        3);
    EXPECT_EQ(o.texts.lineDeviations, "Odchylka primky 1: 166941391804.185\n"
                                      "Odchylka primky 2: 244503268412.956\n"
                                      "Odchylka primky 3: 139825069423.132\n"
                                      "\n\nPrumer: 183756576546.757");
}

// Compares the stored doubles exactly, so a value computed by another route or order of rounding
// fails even when it would print the same. The text in what tells which point of which suspension
// or pair differs.
void ExpectSamePoint(const Point& actual, const Point& expected, const std::string& what) {
    EXPECT_BITS_EQ(actual.x, expected.x) << what << ".x";
    EXPECT_BITS_EQ(actual.y, expected.y) << what << ".y";
    EXPECT_BITS_EQ(actual.z, expected.z) << what << ".z";
}

TEST(ComputeCentreOfGravity, ReturnsWhatItComputedFromAndFound) {
    // Suspensions 4 and 5 hold numbers, but the count is 3.
    CoordinateTexts fields = FiveSkewSuspensions();
    const CoordinateTexts three = testing::ThreeSuspensions();
    // Eighteen texts are the three suspensions of six fields each; the skew numbers of suspensions
    // 4 and 5 stay behind them as bait.
    std::copy(three.begin(), three.begin() + 18, fields.begin());
    // Line 1 moved to x = 0.1234, stored as the double nearest it.
    fields[0] = fields[3] = "0.1234";
    const Outcome o = Compute(fields, 3);
    const MeasurementSnapshot& s = o.snapshot;

    EXPECT_EQ(s.count, 3);
    // Gathered anew from the same texts, this is the reference for the points and, further down,
    // the input for solving the pairs once more.
    const MeasurementSet set = GatherMeasurements(fields, 3, ".");
    ASSERT_EQ(s.Lines().size(), 3u);
    // Runs to 5 although the count is 3, so the unused places of the snapshot are compared as
    // well. Suspensions count from 1, the array from 0.
    for (int k = 1; k <= 5; ++k) {
        const SuspensionLine& line = s.suspensions[std::size_t(k - 1)];
        ExpectSamePoint(line.A, set.Suspension(k).A, "A of suspension " + std::to_string(k));
        ExpectSamePoint(line.B, set.Suspension(k).B, "B of suspension " + std::to_string(k));
    }
    EXPECT_BITS_EQ(s.suspensions[0].A.x.value(), 0.1234);
    // The field holds the text "0.7", so a zero here proves that it was not converted.
    EXPECT_BITS_EQ(s.suspensions[4].B.z.value(), 0.0) << "above the count stays zero";

    // An assertion rather than an expectation, because the loop below indexes the pairs and
    // solutions up to this number.
    ASSERT_EQ(s.pairCount, 3);
    const SuspensionPair pairs[] = {{1, 2}, {1, 3}, {2, 3}};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(s.Pairs()[std::size_t(p)].i, pairs[p].i) << p;
        EXPECT_EQ(s.Pairs()[std::size_t(p)].j, pairs[p].j) << p;
        // Solving the pair again from the gathered lines must give the same bits, which shows that
        // Pi, Pj and M are stored unrounded and in the order of the pairs.
        const PairSolution expected =
            ClosestPoints(set.Suspension(pairs[p].i), set.Suspension(pairs[p].j));
        ExpectSamePoint(s.Solutions()[std::size_t(p)].Pi, expected.Pi,
                        "P_i of pair " + std::to_string(p));
        ExpectSamePoint(s.Solutions()[std::size_t(p)].Pj, expected.Pj,
                        "P_j of pair " + std::to_string(p));
        ExpectSamePoint(s.Solutions()[std::size_t(p)].M, expected.M,
                        "M of pair " + std::to_string(p));
    }

    // T before its rounding to thousandths.
    ExpectSamePoint(s.T, CentreOfGravity(s.Solutions()), "T");
    // Had the snapshot kept the rounded centre, x would be 0.062 and miss by 0.0003. The tolerance
    // of 1e-15 leaves room for the last bits of the mean.
    EXPECT_NEAR(s.T.x.value(), 0.0617, 1e-15);
    EXPECT_EQ(s.texts.centre, "T = (0.062; 1; 2)");

    // The view and the snapshot must get the same four texts, so that whoever uses the snapshot
    // later shows what was on the screen.
    EXPECT_EQ(s.texts.partialCentres, o.texts.partialCentres);
    EXPECT_EQ(s.texts.centre, o.texts.centre);
    EXPECT_EQ(s.texts.partialDeviations, o.texts.partialDeviations);
    EXPECT_EQ(s.texts.lineDeviations, o.texts.lineDeviations);
}

} // namespace
} // namespace cogcalc
