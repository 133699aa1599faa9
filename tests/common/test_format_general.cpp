#include "common/format_general.h"

#include "tests/common/separator_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using common::FormatGeneral;
using common::testing::kArabicSeparator;
using common::testing::WithSeparator;

struct Row {
    const char* what;
    long double value;
    const char* text;
};

// Values the optimiser cannot fold away.
volatile double vOne = 1.0, vThree = 3.0, vTwo = 2.0, vTenth = 0.1, vFifth = 0.2;

// The table of the Overview, every row; the values as the programs have them
// (doubles), written in hexadecimal where a decimal literal could hide a fault.
const Row kOverviewTable[] = {
    {"1", 1.0, "1"},
    {"100", 100.0, "100"},
    {"0.5", 0.5, "0.5"},
    {"-2.25", -2.25, "-2.25"},
    {"1/3", 0x1.5555555555555p-2, "0.333333333333333"},
    {"2/3", 0x1.5555555555555p-1, "0.666666666666667"},
    {"0.1 + 0.2", 0x1.3333333333334p-2, "0.3"},
    {"10^-4", 0x1.a36e2eb1c432dp-14, "0.0001"},
    {"1.5 * 10^-4", 0x1.3a92a30553261p-13, "0.00015"},
    {"10^-5", 0x1.4f8b588e368f1p-17, "1E-5"},
    {"-1.2345 * 10^-5", -0x1.9e3abe16fc70dp-17, "-1.2345E-5"},
    {"123456789012345", 123456789012345.0, "123456789012345"},
    {"10^15", 1e15, "1E15"},
    {"10^15 + 5", 1000000000000005.0, "1.00000000000001E15"},
    {"123456789012345678", 0x1.b69b4ba630f35p+56, "1.23456789012346E17"},
};

// Further cases of the rules.
const Row kMore[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"long double zero", -0.0L, "0"},
    {"-1", -1.0, "-1"},
    {"10", 10.0, "10"},
    {"0.001", 0x1.0624dd2f1a9fcp-10, "0.001"},
    {"-10^-4", -0x1.a36e2eb1c432dp-14, "-0.0001"},
    {"9.9e-5", 9.9e-5, "9.9E-5"},
    {"0.1", 0x1.999999999999ap-4, "0.1"},
    {"1e14", 1e14, "100000000000000"},
    {"999999999999999", 999999999999999.0, "999999999999999"},
    {"999999999999999.4", 999999999999999.375, "999999999999999"},
    {"999999999999999.5 carries into E", 999999999999999.5, "1E15"},
    {"123456789012345.6", 123456789012345.625, "123456789012346"},
    {"1234567.5", 1234567.5, "1234567.5"},
    {"fixed, integer filled with zeros", 120000000000000.0, "120000000000000"},
    {"1e16", 1e16, "1E16"},
    {"1.5e16", 1.5e16, "1.5E16"},
    {"1e21", 1e21, "1E21"},
    {"1e100", 1e100, "1E100"},
    {"-1e-100", -1e-100, "-1E-100"},
    {"2^63", 0x1p63, "9.22337203685478E18"},
    {"largest double", 0x1.fffffffffffffp+1023, "1.79769313486232E308"},
    {"smallest normal double", 0x1p-1022, "2.2250738585072E-308"},
    {"smallest subnormal double", 0x0.0000000000001p-1022, "4.94065645841247E-324"},
    // Long double arguments, beyond the double range and precision.
    {"extended near 1", 0xfffffffffffffff9p-64L, "1"},
    {"largest power of two", 0x1p16383L, "5.94865747678616E4931"},
    {"smallest extended subnormal", 0x1p-16445L, "3.64519953188247E-4951"},
    {"9.99..97e4000 carries", 0x831491f67ef577bcp+13228L, "1E4001"},
    {"1/3 in extended", 1.0L / 3.0L, "0.333333333333333"},
    // The two roundings: 18 digits (ties to even), then 15 by the 16th digit.
    // 0.1234567890123454996...: 18 digits give ...345500, so the 15 round up
    // (rounding straight to 15 digits would give ...345).
    {"18 then 15, carry", 0xfcd6e9ba37b29186p-67L, "0.123456789012346"},
    {"18 then 15, no carry", 0xfcd6e9ba37b29168p-67L, "0.123456789012345"},
    {"1.23456789012345e-200 + carry", 0xf1eb8fb115f441a0p-728L, "1.23456789012346E-200"},
    // 1234567890123454995: the 19th digit is a tie; the 18th (9) is odd, so it
    // rounds up to ...3455 00 and the 16th digit 5 rounds up again.
    {"tie at 18, odd", static_cast<long double>(1234567890123454995ull), "1.23456789012346E18"},
    // 1234567890123454985: a tie with an even 18th digit stays ...345498.
    {"tie at 18, even", static_cast<long double>(1234567890123454985ull), "1.23456789012345E18"},
    {"the nines carry into E", static_cast<long double>(999999999999999500ull), "1E18"},
    // Whole numbers on either side of 10^18, where the digits come by two ways.
    {"largest whole below 10^18", static_cast<long double>(999999999999999999ull), "1E18"},
    {"10^18", 1e18L, "1E18"},
    {"10^18 + 1", static_cast<long double>(1000000000000000001ull), "1E18"},
    {"whole 123456789012344999", static_cast<long double>(123456789012344999ull),
     "1.23456789012345E17"},
    {"infinity", std::numeric_limits<long double>::infinity(), "INF"},
    {"-infinity", -std::numeric_limits<long double>::infinity(), "-INF"},
    {"not a number", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
};

