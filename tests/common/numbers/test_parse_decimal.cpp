#include "common/numbers/parse_decimal.h"

#include "common/errors/exceptions.h"
#include "common/numbers/format_general.h"

#include "tests/common/case_name.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/separator_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

using common::ParseDecimal;
using common::testing::BitsText;
using common::testing::CaseName;
using common::testing::ExpectFailure;
using common::testing::kArabicSeparator;
using common::testing::SeparatorName;
using common::testing::WithSeparator;

const char* const kOverflowMessage = "Floating point overflow";

std::string Message(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// The value, or nothing when storing it overflows, the one failure a valid
// text can meet.
std::optional<double> ParseOrOverflow(std::string_view text, std::string_view separator) {
    try {
        return ParseDecimal(text, separator);
    } catch (const common::EOverflow&) {
        return std::nullopt;
    }
}

// A row of a table run under each separator, named after both.
template <typename Row>
std::string RowAndSeparator(const testing::TestParamInfo<std::tuple<Row, const char*>>& info) {
    const auto& [row, separator] = info.param;
    if constexpr (std::is_same_v<Row, const char*>)
        return CaseName(row) + "_" + SeparatorName(separator);
    else
        return CaseName(row.text) + "_" + SeparatorName(separator);
}

// ---------------------------------------------------------------------------
// Platform guard

TEST(ParseDecimalPlatform, LongDoubleHasA64BitSignificand) {
    EXPECT_EQ(std::numeric_limits<long double>::digits, 64);
    // The processor really computes with 64 bits (precision control).
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-63L;
    EXPECT_NE(one + tiny, one);
}

// ---------------------------------------------------------------------------
// Accepted forms: every row runs with ".", "," and a two-byte separator.

struct Accepted {
    const char* text; // "." stands for the separator
    double expected;
};

// Expected values written as hexadecimal literals wherever a decimal literal
// could hide a fault in the last bit.
const Accepted kAccepted[] = {
    {"0", 0.0},
    {"1", 1.0},
    {"007", 7.0},
    {"12.5", 12.5},
    {" 12.5", 12.5},
    {"12.5   ", 12.5},
    {"   12.5  ", 12.5},
    {"+3", 3.0},
    {"-3", -3.0},
    {" -3 ", -3.0},
    {"-.5", -0.5},
    {".5", 0.5},
    {"5.", 5.0},
    {".", 0.0},
    {"+.", 0.0},
    {"-.", -0.0},
    {"  .  ", 0.0},
    {"-0", -0.0},
    {"0.000", 0.0},
    {"1E", 1.0},
    {"1e", 1.0},
    {"1E+", 1.0},
    {"1E-", 1.0},
    {"1E ", 1.0},
    {"1E5", 100000.0},
    {"1e+5", 100000.0},
    {"1.5E3", 1500.0},
    {".5E1", 5.0},
    {".E5", 0.0},
    {"2.5e-3", 0x1.47ae147ae147bp-9},
    {"1E0000000000005", 100000.0},
    {"0.1", 0x1.999999999999ap-4},
    {"0.2", 0x1.999999999999ap-3},
    {"0.3", 0x1.3333333333333p-2},
    {"123456789012345678", 0x1.b69b4ba630f35p+56},
    // The double rounding of the issue: strtod gives -0x1.efe2e6ea85447p-1.
    {"-0.968528", -0x1.efe2e6ea85448p-1},
    {"1E308", 0x1.1ccf385ebc8ap+1023},
    {"1.7976931348623157E308", 0x1.fffffffffffffp+1023},
    {"1.7976931348623158E308", 0x1.fffffffffffffp+1023},
    {"2.2250738585072014E-308", 0x1p-1022},
    {"4.9E-324", 0x0.0000000000001p-1022},
    {"1E-320", 0x0.00000000007e8p-1022},
    {"1E-400", 0.0},
    {"-1E-400", -0.0},
    {"1E-499", 0.0},
    {"1E-4999", 0.0},
    {"0E4999", 0.0},
    {"0.0E4999", 0.0},
    {"1E-000000300", 0x1.56e1fc2f8f359p-997},
};

class ParseDecimalAccepts : public testing::TestWithParam<std::tuple<Accepted, const char*>> {};

TEST_P(ParseDecimalAccepts, Row) {
    const auto& [row, separator] = GetParam();
    const std::string text = WithSeparator(row.text, separator);
    EXPECT_BITS_EQ(ParseDecimal(text, separator), row.expected) << "'" << text << "'";
}

INSTANTIATE_TEST_SUITE_P(Table, ParseDecimalAccepts,
                         testing::Combine(testing::ValuesIn(kAccepted),
                                          testing::Values(".", ",", kArabicSeparator)),
                         RowAndSeparator<Accepted>);

// ---------------------------------------------------------------------------
// Rejected forms: EConvertError quoting the text exactly as entered.

const char* const kRejected[] = {
    "",        " ",       "   ",     "+",      "-",     " - ",  "+-1", "--1",   "+ 1",
    "E5",      "e5",      "E",       "-E5",    "\t1",   "1\t",  "\n1", "1\n",   "1 2",
    "1x",      "  1x ",   "x1",      "1..5",   "1.2.3", "1.5.", "..",  "1E5.5", "1E+-5",
    "1EE5",    "1E5E",    "1Ex",     "0x10",   "inf",   "INF",  "nan", "NAN",   "1e5000",
    "1E5000",  "1E-5000", "1E49999", "0E5000", "1 E5",  "1E 5",
    "1,000.5", // a thousands separator is no part of a number (the "," rows below)
};

class ParseDecimalRejects : public testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(ParseDecimalRejects, WithItsMessage) {
    const std::string separator = std::get<1>(GetParam());
    const std::string text = WithSeparator(std::get<0>(GetParam()), separator);
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal(text, separator); },
                                         Message(text));
}

