#include "cogcalc/core/compute_action.h"

#include "common/exceptions.h"
#include "tests/cogcalc/core/solver_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cogcalc {
namespace {

using testing::Fields;
using testing::RecordingView;
using Events = std::vector<std::string>;

const Events kNothing = {};
const Events kHeadingOnly = {"heading"};
const Events kEverything = {"heading", "results"};

struct Outcome {
    std::string failure; // the exception's class, or "" for none
    std::string message;
    Events events;
    ResultTexts texts;
};

Outcome Compute(const CoordinateTexts& fields, int count, std::string_view separator = ".") {
    RecordingView view;
    Outcome outcome;
    try {
        ComputeCentreOfGravity(fields, count, separator, view);
    } catch (const common::EConvertError& e) {
        outcome = {"EConvertError", e.what(), {}, {}};
    } catch (const common::EZeroDivide& e) {
        outcome = {"EZeroDivide", e.what(), {}, {}};
    } catch (const common::EOverflow& e) {
        outcome = {"EOverflow", e.what(), {}, {}};
    } catch (const common::EInvalidOp& e) {
        outcome = {"EInvalidOp", e.what(), {}, {}};
    }
    outcome.events = view.events;
    outcome.texts = view.texts;
    return outcome;
}

TEST(ComputeCentreOfGravity, TwoSuspensions) {
    const Outcome o = Compute(testing::TwoSuspensions(), 2);
    ASSERT_EQ(o.failure, "") << o.message;
    EXPECT_EQ(o.events, kEverything);
    EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (0; 2; 0)\n");
    EXPECT_EQ(o.texts.centre, "T = (0; 2; 0)");
    EXPECT_EQ(o.texts.partialDeviations, "Odchylka teziste 1:2 =  0\n");
    EXPECT_EQ(o.texts.lineDeviations, "Odchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2");
}

TEST(ComputeCentreOfGravity, ThreeSuspensions) {
    const Outcome o = Compute(testing::ThreeSuspensions(), 3);
    ASSERT_EQ(o.failure, "") << o.message;
    EXPECT_EQ(o.events, kEverything);
    EXPECT_EQ(o.texts.partialCentres,
              "T(1:2) = (0; 1; 0)\nT(1:3) = (0; 0; 4)\nT(2:3) = (0; 2; 2)\n");
    EXPECT_EQ(o.texts.centre, "T = (0; 1; 2)");
    EXPECT_EQ(o.texts.partialDeviations, "Odchylka teziste 1:2 =  2\n"
                                         "Odchylka teziste 1:3 =  2.236\n"
                                         "Odchylka teziste 2:3 =  1\n");
    EXPECT_EQ(o.texts.lineDeviations, "Odchylka primky 1: 1\n"
                                      "Odchylka primky 2: 2.236\n"
                                      "Odchylka primky 3: 2\n"
                                      "\n\nPrumer: 1.745");
}

struct FailureCase {
    const char* name;
    CoordinateTexts fields;
    int count;
    const char* failure;
    const char* message;
    Events events;
};

constexpr const char* kConvert = "EConvertError";
constexpr const char* kZeroDivide = "EZeroDivide";
constexpr const char* kOverflow = "EOverflow";
constexpr const char* kInvalidOp = "EInvalidOp";
constexpr const char* kZeroDivideText = "Floating point division by zero";
constexpr const char* kOverflowText = "Floating point overflow";
constexpr const char* kInvalidOpText = "Invalid floating point operation";

// Line 1 along x through the origin; line 2 along (1, e, 0) through (0, 0, 1),
// so n = (0, 0, e) and det = -e²: 10^-160 makes det subnormal, 10^-165 too
// small for any double.
CoordinateTexts NearlyParallel(const char* e) {
    return Fields({"0", "0", "0", "1", "0", "0", "0", "0", "1", "1", e, "1"});
}

const FailureCase kFailures[] = {
    {"initial_texts_no_count", testing::InitialFields(), -1, kConvert,
     "'Edit1' is not a valid floating point value", kNothing},
    {"initial_texts_count5", testing::InitialFields(), 5, kConvert,
     "'Edit1' is not a valid floating point value", kNothing},
    {"bad_third_field", Fields({"1", "2", "3,5", "oops"}), 2, kConvert,
     "'3,5' is not a valid floating point value", kNothing},
    {"value_beyond_double", Fields({"1", "2", "3", "4", "1E400", "oops"}), 2, kOverflow,
     kOverflowText, kNothing},
    {"no_count", testing::TwoSuspensions(), -1, kZeroDivide, kZeroDivideText, kNothing},
    {"blank_item_0", testing::TwoSuspensions(), 0, kZeroDivide, kZeroDivideText, kNothing},
    {"blank_item_1", testing::TwoSuspensions(), 1, kZeroDivide, kZeroDivideText, kNothing},
    {"equal_directions", Fields({"0", "0", "0", "1", "2", "3", "5", "0", "0", "6", "2", "3"}), 2,
     kZeroDivide, kZeroDivideText, kNothing},
    {"opposite_directions", Fields({"0", "0", "0", "1", "2", "3", "5", "0", "0", "4", "-2", "-3"}),
     2, kZeroDivide, kZeroDivideText, kNothing},
    {"coinciding_points_of_suspension_3",
     Fields({"0", "0", "0", "0", "0", "1", "0", "2", "0", "1", "2", "0", "7", "7", "7", "7", "7",
             "7"}),
     3, kZeroDivide, kZeroDivideText, kNothing},
    {"nearly_parallel_det_subnormal", NearlyParallel("1E-160"), 2, kOverflow, kOverflowText,
     kNothing},
    {"nearly_parallel_det_stored_as_zero", NearlyParallel("1E-165"), 2, kZeroDivide,
     kZeroDivideText, kNothing},
    // The directions (0.1, 0.3, 0) and (3.1 - 3, 0.3, 0) are parallel in
    // decimal, not as doubles: the lines meet near (3.6e15, 1.1e16, 0), and
    // T_y is beyond the rounding to thousandths.
    {"parallel_in_decimal_centre_too_far",
     Fields({"0", "0", "0", "0.1", "0.3", "0", "3", "0", "0", "3.1", "0.3", "0"}), 2, kInvalidOp,
     kInvalidOpText, kNothing},
    // A triangle with corners (±10^17, 0, 0) and (0, 1, 0): T is near
    // (0, 1/3, 0), the deviations of the far corners are beyond the rounding.
    {"partial_centre_too_far_after_heading",
     Fields({"1E17", "0", "0", "-1E17", "0", "0", "0", "1", "0", "1E17", "0", "0", "0", "1", "0",
             "-1E17", "0", "0"}),
     3, kInvalidOp, kInvalidOpText, kHeadingOnly},
    // The lines meet at T = (3, 0, 0); line 1 has the direction (10^308, 0, 0),
    // so its plane through T has the constant -3·10^308. Line 2 runs along
    // (0, 10^-155, 0), which keeps det = -10^306 within the double range.
    {"line_distance_overflow_after_heading",
     Fields({"0", "0", "0", "1E308", "0", "0", "3", "0", "0", "3", "1E-155", "0"}), 2, kOverflow,
     kOverflowText, kHeadingOnly},
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputeFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ComputeFailure, EndsTheActionAtItsStep) {
    const FailureCase& c = GetParam();
    const Outcome o = Compute(c.fields, c.count);
    EXPECT_EQ(o.failure, c.failure);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(o.events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Failures, ComputeFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeCentreOfGravity, NearlyParallelLinesMeetFarOut) {
    // Direction (1, 2^-20, 0) from the origin against the x direction through
    // (0, 1, 0): they meet at (2^20, 1, 0).
    const Outcome o = Compute(
        Fields({"0", "1", "0", "1", "1", "0", "0", "0", "0", "1", "0.00000095367431640625", "0"}),
        2);
    ASSERT_EQ(o.failure, "") << o.message;
    EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (1048576; 1; 0)\n");
    EXPECT_EQ(o.texts.centre, "T = (1048576; 1; 0)");
}

TEST(ComputeCentreOfGravity, NeverReadsTheFieldsAboveTheCount) {
    CoordinateTexts fields = testing::ThreeSuspensions();
    for (int i = 12; i < kCoordinateFieldCount; ++i)
        fields[i] = "Edit" + std::to_string(i);
    const Outcome two = Compute(fields, 2);
    ASSERT_EQ(two.failure, "") << two.message;
    EXPECT_EQ(two.texts.centre, "T = (0; 1; 0)");

    fields = testing::ThreeSuspensions();
    const Outcome three = Compute(fields, 3);
    ASSERT_EQ(three.failure, "") << three.message;
    EXPECT_EQ(three.texts.centre, "T = (0; 1; 2)");
}

TEST(ComputeCentreOfGravity, ALowerCountUsesOnlyItsOwnPairs) {
    CoordinateTexts fields = testing::ThreeSuspensions();
    const char* more[] = {"1", "0", "0", "1", "1", "1", "0", "0", "9", "1", "1", "9"};
    for (int i = 0; i < 12; ++i)
        fields[18 + i] = more[i];
    const Outcome five = Compute(fields, 5);
    ASSERT_EQ(five.failure, "") << five.message;
    EXPECT_NE(five.texts.partialCentres.find("T(4:5)"), std::string::npos);

    const Outcome three = Compute(fields, 3);
    ASSERT_EQ(three.failure, "") << three.message;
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
    ASSERT_EQ(o.failure, "") << o.message;
    EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (0.333333333333333; 0; 0)\n");
    EXPECT_EQ(o.texts.centre, "T = (0.333; 0; 0)");
}

TEST(ComputeCentreOfGravity, DeviationsBelowHalfAThousandthShowAsZero) {
    // The x and y axes and an upright line through (0.0003, 0, 0):
    // partial centres 0, (0.0003, 0, 0) and (0.00015, 0, 0), T = (0.00015, 0, 0).
    const Outcome o = Compute(Fields({"0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "1", "0",
                                      "0.0003", "0", "0", "0.0003", "0", "1"}),
                              3);
    ASSERT_EQ(o.failure, "") << o.message;
    EXPECT_EQ(o.texts.partialCentres,
              "T(1:2) = (0; 0; 0)\nT(1:3) = (0.0003; 0; 0)\nT(2:3) = (0.00015; 0; 0)\n");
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
        ASSERT_EQ(o.failure, "") << o.message;
        const std::string q = c.quarter;
        EXPECT_EQ(o.texts.partialCentres, "T(1:2) = (0; " + q + "; 0)\n");
        EXPECT_EQ(o.texts.centre, "T = (0; " + q + "; 0)");
        EXPECT_EQ(o.texts.lineDeviations,
                  "Odchylka primky 1: " + q + "\nOdchylka primky 2: " + q + "\n\n\nPrumer: " + q);
    }
    const Outcome wrong =
        Compute(Fields({"0", "0", "0", "0", "0", "1", "0", "4.5", "0", "1", "4.5", "0"}), 2, ",");
    EXPECT_EQ(wrong.message, "'4.5' is not a valid floating point value");
    EXPECT_EQ(wrong.events, kNothing);
}

TEST(ComputeCentreOfGravity, GivesTheTextsOfTheSolveInOneGo) {
    // Five skew suspensions: the interleaved action and SolveCentre followed
    // by BuildResultTexts must agree to the byte.
    const CoordinateTexts fields =
        Fields({"0.1",  "0.2",  "0.3",  "0.15", "-0.4", "1.2", "1.1", "-0.3", "0.25", "0.2",
                "0.9",  "0.35", "-0.7", "0.8",  "0.1",  "0.5", "0.1", "0.9",  "0.3",  "1.3",
                "-0.2", "0.35", "0.2",  "1.1",  "1.5",  "1.5", "1.5", "0.5",  "0.6",  "0.7"});
    for (int count = 2; count <= 5; ++count) {
        const Outcome o = Compute(fields, count);
        ASSERT_EQ(o.failure, "") << o.message;
        const ResultTexts expected =
            BuildResultTexts(SolveCentre(GatherMeasurements(fields, count, ".")), ".");
        EXPECT_EQ(o.texts.partialCentres, expected.partialCentres) << count;
        EXPECT_EQ(o.texts.centre, expected.centre) << count;
        EXPECT_EQ(o.texts.partialDeviations, expected.partialDeviations) << count;
        EXPECT_EQ(o.texts.lineDeviations, expected.lineDeviations) << count;
    }
}

} // namespace
} // namespace cogcalc
