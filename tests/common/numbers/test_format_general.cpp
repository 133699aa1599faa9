#include "common/numbers/format_general.h"

#include "tests/common/case_name.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/separator_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using common::FormatGeneral;
using common::testing::CaseName;
using common::testing::kArabicSeparator;
using common::testing::SeparatorName;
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

std::string RowName(const testing::TestParamInfo<std::tuple<Row, const char*>>& info) {
    const auto& [row, separator] = info.param;
    return CaseName(row.what) + "_" + SeparatorName(separator);
}

INSTANTIATE_TEST_SUITE_P(OverviewTable, FormatGeneralRows,
                         testing::Combine(testing::ValuesIn(kOverviewTable),
                                          testing::Values(".", ",", kArabicSeparator)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(More, FormatGeneralRows,
                         testing::Combine(testing::ValuesIn(kMore),
                                          testing::Values(".", ",", kArabicSeparator)),
                         RowName);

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
    const common::testing::ScopedLocale comma(common::testing::ScopedLocale::kDecimalComma);
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatGeneral(12.5, "."), "12.5");
    EXPECT_EQ(FormatGeneral(1e-5, "."), "1E-5");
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

// ---------------------------------------------------------------------------
// The digits against a slow, plainly exact reference over many values.

// The exact decimal expansion of a positive finite value m * 2^e, by schoolbook
// big-integer arithmetic in base 10^9: m * 2^e for e >= 0, m * 5^-e / 10^-e
// otherwise. value = 0.digits * 10^exponent.
struct Expansion {
    std::string digits;
    int exponent;
};

Expansion ExactExpansion(long double value) {
    int binExp = 0;
    const long double f = std::frexp(value, &binExp);
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    int e = binExp - 64;

    constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint64_t> limbs{m % kBase, m / kBase % kBase, m / kBase / kBase};
    const auto multiply = [&](std::uint64_t factor) { // factor < 2^31
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t p = limb * factor + carry;
            limb = p % kBase;
            carry = p / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs.push_back(carry % kBase);
    };
    int scale = 0; // value = limbs * 10^scale
    if (e >= 0) {
        for (; e >= 30; e -= 30)
            multiply(std::uint64_t{1} << 30);
        multiply(std::uint64_t{1} << e);
    } else {
        scale = e;
        for (; e <= -13; e += 13)
            multiply(1220703125); // 5^13
        for (; e < 0; ++e)
            multiply(5);
    }
    std::string text;
    for (std::size_t j = limbs.size(); j-- > 0;) {
        char chunk[16];
        std::snprintf(chunk, sizeof chunk, "%09llu", static_cast<unsigned long long>(limbs[j]));
        text += chunk;
    }
    text.erase(0, text.find_first_not_of('0'));
    const auto exponent = static_cast<int>(text.size()) + scale;
    text.erase(text.find_last_not_of('0') + 1);
    return {text, exponent};
}

// Adds one in the last digit; true when it carried out of the top.
bool RoundUp(std::string& digits) {
    for (std::size_t j = digits.size(); j-- > 0;) {
        if (digits[j] != '9') {
            ++digits[j];
            return false;
        }
        digits[j] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

// The text, step by step from the exact expansion.
std::string ReferenceText(long double value, std::string_view separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    Expansion x = ExactExpansion(std::fabs(value));
    std::string d = x.digits;
    d.resize(std::max<std::size_t>(d.size(), 19), '0');
    // 18 digits, to nearest, ties to even.
    const bool beyondZero = d.find_first_not_of('0', 19) != std::string::npos;
    const bool up18 = d[18] > '5' || (d[18] == '5' && (beyondZero || (d[17] - '0') % 2 == 1));
    d.resize(18);
    if (up18 && RoundUp(d))
        ++x.exponent;
    // 15 by the 16th digit.
    const bool up15 = d[15] >= '5';
    d.resize(15);
    if (up15 && RoundUp(d))
        ++x.exponent;
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();

    std::string text = value < 0 ? "-" : "";
    const int n = static_cast<int>(d.size());
    if (x.exponent >= -3 && x.exponent <= 15) {
        std::string whole = x.exponent > 0 ? d.substr(0, std::min(n, x.exponent)) : "0";
        whole.append(static_cast<std::size_t>(std::max(0, x.exponent - n)), '0');
        std::string fraction(static_cast<std::size_t>(std::max(0, -x.exponent)), '0');
        if (n > x.exponent)
            fraction += d.substr(static_cast<std::size_t>(std::max(0, x.exponent)));
        text += whole;
        if (!fraction.empty())
            text += std::string(separator) + fraction;
    } else {
        text += d.substr(0, 1);
        if (n > 1)
            text += std::string(separator) + d.substr(1);
        text += "E" + std::to_string(x.exponent - 1);
    }
    return text;
}

std::vector<long double> AsExtended(const std::vector<double>& values) {
    return {values.begin(), values.end()};
}

// Every finite double is as likely as its bit pattern.
std::vector<long double> RandomBitPatterns() {
    std::mt19937_64 rng(10);
    std::vector<double> v;
    while (v.size() < 20000) {
        const double x = std::bit_cast<double>(rng());
        if (std::isfinite(x))
            v.push_back(x);
    }
    return AsExtended(v);
}

// Coordinates and their sums, products and quotients, as the programs see them.
std::vector<long double> EverydayValues() {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    std::vector<double> v;
    for (int i = 0; i < 5000; ++i) {
        const double a = coordinate(rng), b = coordinate(rng);
        v.insert(v.end(), {a, a + b, a * b, a / b, std::round(a * 1000.0) / 1000.0});
    }
    return AsExtended(v);
}

// Zeros, subnormals, the ends of the range, powers of two and ten and their
// neighbours, and the fixed/scientific boundaries.
std::vector<long double> EdgeDoubles() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> base = {0.0,
                                -0.0,
                                DBL_MAX,
                                DBL_MIN,
                                DBL_TRUE_MIN,
                                1e-4,
                                1e-3,
                                0.001,
                                1e15,
                                1e16,
                                1e18,
                                1e17,
                                999999999999999.5,
                                99999999999999.95,
                                0.00099999999999999995,
                                9.9999999999999995e-5};
    for (int k = 1; k <= 64; ++k)
        base.push_back(k * DBL_TRUE_MIN);
    base.push_back(DBL_MIN - DBL_TRUE_MIN); // the largest subnormal
    for (int e = -1074; e <= 1023; ++e)
        base.push_back(std::ldexp(1.0, e));
    for (int e = -323; e <= 308; ++e)
        base.push_back(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
    std::vector<double> v;
    for (double x : base) {
        double down = x, up = x;
        for (int k = 0; k < 3; ++k) {
            v.push_back(down);
            v.push_back(-up);
            down = std::nextafter(down, 0.0);
            up = std::nextafter(up, inf);
        }
    }
    return AsExtended(v);
}

// Values whose exact expansion has exactly 19 significant digits, the last a
// 5: ties of the first rounding, odd and even (m * 2^-k, m odd, m * 5^k of
// 19 digits).
std::vector<long double> TiesOfTheFirstRounding() {
    std::mt19937_64 rng(12);
    std::vector<double> v;
    for (int k = 3; k <= 12; ++k) {
        const double fives = std::pow(5.0, k);
        const auto lo = static_cast<std::uint64_t>(std::ceil(1e18 / fives));
        const auto hi = std::min<std::uint64_t>(static_cast<std::uint64_t>(1e19 / fives),
                                                (std::uint64_t{1} << 53) - 1);
        if (lo >= hi)
            continue;
        std::uniform_int_distribution<std::uint64_t> m(lo, hi);
        for (int i = 0; i < 400; ++i)
            v.push_back(std::ldexp(static_cast<double>(m(rng) | 1u), -k));
    }
    return AsExtended(v);
}

// Doubles next to the decimals where the two roundings part: a 16th digit
// of 5 reached only through the first rounding, carries through nines.
std::vector<long double> NearTheSecondRounding() {
    std::mt19937_64 rng(13);
    std::uniform_int_distribution<int> digit(0, 9), exponent(-320, 300);
    const char* const tails[] = {"4995", "49949", "49950", "4999", "5000", "50001", "4994999"};
    std::vector<double> v;
    for (int i = 0; i < 2000; ++i) {
        std::string text(1, static_cast<char>('1' + digit(rng) % 9));
        text += '.';
        for (int j = 1; j < 15; ++j)
            text += i % 7 == 0 ? '9' : static_cast<char>('0' + digit(rng));
        text += tails[i % std::size(tails)];
        text += "e" + std::to_string(exponent(rng));
        const double x = std::strtod(text.c_str(), nullptr);
        v.insert(v.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, 2 * x)});
    }
    return AsExtended(v);
}

// Extended values that are no double: random 64-bit significands over the
// whole range and near the double range, and whole numbers of 19 and 20
// digits, which reach both roundings exactly.
std::vector<long double> ExtendedValues() {
    std::mt19937_64 rng(14);
    std::uniform_int_distribution<int> wide(-16445, 16383), near(-1100, 1100);
    std::vector<long double> v = {LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, -LDBL_MAX};
    for (int i = 0; i < 2200; ++i) {
        const std::uint64_t m = rng() | (std::uint64_t{1} << 63);
        const long double x = std::ldexp(static_cast<long double>(m), (i < 200 ? wide : near)(rng));
        v.push_back(i % 2 ? -x : x);
    }
    for (int i = 0; i < 3000; ++i) {
        std::uint64_t n = rng() % 9000000000000000000ull + 1000000000000000000ull;
        if (i % 3 == 0)
            n = n / 10000 * 10000 + (i % 2 ? 4995 : 4985);
        v.push_back(static_cast<long double>(i % 5 == 0 ? rng() : n));
    }
    return v;
}

struct Family {
    const char* name;
    std::vector<long double> (*values)();
};

const Family kFamilies[] = {
    {"RandomBitPatterns", RandomBitPatterns},
    {"EverydayValues", EverydayValues},
    {"EdgeDoubles", EdgeDoubles},
    {"TiesOfTheFirstRounding", TiesOfTheFirstRounding},
    {"NearTheSecondRounding", NearTheSecondRounding},
    {"ExtendedValues", ExtendedValues},
};

class FormatGeneralExact : public testing::TestWithParam<Family> {};

TEST_P(FormatGeneralExact, MatchesTheExactExpansion) {
    int failures = 0;
    for (const long double x : GetParam().values()) {
        const std::string expected = ReferenceText(x, ".");
        const std::string text = FormatGeneral(x, ".");
        if (text != expected) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%La", x);
            ADD_FAILURE() << hex << ": " << text << ", expected " << expected;
            if (++failures == 10)
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FormatGeneralExact, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<Family>& info) {
                             return std::string(info.param.name);
                         });

// The reference itself, on values worked out by hand.
TEST(FormatGeneralReference, KnownExpansions) {
    EXPECT_EQ(ExactExpansion(0.5L).digits, "5");
    EXPECT_EQ(ExactExpansion(0.5L).exponent, 0);
    EXPECT_EQ(ExactExpansion(1024.0L).digits, "1024");
    EXPECT_EQ(ExactExpansion(0x1p-3L).digits, "125");
    EXPECT_EQ(ExactExpansion(0x1p-3L).exponent, 0);
    EXPECT_EQ(ExactExpansion(0x1p-5L).exponent, -1); // 0.03125
    EXPECT_EQ(ReferenceText(0x1.fffffffffffffp+1023, "."), "1.79769313486232E308");
    EXPECT_EQ(ReferenceText(0xfcd6e9ba37b29186p-67L, "."), "0.123456789012346");
}

// Separators of every length take the same layout, the long ones too.
TEST(FormatGeneral, AnySeparatorLength) {
    const std::string separators[] = {"",
                                      ",",
                                      kArabicSeparator,
                                      std::string(16, '#'),
                                      std::string(17, '#'),
                                      std::string(40, '#')};
    const long double values[] = {
        -0x1.5555555555555p-2, 1234567.5, -1.2345e-5, 0x1p16383L, 999999.125, 0.001};
    for (const auto& separator : separators)
        for (const long double x : values)
            EXPECT_EQ(FormatGeneral(x, separator), ReferenceText(x, separator))
                << separator.size() << " " << static_cast<double>(x);
}

// Written into a buffer, the same text, and nothing past the room it may use.
TEST(FormatGeneral, WriteGeneralWritesTheSameTextWithinItsRoom) {
    const std::string separators[] = {".", kArabicSeparator, std::string(17, '#')};
    const double values[] = {0.0,
                             -0.0,
                             -0x1.5555555555555p-2,
                             1e300,
                             -4.9e-324,
                             1234567,
                             0.001,
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::infinity(),
                             -1.23456789012345e-100};
    for (const auto& separator : separators) {
        for (const double x : values) {
            const std::size_t room = common::kGeneralRoom + separator.size();
            std::string buffer(room + 8, '@');
            char* end = common::WriteGeneral(buffer.data(), x, separator);
            EXPECT_EQ(std::string(buffer.data(), end), FormatGeneral(x, separator));
            EXPECT_EQ(buffer.substr(room), std::string(8, '@')) << x;
        }
    }
}

// Integers of every width: below 10^15 their own digits, from there rounded.
TEST(FormatGeneral, IntegersOfEveryWidth) {
    EXPECT_EQ(FormatGeneral(999999999999999LL, "."), "999999999999999");
    EXPECT_EQ(FormatGeneral(-999999999999999LL, "."), "-999999999999999");
    EXPECT_EQ(FormatGeneral(1000000000000000LL, "."), "1E15");
    EXPECT_EQ(FormatGeneral(-1000000000000005LL, ","), "-1,00000000000001E15");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<std::int64_t>::min(), "."), "-9.22337203685478E18");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<std::uint64_t>::max(), "."), "1.84467440737096E19");
    EXPECT_EQ(FormatGeneral(std::uint64_t{1234567890123454995ull}, "."), "1.23456789012346E18");
    EXPECT_EQ(FormatGeneral(0u, "."), "0");
    EXPECT_EQ(FormatGeneral(static_cast<short>(-32768), "."), "-32768");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<std::uint32_t>::max(), "."), "4294967295");
}

// The extended conversion goes through the C library: the locale's decimal
// mark must not reach the digits there either.
TEST(FormatGeneral, ExtendedValuesIgnoreTheProcessLocale) {
    const common::testing::ScopedLocale comma(common::testing::ScopedLocale::kDecimalComma);
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatGeneral(0x1p16383L, "."), "5.94865747678616E4931");
    EXPECT_EQ(FormatGeneral(1.0L / 3.0L, "."), "0.333333333333333");
}

} // namespace
