/*
 * Checks the arithmetic behind the scale bar, the magnified ellipsoid and the written lengths,
 * with plain numbers and no scene. Round numbers are 1, 2 or 5 times a power of ten, and both bar
 * lengths and magnifications are rounded down to them. Fixed rows cover typical and limiting
 * input, while the bar is swept over many scales. Input that gives no sensible result has an
 * agreed answer: 0 for a length, 1 for a magnification.
 */
#include "cogcalc/view/view_scale.h"

#include "tests/common/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace cogcalc {
namespace {

struct RoundCase {
    std::string name;
    double x, rounded;
};

class RoundDowns : public ::testing::TestWithParam<RoundCase> {};

// For 730 the candidates are 500 and 1000, and 500 is the largest not above it. A number already
// round must stay as it is, even at 1000 or 0.1, where a slightly wrong power of ten would drop it
// a step.
TEST_P(RoundDowns, TakeTheLargestRoundNumberBelow) {
    EXPECT_DOUBLE_EQ(RoundDown(GetParam().x), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    ViewScale, RoundDowns,
    ::testing::Values(RoundCase{"Small", 0.037, 0.02}, RoundCase{"Hundreds", 730, 500},
                      RoundCase{"JustBelowTwo", 1.999, 1}, RoundCase{"Two", 2, 2},
                      RoundCase{"Five", 5, 5}, RoundCase{"Thousand", 1000, 1000},
                      RoundCase{"ATenth", 0.1, 0.1}, RoundCase{"Tiny", 3e-9, 2e-9},
                      RoundCase{"Huge", 7e15, 5e15}, RoundCase{"Zero", 0, 0},
                      RoundCase{"Negative", -3, 0}, RoundCase{"NotANumber", std::nan(""), 0}),
    [](const auto& info) { return info.param.name; });

// At any scale the bar is a round length 40 to 100 pixels long.
TEST(ViewScale, ScaleBarIsRoundAndOfReadableLength) {
    // Growing by a factor tries every decade equally densely. A fit always exists because
    // neighbouring round numbers differ by at most 2.5 times, just as 100 pixels do from 40: at
    // scale 0.21 the length must lie between about 190 and 476, and 200 does.
    for (double scale = 1e-6; scale < 1e8; scale *= 1.07) {
        const double length = ScaleBarLength(scale);
        // The small tolerance is for bars that land exactly on a limit, where the product may
        // round to the wrong side.
        EXPECT_GE(length * scale, kMinBarPixels * (1 - 1e-12)) << scale;
        EXPECT_LE(length * scale, kMaxBarPixels * (1 + 1e-12)) << scale;
        EXPECT_DOUBLE_EQ(RoundDown(length), length) << scale;
    }
    // No length suits a zero or infinite scale, so 0 stands for no bar.
    EXPECT_EQ(ScaleBarLength(0), 0);
    EXPECT_EQ(ScaleBarLength(std::numeric_limits<double>::infinity()), 0);
}

struct MagnificationCase {
    std::string name;
    double semiAxis, radius, factor;
};

class Magnifications : public ::testing::TestWithParam<MagnificationCase> {};

// For a semi-axis of 0.1 and a radius of 250 the target is 30, the factor 300, rounded down to
// 200. A semi-axis of 40 is past the target already and keeps factor 1, so nothing is ever shrunk.
TEST_P(Magnifications, DrawTheEllipsoidVisiblyAndNoLarger) {
    const MagnificationCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Magnification(c.semiAxis, c.radius), c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    ViewScale, Magnifications,
    ::testing::Values(
        // 0.12 of 250 is 30; a semi-axis of 0.25 needs 120 times, rounded down to 100.
        MagnificationCase{"RealMeasurement", 0.25, 250, 100},
        MagnificationCase{"SigmaTenth", 0.1, 250, 200},
        MagnificationCase{"AlreadyLarge", 40, 250, 1}, MagnificationCase{"Tiny", 1e-6, 250, 2e7},
        // Exact data: an ellipsoid of rounding is not blown up to be seen.
        MagnificationCase{"Exact", 1e-12, 250, 1}, MagnificationCase{"NoEllipsoid", 0, 250, 1},
        MagnificationCase{"NoScene", 0.25, 0, 1},
        MagnificationCase{"Infinite", std::numeric_limits<double>::infinity(), 250, 1}),
    [](const auto& info) { return info.param.name; });

// The expected text also names the test, with its separator spelt out, so no two rows may share a
// text.
struct LengthCase {
    double length;
    const char* separator;
    std::string text;
};

class LengthTexts : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthTexts, AreWrittenOutWithoutExponent) {
    EXPECT_EQ(LengthText(GetParam().length, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    ViewScale, LengthTexts,
    ::testing::Values(LengthCase{0.002, ",", "0,002"}, LengthCase{500, ",", "500"},
                      LengthCase{2e-7, ",", "0,0000002"}, LengthCase{0.5, ".", "0.5"},
                      LengthCase{1, ",", "1"}, LengthCase{2e9, ",", "2000000000"}),
    [](const auto& info) { return common::testing::CaseName(info.param.text); });

} // namespace
} // namespace cogcalc
