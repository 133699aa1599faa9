#include "cogcalc/view/reading_numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace cogcalc {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct PairCase {
    const char* name;
    double value, u;
    const char* separator;
    const char* valueText;
    const char* uText;
};

// An uncertainty keeps two significant digits and its value the same place.
const PairCase kPairs[] = {
    {"Ordinary", 200.0437, 0.2512, ",", "200,04", "0,25"},
    {"CentreFarFromTheOrigin", 1000199.26, 1.17, ".", "1000199.3", "1.2"},
    {"NegativeValue", -3.14159, 0.0123, ",", "-3,142", "0,012"},
    {"URoundsUpToANewDigit", 3.14159, 0.996, ",", "3,1", "1,0"},
    {"URoundsUpToTen", 12.345, 9.96, ",", "12", "10"},
    {"UAboveTen", 1234.5678, 12.3, ",", "1235", "12"},
    {"UInTheHundreds", 123456.7, 1234, ",", "123500", "1200"},
    {"ValueRoundsUpAtTheHundreds", 999.7, 123, ",", "1000", "120"},
    {"ValueSmallerThanThePlace", 40, 1234, ",", "0", "1200"},
    {"ValueJustOverHalfThePlace", 60, 1234, ",", "100", "1200"},
    {"NegativeZeroAfterRounding", -0.0004, 0.11, ",", "0,00", "0,11"},
    {"TinyWithoutENotation", 1e-10, 2.9e-11, ".", "0.000000000100", "0.000000000029"},
    {"HugeWithoutENotation", 1.23456789e20, 3.1e17, ",", "123460000000000000000",
     "310000000000000000"},
    {"TooSmallForWritingOut", 1.234e-25, 2.9e-27, ",", "1,234·10⁻²⁵", "2,9·10⁻²⁷"},
    {"TooLargeForWritingOut", 6.02214e23, 1.2e21, ",", "6,022·10²³", "1,2·10²¹"},
    {"ZeroUncertainty", 7.25, 0, ",", "7,25", "0"},
    {"ZeroUncertaintyOfAThird", 1.0 / 3, 0, ".", "0.3333333333333333", "0"},
    {"NoUncertainty", 7.25, kNaN, ",", "7,25", "–"},
    {"InfiniteUncertainty", 7.25, kInf, ",", "7,25", "–"},
    {"ValueNotFinite", kNaN, 0.5, ",", "–", "0,50"},
    // Ties are decided on the exact binary value, to even: 0.125 is exact.
    {"ExactTieToEven", 2.125, 0.11, ",", "2,12", "0,11"},
    {"UOnATie", 1, 0.125, ",", "1,00", "0,12"},
};

TEST(RoundedWithUncertainty, TwoSignificantDigitsAndTheValueAtTheSamePlace) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        const ValueWithUncertainty r = RoundedWithUncertainty(c.value, c.u, c.separator);
        EXPECT_EQ(r.value, c.valueText);
        EXPECT_EQ(r.uncertainty, c.uText);
    }
}

TEST(RoundedWithUncertainty, ReadsBackWithinHalfAUnitOfThePlace) {
    // Many magnitudes: the value text is the value to within half of 10^place,
    // with exactly as many decimals as the uncertainty text.
    for (int e = -18; e <= 16; ++e) {
        const double u = 0.37 * std::pow(10.0, e);
        const double value = 12345.678901234 * std::pow(10.0, e);
        SCOPED_TRACE(e);
        const ValueWithUncertainty r = RoundedWithUncertainty(value, u, ".");
        ASSERT_EQ(r.value.find('e'), std::string::npos);
        const auto decimals = [](const std::string& t) {
            const std::size_t point = t.find('.');
            return point == std::string::npos ? 0 : int(t.size() - point - 1);
        };
        EXPECT_EQ(decimals(r.value), decimals(r.uncertainty));
        double back = 0;
        std::from_chars(r.value.data(), r.value.data() + r.value.size(), back);
        EXPECT_LE(std::fabs(back - value), 0.5 * std::pow(10.0, UncertaintyPlace(u)) * 1.000001);
    }
}

TEST(UncertaintyPlace, LastKeptDigit) {
    EXPECT_EQ(UncertaintyPlace(0.25), -2);
    EXPECT_EQ(UncertaintyPlace(0.996), -1);
    EXPECT_EQ(UncertaintyPlace(0.0994), -3);
    EXPECT_EQ(UncertaintyPlace(1234), 2);
    for (const double none : {0.0, -1.0, kNaN, kInf})
        EXPECT_EQ(UncertaintyPlace(none), kNoPlace) << none;
}

struct TextCase {
    const char* name;
    std::string text;
    const char* expected;
};

TEST(ReadTexts, SignificantAnglesAndProbabilities) {
    const TextCase cases[] = {
        {"KThreeDigits", RoundedSignificant(2.3646, 3, ","), "2,36"},
        {"KRoundsToANewDigit", RoundedSignificant(9.9987, 3, ","), "10,0"},
        {"ConditionKeepsItsIntegerPart", RoundedSignificant(12345.6, 3, ","), "12346"},
        {"SmallSignificant", RoundedSignificant(0.000123456, 3, "."), "0.000123"},
        {"SignificantZero", RoundedSignificant(0, 3, ","), "0"},
        {"Angle", AngleText(35.8377, ","), "35,8°"},
        {"AngleBelowOneDegree", AngleText(0.01, ","), "0,010°"},
        {"AngleRoundingToNinety", AngleText(89.96, "."), "90.0°"},
        {"AngleZero", AngleText(0, ","), "0,0°"},
        {"AngleNotFinite", AngleText(kNaN, ","), "–"},
        {"ProbabilityTwoDecimals", ProbabilityText(0.4321, ","), "0,43"},
        {"ProbabilityAtTheLevel", ProbabilityText(0.05, ","), "0,05"},
        {"ProbabilityOne", ProbabilityText(1, ","), "1,00"},
        {"ProbabilityOneDigit", ProbabilityText(0.0023, ","), "0,002"},
        {"ProbabilityJustBelowTheHundredth", ProbabilityText(0.0096, ","), "0,01"},
        {"ProbabilityBelowAThousandth", ProbabilityText(2e-9, ","), "< 0,001"},
        {"PValue", PValueText(0.43, ","), "p = 0,43"},
        {"PValueSmall", PValueText(1e-6, "."), "p < 0.001"},
        {"ZeroUncertaintyAlone", RoundedUncertainty(0, ","), "0"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(ExactText, ShortestTextThatReadsBackWithTheMark) {
    const TextCase cases[] = {
        {"Tenth", ExactText(0.1, ","), "0,1"},
        {"SumOfTenths", ExactText(0.1 + 0.2, ","), "0,30000000000000004"},
        {"Third", ExactText(1.0 / 3, "."), "0.3333333333333333"},
        {"Small", ExactText(1e-5, ","), "1e-05"},
        {"Whole", ExactText(200, ","), "200"},
        {"Negative", ExactText(-2.5, ","), "-2,5"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
    for (const double x : {1000199.26, 2.92128e-11, 1.0 / 7, 6.02214076e23, 5e-324}) {
        const std::string text = ExactText(x, ".");
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, x) << text;
    }
}

} // namespace
} // namespace cogcalc