INSTANTIATE_TEST_SUITE_P(Table, ParseDecimalRejects,
                         testing::Combine(testing::ValuesIn(kRejected),
                                          testing::Values(".", ",", kArabicSeparator)),
                         RowAndSeparator<const char*>);

struct SeparatorCase {
    const char* text;
    const char* separator;
};

// Texts with another decimal mark than the separator given.
const SeparatorCase kWrongMark[] = {
    {"1.5", ","},
    {"1.5", kArabicSeparator},
    {"1,5", "."},
    {"1,5", kArabicSeparator},
    {"1,000", "."},
    {"1.000,5", ","},
    {"1,000.5", "."},
    {".", ","},
    {",", "."},
    {"1\xD9", kArabicSeparator}, // half of the separator
    {"1\xD9"
     "5",
     kArabicSeparator},
    {"1\xAB"
     "5",
     kArabicSeparator},
    {"1.5", ""}, // an empty separator never matches
    {".", ""},
};

class ParseDecimalWrongMark : public testing::TestWithParam<SeparatorCase> {};

TEST_P(ParseDecimalWrongMark, IsRejected) {
    const SeparatorCase& c = GetParam();
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal(c.text, c.separator); },
                                         Message(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, ParseDecimalWrongMark, testing::ValuesIn(kWrongMark),
                         [](const testing::TestParamInfo<SeparatorCase>& info) {
                             return CaseName(info.param.text) + "_with_" +
                                    SeparatorName(info.param.separator);
                         });

TEST(ParseDecimal, MessagesShowTheTextUntrimmed) {
    struct Row {
        std::string text;
        const char* message;
    };
    const Row rows[] = {
        {"1.5", "'1.5' is not a valid floating point value"},
        {"  1x ", "'  1x ' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
        {"\t1", "'\t1' is not a valid floating point value"},
        {"1E5000", "'1E5000' is not a valid floating point value"},
    };
    for (const Row& r : rows)
        ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal(r.text, ","); }, r.message);

    // The message holds the whole text; what(), a C string, ends at a NUL byte.
    const std::string withNul("1\0"
                              "2",
                              3);
    const auto failure = ExpectFailure<common::EConvertError>(
        [&] { (void)ParseDecimal(withNul, ","); }, Message(withNul));
    ASSERT_TRUE(failure);
    EXPECT_STREQ(failure->what(), "'1");
}

TEST(ParseDecimal, EmptySeparatorStillReadsIntegers) {
    EXPECT_BITS_EQ(ParseDecimal(" 12 ", ""), 12.0);
    EXPECT_BITS_EQ(ParseDecimal("12E2", ""), 1.2e3);
}

// ---------------------------------------------------------------------------
// Overflow when stored, underflow silently.

class ParseDecimalOverflows : public testing::TestWithParam<std::tuple<const char*, const char*>> {
};

const char* const kOverflow[] = {
    "1E400",
    "-1E400",
    "1E309",
    "1.7976931348623159E308", // rounds beyond the largest double
    "1.8E308",
    "1E499",
    "1E4999",
    "-1E4999",
    "1E0004999",
    "123456789E4990",
};

