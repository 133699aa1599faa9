#include "common/numbers/round_thousandths.h"

#include "common/errors/exceptions.h"
#include "common/numbers/format_general.h"
#include "tests/common/case_name.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

using common::FormatGeneral;
using common::RoundThousandths;
using common::testing::ExpectFailure;
using common::testing::ValueName;

struct Row {
    double value;
    double expected;  // exact bits, from an exact model of the rule
    const char* text; // FormatGeneral of the result
};

// The examples of the Overview and the issue, and their mirror images.
const Row kRows[] = {
    // Quotient exactly halfway: ties to even.
    {0.0005, 0.0, "0"},
    {0.0015, 0x1.0624dd2f1a9fcp-9, "0.002"},
    {0.0025, 0x1.0624dd2f1a9fcp-9, "0.002"},
    {0.0035, 0x1.0624dd2f1a9fcp-8, "0.004"},
    // Quotient just off the halfway point.
    {2.0005, 0x1.0020c49ba5e35p+1, "2.001"},
    {1.0025, 0x1.0083126e978d5p+0, "1.002"},
    {0.0045, 0x1.0624dd2f1a9fcp-8, "0.004"},
    // Through FormatGeneral.
    {1.23456, 0x1.3c28f5c28f5c3p+0, "1.235"},
    {-1.2345, -0x1.3be76c8b43958p+0, "-1.234"},
    {12.3456789, 0x1.8b126e978d4fep+3, "12.346"},
    {2.675, 0x1.5666666666667p+1, "2.675"},
    // Negative values: the same rule, mirrored; +0 for a result of zero.
    {-0.0005, 0.0, "0"},
    {-0.0004, 0.0, "0"},
    {-0.0015, -0x1.0624dd2f1a9fcp-9, "-0.002"},
    {-2.0005, -0x1.0020c49ba5e35p+1, "-2.001"},
    {-0.0, 0.0, "0"},
    {0.0, 0.0, "0"},
    {1e-300, 0.0, "0"},
    {-1e-300, 0.0, "0"},
    {123456.789, 0x1.e240c9fbe76c9p+16, "123456.789"},
    {1234567890123.4565, 0x1.1f71fb04cb75p+40, "1234567890123.46"},
    // The largest value whose quotient fits: 2^63 - 2000.
    {9223372036854774.0, 9223372036854774.0, "9.22337203685477E15"},
    {-9223372036854774.0, -9223372036854774.0, "-9.22337203685477E15"},
};

class RoundThousandthsRows : public testing::TestWithParam<Row> {};

TEST_P(RoundThousandthsRows, ValueAndText) {
    const Row& r = GetParam();
    const double result = RoundThousandths(r.value);
    EXPECT_BITS_EQ(result, r.expected) << r.value;
    EXPECT_EQ(FormatGeneral(result, "."), r.text) << r.value;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundThousandthsRows, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return ValueName(info.param.value);
                         });

TEST(RoundThousandths, ZeroIsPositive) {
    for (double v : {0.0, -0.0, -0.0004, -0.0005, 0.0005, -1e-300, -0x0.0000000000001p-1022})
        EXPECT_FALSE(std::signbit(RoundThousandths(v))) << v;
}

// A quotient of magnitude 2^63 or more, -2^63 included: 9223372036854776 / the
// factor is exactly 2^63 in extended.
const double kInvalid[] = {
    9223372036854776.0,
    -9223372036854776.0, // quotient -2^63, which an int64 could hold: still invalid
    9223372036854778.0,
    1e16,
    -1e16,
    1e300,
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::quiet_NaN(),
};

class RoundThousandthsFailures : public testing::TestWithParam<double> {};

TEST_P(RoundThousandthsFailures, RaiseEInvalidOp) {
    const double v = GetParam();
    ExpectFailure<common::EInvalidOp>([&] { (void)RoundThousandths(v); },
                                      "Invalid floating point operation");
}

INSTANTIATE_TEST_SUITE_P(Boundary, RoundThousandthsFailures, testing::ValuesIn(kInvalid),
                         [](const testing::TestParamInfo<double>& info) {
                             return ValueName(info.param);
                         });

TEST(RoundThousandths, BoundaryNeighbours) {
    // 2^63 is reached between these two neighbouring doubles.
    const double lastValid = 0x1.0624dd2f1a9fbp+53;
    const double firstInvalid = 0x1.0624dd2f1a9fcp+53;
    ASSERT_EQ(std::nextafter(lastValid, 1e300), firstInvalid);
    EXPECT_BITS_EQ(RoundThousandths(lastValid), lastValid);
    EXPECT_BITS_EQ(RoundThousandths(-lastValid), -lastValid);
    ExpectFailure<common::EInvalidOp>([&] { (void)RoundThousandths(firstInvalid); },
                                      "Invalid floating point operation");
    ExpectFailure<common::EInvalidOp>([&] { (void)RoundThousandths(-firstInvalid); },
                                      "Invalid floating point operation");
}

// No infinity reaches the helper under the arithmetic rules; if one did, the
// checked division would overflow.
TEST(RoundThousandths, InfinityOverflows) {
    ExpectFailure<common::EOverflow>(
        [&] { (void)RoundThousandths(std::numeric_limits<double>::infinity()); },
        "Floating point overflow");
}

// For everyday values the result, printed, shows at most three decimals and
// differs from the value by at most half a thousandth (and a little).
TEST(RoundThousandths, RandomValuesShowAtMostThreeDecimals) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    for (int iteration = 0; iteration < 100000; ++iteration) {
        const double v = value(rng);
        const double r = RoundThousandths(v);
        ASSERT_LE(std::fabs(r - v), 0.0005 + 1e-9) << v;
        const std::string text = FormatGeneral(r, ".");
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos) {
            ASSERT_LE(text.size() - dot - 1, 3u) << v << " -> " << text;
        }
    }
}

} // namespace
