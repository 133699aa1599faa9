/*
 * Runs the direction cosines computation from nine input texts to the lines it shows, and checks
 * some of its steps alone. A recording view collects the output as strings, so one comparison
 * covers the texts, their number and their order. One table holds inputs that succeed; the other
 * holds inputs that must fail, with the output expected before the failure. The steps are d = P2 -
 * P1, the cosines of d, the multiple t = -(d.q) / (d.d), the part r = q + t d, and the length of r
 * as the distance.
 */
#include "dircos/core/direction_cosines.h"

#include "common/errors/exceptions.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using common::testing::ExpectFailure;
using common::testing::Failure;
using common::testing::FailureOf;
using dircos::ComputeDirectionCosines;
using dircos::InputTexts;

// Everything the computation shows, in the order it shows it.
class RecordingView : public dircos::CosinesView {
  public:
    // Entries are only appended, so what was shown before an exception is still here after it.
    std::vector<std::string> shown;

    void ShowCosines(const std::string& alpha, const std::string& beta,
                     const std::string& gamma) override {
        // The prefix tells the two kinds of output apart, so a swapped order or a missing call
        // shows up in the comparison.
        shown.push_back("cosines " + alpha + " | " + beta + " | " + gamma);
    }
    void ShowDistance(const std::string& distance) override {
        shown.push_back("distance " + distance);
    }
};

// P1 x y z, P2 x y z, Q x y z
InputTexts Texts(const char* p1x, const char* p1y, const char* p1z, const char* p2x,
                 const char* p2y, const char* p2z, const char* qx, const char* qy, const char* qz) {
    // The fields are filled by position, so this order must stay that of InputTexts; a swap would
    // still compile, since all nine are texts.
    return {p1x, p1y, p1z, p2x, p2y, p2z, qx, qy, qz};
}