class FormatGeneralRows : public testing::TestWithParam<std::tuple<Row, const char*>> {};

TEST_P(FormatGeneralRows, Text) {
    const auto& [row, separator] = GetParam();
    EXPECT_EQ(FormatGeneral(row.value, separator), WithSeparator(row.text, separator)) << row.what;
}

INSTANTIATE_TEST_SUITE_P(OverviewTable, FormatGeneralRows,
                         testing::Combine(testing::ValuesIn(kOverviewTable),
                                          testing::Values(".", ",", kArabicSeparator)));
INSTANTIATE_TEST_SUITE_P(More, FormatGeneralRows,
                         testing::Combine(testing::ValuesIn(kMore),
                                          testing::Values(".", ",", kArabicSeparator)));

TEST(FormatGeneral, TableValuesAsComputed) {
    // The same rows, computed at run time as the programs would.
    const double third = vOne / vThree;
    const double twoThirds = vTwo / vThree;
    const double sum = vTenth + vFifth;
    EXPECT_EQ(FormatGeneral(third, "."), "0.333333333333333");
    EXPECT_EQ(FormatGeneral(twoThirds, ","), "0,666666666666667");
    EXPECT_EQ(FormatGeneral(sum, ","), "0,3");
    // In extended the sum of the two doubles is exact: still 0.3.
    const long double extendedSum =
        static_cast<long double>(vTenth) + static_cast<long double>(vFifth);
    EXPECT_EQ(FormatGeneral(extendedSum, "."), "0.3");
}

TEST(FormatGeneral, IntegersConvertExactly) {
    EXPECT_EQ(FormatGeneral(1, "."), "1");
    EXPECT_EQ(FormatGeneral(5, "."), "5");
    EXPECT_EQ(FormatGeneral(-7, "."), "-7");
    EXPECT_EQ(
        FormatGeneral(static_cast<long double>(std::numeric_limits<std::int64_t>::max()), "."),
        "9.22337203685478E18");
}

TEST(FormatGeneral, NoThousandsSeparator) {
    EXPECT_EQ(FormatGeneral(1234567.0, ","), "1234567");
    EXPECT_EQ(FormatGeneral(-98765432.25, ","), "-98765432,25");
}

TEST(FormatGeneral, IgnoresTheProcessLocale) {
    if (!common::testing::UseDecimalCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatGeneral(12.5, "."), "12.5");
    EXPECT_EQ(FormatGeneral(1e-5, "."), "1E-5");
    std::setlocale(LC_ALL, "C");
}

// Every power of ten, both signs, in and out of the fixed range.
TEST(FormatGeneral, PowersOfTen) {
    for (int e = -20; e <= 22; ++e) {
        const double x = std::pow(10.0, e); // nearest double for these e
        std::string expected;
        if (e >= 0 && e < 15)
            expected = "1" + std::string(static_cast<std::size_t>(e), '0');
        else if (e < 0 && e >= -4)
            expected = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + "1";
        else
            expected = "1E" + std::to_string(e);
        EXPECT_EQ(FormatGeneral(x, "."), expected) << e;
        EXPECT_EQ(FormatGeneral(-x, "."), "-" + expected) << e;
    }
}

} // namespace