TEST_P(ParseDecimalOverflows, RaiseEOverflow) {
    const std::string separator = std::get<1>(GetParam());
    const std::string text = WithSeparator(std::get<0>(GetParam()), separator);
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal(text, separator); },
                                     kOverflowMessage);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseDecimalOverflows,
                         testing::Combine(testing::ValuesIn(kOverflow), testing::Values(".", ",")),
                         RowAndSeparator<const char*>);

// ---------------------------------------------------------------------------
// The exponent digit rule: digits are taken while the exponent read so far is
// below 500, so the exponents that read whole are exactly 0..4999.

TEST(ParseDecimalExponent, DigitRuleAt500) {
    // 4,49,499 (< 500) take the next digit: 4999, the end.
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal("1E4999", "."); }, kOverflowMessage);
    EXPECT_BITS_EQ(ParseDecimal("1E-4999", "."), 0.0);
    // 5,50,500 stops: the last "0" is left over.
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal("1E5000", "."); },
                                         Message("1E5000"));
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal("1E-5000", "."); },
                                         Message("1E-5000"));
    // 499 takes one more digit, whatever it is; 500 takes none.
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal("1E4990", "."); }, kOverflowMessage);
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal("1E5001", "."); },
                                         Message("1E5001"));
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal("1E50000", "."); },
                                         Message("1E50000"));
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal("1E500", "."); }, kOverflowMessage);
    EXPECT_BITS_EQ(ParseDecimal("1E-500", "."), 0.0);
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal("1E-5009", "."); },
                                         Message("1E-5009"));
    // Leading zeros keep the exponent at 0 and are all taken.
    EXPECT_BITS_EQ(ParseDecimal("1E-000000300", "."), 0x1.56e1fc2f8f359p-997);
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal("1E0005000", "."); },
                                         Message("1E0005000"));
    // Exponents 0..4999 read whole; 5000..9999 and any five digits do not.
    for (int e = 0; e <= 9999; ++e) {
        const std::string text = "0E" + std::to_string(e);
        if (e <= 4999)
            EXPECT_BITS_EQ(ParseDecimal(text, "."), 0.0) << text;
        else
            ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal(text, "."); },
                                                 Message(text));
    }
}

TEST(ParseDecimalExponent, NetPowerCombinesFractionAndExponent) {
    EXPECT_BITS_EQ(ParseDecimal("0.001E3", "."), 1.0);
    EXPECT_BITS_EQ(ParseDecimal("1000E-3", "."), 1.0);
    // k = 400 - 400 = 0: the 400 fraction digits cancel the exponent.
    const std::string text = "0." + std::string(399, '0') + "1E400";
    EXPECT_BITS_EQ(ParseDecimal(text, "."), 1.0);
    // Exponent 4999 with 4991 fraction digits: 123 * 10^8.
    const std::string longFraction = "0." + std::string(4988, '0') + "123E4999";
    EXPECT_BITS_EQ(ParseDecimal(longFraction, "."), 12300000000.0);
}

// ---------------------------------------------------------------------------
// The powers of ten: exact to 10^27, nearest extended beyond.

TEST(ParseDecimalPowers, ExactUpTo27AndNearestBeyond) {
    long double exact = 1.0L;
    for (int n = 0; n <= 27; ++n) {
        EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(n), exact) << n;
        exact *= 10.0L; // exact while 5^n < 2^64
    }
    // Hexadecimal values of the nearest extended numbers (from exact integer
    // arithmetic outside this code).
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(28), 0x8.13f3978f8940984p+90L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(4932), 0xd.72cb2a95c7ef6cdp+16380L);
    // Every power against the compiler's own correctly rounded literals.
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(29), 1e29L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(100), 1e100L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(308), 1e308L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(309), 1e309L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(1000), 1e1000L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(2345), 1e2345L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(4931), 1e4931L);
    EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(4932), 1e4932L);
}

TEST(ParseDecimalPowers, AllAgreeWithStrtold) {
    // glibc's strtold rounds correctly; the texts have no decimal mark, so the
    // locale does not matter (and this test program keeps the C locale).
    for (int n = 0; n <= 4932; ++n) {
        const std::string text = "1e" + std::to_string(n);
        EXPECT_BITS_EQ(common::detail::NearestPowerOfTen(n), std::strtold(text.c_str(), nullptr))
            << n;
    }
}

// ---------------------------------------------------------------------------
// Long texts.