struct ResultCase {
    const char* name;
    InputTexts texts;
    // It applies to reading and to writing: with a comma, "1,5 " is accepted as input and the
    // distance comes out as 2,51246890528022.
    const char* separator;
    std::vector<std::string> shown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class Results : public testing::TestWithParam<ResultCase> {};

TEST_P(Results, ShowCosinesThenDistance) {
    const ResultCase& c = GetParam();
    RecordingView view;
    // The view is new for each case, so the recorded lines come from this call alone.
    ComputeDirectionCosines(c.texts, c.separator, view);
    EXPECT_EQ(view.shown, c.shown);
}

// AlongZ traced: d = (0, 0, 2) and q = (3, 4, 5), so t = -10 / 4 = -2.5 and r = (3, 4, 0), whose
// length is 5. P1 enters only through d, which is why moving both points together changes nothing
// as long as d stays the same.
INSTANTIATE_TEST_SUITE_P(
    DirectionCosines, Results,
    testing::Values(
        // The distance is from the parallel line through the origin (5), not
        // from the line through P1 and P2 (sqrt 13).
        ResultCase{"AlongZ",
                   Texts("1", "1", "1", "1", "1", "3", "3", "4", "5"),
                   ".",
                   {"cosines 0 | 0 | 1", "distance 5"}},
        // Q = P1 lies on the line through P1 and P2, yet is 1 from the
        // parallel line through the origin.
        ResultCase{"QAtP1",
                   Texts("1", "0", "0", "1", "1", "0", "1", "0", "0"),
                   ".",
                   {"cosines 0 | 1 | 0", "distance 1"}},
        // Q = 2 d lies on the line through the origin: t = -2 exactly.
        ResultCase{
            "QOnOriginLine",
            Texts("5", "5", "5", "6", "7", "8", "2", "4", "6"),
            ".",
            {"cosines 0.267261241912424 | 0.534522483824849 | 0.801783725737273", "distance 0"}},
        // Q perpendicular to d: t = -0 and r = Q.
        ResultCase{"Thirds",
                   Texts("0", "0", "0", "1", "2", "2", "2", "-1", "0"),
                   ".",
                   {"cosines 0.333333333333333 | 0.666666666666667 | 0.666666666666667",
                    "distance 2.23606797749979"}},
        // dx * dx = 1E400 is beyond the double range but not the extended one.
        ResultCase{"HugeDirectionSquaredInExtended",
                   Texts("0", "0", "0", "1E200", "1E200", "0", "0", "0", "1"),
                   ".",
                   {"cosines 0.707106781186548 | 0.707106781186548 | 0", "distance 1"}},
        // dx * dx = 1E-400 would vanish in a double and make 0 / 0.
        ResultCase{"TinyDirectionSquaredInExtended",
                   Texts("0", "0", "0", "1E-200", "0", "0", "0", "3", "4"),
                   ".",
                   {"cosines 1 | 0 | 0", "distance 5"}},
        ResultCase{"NegativeDirection",
                   Texts("2", "0", "0", "-2", "0", "0", "7", "0", "0"),
                   ".",
                   {"cosines -1 | 0 | 0", "distance 0"}},
        ResultCase{"PointSeparator",
                   Texts(" 0.5", "0", "0", "1.5 ", "0", "0", "0", "2.5", "-.25"),
                   ".",
                   {"cosines 1 | 0 | 0", "distance 2.51246890528022"}},
        ResultCase{"CommaSeparator",
                   Texts(" 0,5", "0", "0", "1,5 ", "0", "0", "0", "2,5", "-,25"),
                   ",",
                   {"cosines 1 | 0 | 0", "distance 2,51246890528022"}}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// The text is quoted exactly as entered, so the leading space of " 3x" must appear in the message
// and the empty text gives two adjacent quotes.
Failure ConvertError(const char* text) {
    return FailureOf<common::EConvertError>("'" + std::string(text) +
                                            "' is not a valid floating point value");
}
// Used both for an input text beyond the double range and for a computed value that does not fit a
// double.
const Failure kOverflow = FailureOf<common::EOverflow>("Floating point overflow");
// Expected where the direction is zero and the first cosine becomes 0 / 0.
const Failure kInvalidOp = FailureOf<common::EInvalidOp>("Invalid floating point operation");

struct FailureCase {
    const char* name;
    InputTexts texts;
    const char* separator;
    Failure failure;
    // Empty when reading, the direction or the cosines fail; it holds the cosines line when a
    // later step fails, since they are shown before the distance is worked out.
    std::vector<std::string> shownBefore;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, EndTheComputationAtTheirStep) {
    const FailureCase& c = GetParam();
    RecordingView view;
    // The lambda captures the view by reference, so the lines recorded before the exception can be
    // checked afterwards.
    ExpectFailure([&] { ComputeDirectionCosines(c.texts, c.separator, view); }, c.failure);
    EXPECT_EQ(view.shown, c.shownBefore);
}

INSTANTIATE_TEST_SUITE_P(
    DirectionCosines, Failures,
    testing::Values(FailureCase{"StartTexts",
                                Texts("Edit1", "Edit1", "Edit1", "Edit1", "Edit1", "Edit1", "Edit1",
                                      "Edit1", "Edit1"),
                                ".",
                                ConvertError("Edit1"),
                                {}},
                    // The first bad text in parse order is named, not a later one.
                    FailureCase{"ThirdFieldNamed",
                                Texts("1", "2", " 3x", "4", "five", "6", "7", "8", "9"),
                                ".",
                                ConvertError(" 3x"),
                                {}},
                    // All nine texts are read before anything is shown.
                    FailureCase{"LastFieldBad",
                                Texts("0", "0", "0", "1", "2", "2", "0", "0", ""),
                                ".",
                                ConvertError(""),
                                {}},
                    FailureCase{"OtherSeparatorRejected",
                                Texts("0,5", "0", "0", "1", "0", "0", "0", "0", "0"),
                                ".",
                                ConvertError("0,5"),
                                {}},
                    FailureCase{"PointRejectedUnderComma",
                                Texts("0", "0", "0", "1", "0", "0", "0", "2.5", "0"),
                                ",",
                                ConvertError("2.5"),
                                {}},
                    FailureCase{"TextBeyondDoubleRange",
                                Texts("0", "0", "0", "1", "0", "0", "1E400", "0", "0"),
                                ".",
                                kOverflow,
                                {}},
                    // The first cosine is 0 / 0.
                    FailureCase{"SamePoints",
                                Texts("1,5", "2", "-3", "1,5", "2", "-3", "0", "0", "0"),
                                ",",
                                kInvalidOp,
                                {}},
                    // Step 2: dx = 2E308 cannot be stored.
                    FailureCase{"DirectionBeyondDoubleRange",
                                Texts("-1E308", "0", "0", "1E308", "0", "0", "0", "0", "0"),
                                ".",
                                kOverflow,
                                {}},
                    // Step 5: t = -1E600, although the distance would be 1.
                    FailureCase{"ShortDirectionFarQ",
                                Texts("0", "0", "0", "1E-300", "0", "0", "1E300", "1", "0"),
                                ".",
                                kOverflow,
                                {"cosines 1 | 0 | 0"}},
                    // Step 6: t = 3.4E307 fits, rx = t + 1.7E308 does not.
                    FailureCase{"PerpendicularPartBeyondDoubleRange",
                                Texts("0", "0", "0", "1", "3", "0", "1.7E308", "-1.7E308", "0"),
                                ".",
                                kOverflow,
                                {"cosines 0.316227766016838 | 0.948683298050514 | 0"}},
                    // Step 7: r = Q, its length is about 2.1E308.
                    FailureCase{"DistanceBeyondDoubleRange",
                                Texts("0", "0", "0", "0", "0", "1", "1.5E308", "1.5E308", "0"),
                                ".",
                                kOverflow,
                                {"cosines 0 | 0 | 1"}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A failure leaves no state behind: the next computation runs normally.
TEST(DirectionCosines, ComputesNormallyAfterAFailure) {
    // Both runs share this view, so the final comparison also proves that the failed run showed
    // nothing.
    RecordingView view;
    ExpectFailure(
        [&] {
            // P1 and P2 are the same point, which makes the direction zero.
            ComputeDirectionCosines(Texts("1", "1", "1", "1", "1", "1", "0", "0", "0"), ".", view);
        },
        kInvalidOp);
    ComputeDirectionCosines(Texts("1", "1", "1", "1", "1", "3", "3", "4", "5"), ".", view);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"cosines 0 | 0 | 1", "distance 5"}));
}

TEST(DirectionCosinesSteps, PerpendicularMultipleAndPart) {
    // Here q = 2 d, so d.q = 28 and d.d = 14, which gives t = -2 without any rounding.
    const dircos::Vector3 d{1.0, 2.0, 3.0};
    const dircos::Vector3 q{2.0, 4.0, 6.0};
    const common::Double t = dircos::PerpendicularMultiple(d, q);
    EXPECT_BITS_EQ(t.value(), -2.0);
    const dircos::Vector3 r = dircos::PerpendicularPart(t, d, q);
    // Comparing bits demands a positive zero: 2 + (-2) is +0 in the default rounding mode, and -0
    // would be rejected.
    EXPECT_BITS_EQ(r.x.value(), 0.0);
    EXPECT_BITS_EQ(r.y.value(), 0.0);
    EXPECT_BITS_EQ(r.z.value(), 0.0);
    // 9 + 16 + 144 = 169, a perfect square, so the root is exact and can be compared bit by bit.
    EXPECT_BITS_EQ(dircos::Length({3.0, 4.0, 12.0}).value(), 13.0);
}

// Each cosine is one extended quotient rounded once to double.
TEST(DirectionCosinesSteps, CosinesAreRoundedOnceFromExtended) {
    // The length of (1, 2, 2) is exactly 3, so the quotients 1/3 and 2/3 are the only inexact
    // results. The expected values are formed the same way, by a long double division and one cast
    // to double.
    const dircos::Cosines c = dircos::DirectionCosines({1.0, 2.0, 2.0});
    EXPECT_BITS_EQ(c.alpha.value(), static_cast<double>(1.0L / 3.0L));
    EXPECT_BITS_EQ(c.beta.value(), static_cast<double>(2.0L / 3.0L));
    EXPECT_BITS_EQ(c.gamma.value(), static_cast<double>(2.0L / 3.0L));
}

} // namespace