TEST(ParseDecimalLong, AThousandDigitInteger) {
    // ~1.1e999: within the extended range, beyond the double range.
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal(std::string(1000, '1'), "."); },
                                     kOverflowMessage);
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal("1" + std::string(999, '0'), "."); },
                                     kOverflowMessage);
    // Scaled back into range: 10^999 * 10^-990 = 10^9 exactly after rounding.
    EXPECT_BITS_EQ(ParseDecimal("1" + std::string(999, '0') + "E-990", "."), 1e9);
}

// Around 2^64 the digits so far stop being exact in extended: every digit
// must still be one rounded step v * 10 + d, as the header writes it.
TEST(ParseDecimalLong, DigitsPastTwoTo64AreRoundedSteps) {
    const char* const texts[] = {
        "18446744073709551615",    "18446744073709551616",       "18446744073709551619",
        "184467440737095516159",   "99999999999999999999",       "1844674407370955161.9",
        "12345678901234567890123", "0.000184467440737095516159", "98765432109876543210.987654321"};
    for (const char* text : texts) {
        long double v = 0.0L;
        int fraction = -1; // digits after the point, once it is seen
        for (const char* c = text; *c; ++c) {
            if (*c == '.') {
                fraction = 0;
                continue;
            }
            v = v * 10.0L;
            v = v + static_cast<long double>(*c - '0');
            if (fraction >= 0)
                ++fraction;
        }
        if (fraction > 0)
            v = v / common::detail::NearestPowerOfTen(fraction);
        EXPECT_BITS_EQ(ParseDecimal(text, "."), static_cast<double>(v)) << text;
    }
}

TEST(ParseDecimalLong, AThousandFractionDigits) {
    EXPECT_BITS_EQ(ParseDecimal("0." + std::string(1000, '3'), "."), 0x1.5555555555555p-2);
    EXPECT_BITS_EQ(ParseDecimal("," + std::string(1000, '3'), ","), 0x1.5555555555555p-2);
    // 10^-1000: far below the double range, 0 without error.
    EXPECT_BITS_EQ(ParseDecimal("0." + std::string(999, '0') + "1", "."), 0.0);
    EXPECT_BITS_EQ(ParseDecimal("-0." + std::string(999, '0') + "1", "."), -0.0);
    EXPECT_BITS_EQ(ParseDecimal("0." + std::string(1000, '0'), "."), 0.0);
}

TEST(ParseDecimalLong, BeyondTheExtendedPowers) {
    // Values computed by an exact model of the rule in the header.
    // 5000 fraction digits: the digits after 10^4930 are dropped.
    EXPECT_BITS_EQ(ParseDecimal("0." + std::string(5000, '1'), "."), 0x1.c71c71c71c71cp-4);
    // 5000 integer digits brought back by the exponent.
    EXPECT_BITS_EQ(ParseDecimal(std::string(5000, '1') + "E-4990", "."), 0x1.08e8d71c71c72p+30);
    // k = -5031: divided by 10^4932, then by 10^99.
    EXPECT_BITS_EQ(ParseDecimal("0." + std::string(100, '0') + std::string(5000, '1'), "."),
                   0x1.8e2d45961cbb9p-336);
    // A tiny value with a huge negative power: 0 without error.
    EXPECT_BITS_EQ(ParseDecimal("0." + std::string(20000, '0') + "1", "."), 0.0);
    EXPECT_BITS_EQ(ParseDecimal("1E-4999" + std::string(), "."), 0.0);
    // Zero stays zero whatever the power.
    EXPECT_BITS_EQ(ParseDecimal(std::string(20000, '0') + "E4999", "."), 0.0);
    // Huge values overflow when stored.
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal(std::string(20000, '9'), "."); },
                                     kOverflowMessage);
    ExpectFailure<common::EOverflow>(
        [&] { (void)ParseDecimal(std::string(6000, '9') + "E4999", "."); }, kOverflowMessage);
}

// ---------------------------------------------------------------------------
// The C locale plays no part.

TEST(ParseDecimalLocale, IgnoresTheProcessLocale) {
    const common::testing::ScopedLocale comma(common::testing::ScopedLocale::kDecimalComma);
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_BITS_EQ(ParseDecimal("12.5", "."), 12.5);
    EXPECT_BITS_EQ(ParseDecimal("12,5", ","), 12.5);
    ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal("12,5", "."); }, Message("12,5"));
}

// ---------------------------------------------------------------------------
// Randomized: any byte string yields a double or raises EConvertError /
// EOverflow, in agreement with an independent model of the syntax; accepted
// values agree with std::from_chars within one unit in the last place.

struct ModelResult {
    bool valid = false;
    bool negative = false;
    std::string integerDigits, fractionDigits;
    int exponent = 0;
};

// The grammar of the header, written independently of the parser.
ModelResult Model(std::string_view t, std::string_view sep) {
    ModelResult r;
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        r.negative = t[i++] == '-';
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        r.integerDigits += t[i++];
    bool hadSeparator = false;
    if (!sep.empty() && t.substr(i, sep.size()) == sep) {
        hadSeparator = true;
        i += sep.size();
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            r.fractionDigits += t[i++];
    }
    if (r.integerDigits.empty() && !hadSeparator)
        return r; // nothing after the sign
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            neg = t[i++] == '-';
        std::string digits;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            digits += t[i++];
        const std::size_t nz = digits.find_first_not_of('0');
        const std::string significant = nz == std::string::npos ? "" : digits.substr(nz);
        // The exponents that read whole are 0..4999.
        if (significant.size() > 4 || (significant.size() == 4 && significant > "4999"))
            return r;
        r.exponent = significant.empty() ? 0 : std::stoi(significant);
        if (neg)
            r.exponent = -r.exponent;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    r.valid = i == t.size();
    return r;
}

std::string RandomText(std::mt19937_64& rng, std::string_view sep) {
    static const std::vector<std::string> pieces = {
        "0",    "1",  "5",  "9",   "00",   "123", "4999", "5000", "500",        "499",      " ",
        "  ",   "+",  "-",  "E",   "e",    ".",   ",",    "\t",   "x",          "\xD9\xAB", "\xD9",
        "\xAB", "E-", "E+", "inf", "\xFF", "308", "324",  "1E3",  "9999999999",
    };
    std::uniform_int_distribution<int> count(0, 10);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() + 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s;
    const int n = count(rng);
    for (int j = 0; j < n; ++j) {
        const std::size_t p = pick(rng);
        if (p == pieces.size())
            s += sep; // the separator under test, as often as any piece
        else if (p == pieces.size() + 1)
            s += static_cast<char>(byte(rng)); // any byte, NUL included
        else
            s += pieces[p];
    }
    return s;
}

// Decimal exponent of the leading digit (the value is about 10^result).
long long Magnitude(const ModelResult& m) {
    const std::size_t nz = m.integerDigits.find_first_not_of('0');
    if (nz != std::string::npos)
        return static_cast<long long>(m.integerDigits.size() - nz) - 1 + m.exponent;
    const std::size_t fz = m.fractionDigits.find_first_not_of('0');
    return -static_cast<long long>(fz) - 1 + m.exponent;
}

bool IsZero(const ModelResult& m) {
    return m.integerDigits.find_first_not_of('0') == std::string::npos &&
           m.fractionDigits.find_first_not_of('0') == std::string::npos;
}

void CheckOne(const std::string& text, std::string_view sep) {
    const ModelResult m = Model(text, sep);
    if (!m.valid) {
        ExpectFailure<common::EConvertError>([&] { (void)ParseDecimal(text, sep); }, Message(text));
        return;
    }
    // Anything but a double or an overflow fails the test.
    const std::optional<double> value = ParseOrOverflow(text, sep);
    const bool overflow = !value;
    if (IsZero(m)) {
        ASSERT_FALSE(overflow) << text;
        ASSERT_BITS_EQ(*value, m.negative ? -0.0 : 0.0) << text;
        return;
    }
    const long long mag = Magnitude(m);
    if (overflow) {
        ASSERT_GE(mag, 308) << text;
        return;
    }
    if (mag <= -325) {
        ASSERT_BITS_EQ(*value, m.negative ? -0.0 : 0.0) << text;
        return;
    }
    ASSERT_LE(mag, 308) << text;
    if (m.integerDigits.size() + m.fractionDigits.size() > 40)
        return;
    const std::string normal = (m.integerDigits.empty() ? "0" : m.integerDigits) + "." +
                               (m.fractionDigits.empty() ? "0" : m.fractionDigits) + "e" +
                               std::to_string(m.exponent);
    double reference = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), reference);
    if (res.ec != std::errc())
        return; // out of range for from_chars: covered by the magnitude tests
    if (m.negative)
        reference = -reference;
    const bool close =
        *value == reference ||
        *value == std::nextafter(reference, std::numeric_limits<double>::infinity()) ||
        *value == std::nextafter(reference, -std::numeric_limits<double>::infinity());
    ASSERT_TRUE(close) << "'" << text << "': " << BitsText(*value) << " vs " << BitsText(reference);
}

TEST(ParseDecimalFuzz, RandomTextsYieldADoubleOrAConversionFailure) {
    std::mt19937_64 rng(20240611);
    for (const char* sep : {".", ",", kArabicSeparator}) {
        for (int iteration = 0; iteration < 60000; ++iteration) {
            const std::string text = RandomText(rng, sep);
            CheckOne(text, sep);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(ParseDecimalFuzz, RandomBytes) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> len(0, 24);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int iteration = 0; iteration < 100000; ++iteration) {
        std::string text(static_cast<std::size_t>(len(rng)), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(rng));
        CheckOne(text, ".");
        if (HasFatalFailure())
            return;
    }
}

TEST(ParseDecimalFuzz, RandomNumbersAgreeWithFromChars) {
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<int> digits(0, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-340, 330);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int iteration = 0; iteration < 100000; ++iteration) {
        std::string text = coin(rng) ? "-" : "";
        const int a = digits(rng), b = digits(rng);
        for (int j = 0; j < a; ++j)
            text += static_cast<char>('0' + digit(rng));
        text += ',';
        for (int j = 0; j < b; ++j)
            text += static_cast<char>('0' + digit(rng));
        text += "E" + std::to_string(exponent(rng));
        CheckOne(text, ",");
        if (HasFatalFailure())
            return;
    }
}

// ---------------------------------------------------------------------------
// Round trip: for random finite doubles, ParseDecimal(FormatGeneral(x)) lies
// within one unit in the 15th significant digit of x.

void CheckRoundTrip(double x, std::string_view sep) {
    const std::string text = common::FormatGeneral(x, sep);
    const std::optional<double> read = ParseOrOverflow(text, sep);
    if (!read) {
        // Only the doubles whose 15 digits round above the largest double.
        ASSERT_GE(std::fabs(x), 0x1.ffffffffffff0p+1023) << text;
        ASSERT_EQ(text.substr(text.size() - 4), "E308") << text;
        return;
    }
    const double y = *read;
    if (x == 0) {
        ASSERT_EQ(y, 0.0) << text;
        return;
    }
    const int e10 = static_cast<int>(std::floor(std::log10(std::fabs(x)))); // x ~ d.ddd * 10^e10
    const long double unit = std::pow(10.0L, static_cast<long double>(e10 - 14));
    const long double diff = std::fabs(static_cast<long double>(y) - static_cast<long double>(x));
    ASSERT_LE(diff, unit) << BitsText(x) << " -> '" << text << "' -> " << BitsText(y);
    // Below 2^-1028 a subnormal has at most 46 bits, which 15 digits
    // identify: the text reads back exactly.
    if (std::fabs(x) < 0x1p-1028) {
        ASSERT_BITS_EQ(y, x) << text;
    }
}

TEST(ParseDecimalRoundTrip, RandomFiniteDoubles) {
    std::mt19937_64 rng(1234);
    for (int iteration = 0; iteration < 200000; ++iteration) {
        const double x = std::bit_cast<double>(rng());
        if (!std::isfinite(x))
            continue;
        CheckRoundTrip(x, iteration % 2 ? "," : ".");
        if (HasFatalFailure())
            return;
    }
}

TEST(ParseDecimalRoundTrip, RandomValuesOfEveryDayMagnitude) {
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 16);
    for (int iteration = 0; iteration < 200000; ++iteration) {
        const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        CheckRoundTrip(x, ",");
        if (HasFatalFailure())
            return;
    }
}

TEST(ParseDecimalRoundTrip, Extremes) {
    for (double x : {std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                     -std::numeric_limits<double>::denorm_min(), 0x1.fffffffffffffp-1023,
                     0x1.fffffffffffefp+1023, -0x1.fffffffffffefp+1023, 1.0, -1.0, 0.1, 1e15,
                     9.999999999999999e14, 123456789012345.0})
        CheckRoundTrip(x, ".");
    // The largest double prints as 1.79769313486232E308, which lies beyond
    // the double range: reading it back overflows.
    EXPECT_EQ(common::FormatGeneral(std::numeric_limits<double>::max(), "."),
              "1.79769313486232E308");
    ExpectFailure<common::EOverflow>([&] { (void)ParseDecimal("1.79769313486232E308", "."); },
                                     kOverflowMessage);
}

} // namespace
