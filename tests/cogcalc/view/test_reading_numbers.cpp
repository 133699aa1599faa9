/*
 * Checks how numbers become the texts a reader sees: a value beside its uncertainty, significant
 * digits, angles, probabilities, and the exact shortest form. Tables of cases give the expected
 * text letter by letter, mainly around the points where rounding gains a digit or the notation
 * changes. Sweeps over many magnitudes then parse the texts back or take them apart, to test rules
 * that single cases could miss. Where a text is parsed back, the separator has to be a point,
 * because std::from_chars knows no other decimal mark.
 */
#include "cogcalc/view/reading_numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace cogcalc {
namespace {

// Inputs without digits. Where one is to be shown, the expected text is an en dash, and as an
// uncertainty it leaves its value unrounded.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One value with its uncertainty and the two texts expected together, since neither can be judged
// alone: u sets the place at which the value is cut.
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
    {"TooSmallForWritingOut", 1.234e-25, 2.9e-27, ",", "1,234·10⁻²⁵", "0,029·10⁻²⁵"},
    {"TooLargeForWritingOut", 6.02214e23, 1.2e21, ",", "6,022·10²³", "0,012·10²³"},
    // A value and its U share one notation and one exponent, that of the
    // larger, and the value ends at the last digit of U.
    {"ValueBelowTheLastDigitOfU", -8e-25, 1.1e-23, ",", "-0,1·10⁻²³", "1,1·10⁻²³"},
    {"ValueWithinHalfTheLastDigitOfU", 4e-25, 1.1e-23, ",", "0,0·10⁻²³", "1,1·10⁻²³"},
    {"UWrittenOutAloneButNotBesideItsValue", 3e24, 2e18, ",", "3,0000000·10²⁴", "0,0000020·10²⁴"},
    {"LargeValueBeyondTheIntegerDigits", 1.23e22, 4.5e19, ".", "1.2300·10²²", "0.0045·10²²"},
    {"ValueRoundsUpToANewPower", 9.99996e23, 1.2e20, ",", "1,00000·10²⁴", "0,00012·10²⁴"},
    {"UIsTheLarger", 2e-23, 1.5e-21, ",", "0,0·10⁻²¹", "1,5·10⁻²¹"},
    {"ValueJustWrittenOut", 1e20, 2.5e18, ",", "100000000000000000000", "2500000000000000000"},
    {"DecimalsJustWrittenOut", 1.5e-19, 2.5e-19, ",", "0,00000000000000000015",
     "0,00000000000000000025"},
    {"ZeroUncertainty", 7.25, 0, ",", "7,25", "0"},
    {"ZeroUncertaintyOfAThird", 1.0 / 3, 0, ".", "0.3333333333333333", "0"},
    {"NoUncertainty", 7.25, kNaN, ",", "7,25", "–"},
    {"InfiniteUncertainty", 7.25, kInf, ",", "7,25", "–"},
    {"ValueNotFinite", kNaN, 0.5, ",", "–", "0,50"},
    // Ties are decided on the exact binary value, to even: 0.125 is exact.
    {"ExactTieToEven", 2.125, 0.11, ",", "2,12", "0,11"},
    {"UOnATie", 1, 0.125, ",", "1,00", "0,12"},
};

// The place comes from u after rounding: 0.996 becomes 1,0, so 3.14159 is cut at tenths to 3,1.
// With 1234 the place is the hundreds, which turns 60 into 100 and 40 into 0. In powers of ten the
// larger number gives the exponent: beside 1,1·10⁻²³ the value -8e-25 is -0,08 and reads
// -0,1·10⁻²³.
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
        // The last kept digit of u lies at e - 2. The range of e stays where numbers are written
        // out in full, from a last place of -20 up to a value of about 1.2e20, since a text with
        // "·10" could not be parsed back whole.
        const double u = 0.37 * std::pow(10.0, e);
        const double value = 12345.678901234 * std::pow(10.0, e);
        SCOPED_TRACE(e);
        const ValueWithUncertainty r = RoundedWithUncertainty(value, u, ".");
        // Checked on its own, because std::from_chars would read an exponent written with "e"
        // without complaint.
        ASSERT_EQ(r.value.find('e'), std::string::npos);
        const auto decimals = [](const std::string& t) {
            const std::size_t point = t.find('.');
            return point == std::string::npos ? 0 : int(t.size() - point - 1);
        };
        EXPECT_EQ(decimals(r.value), decimals(r.uncertainty));
        // A failed parse leaves the 0 in place, which then misses the value by far and fails the
        // comparison.
        double back = 0;
        std::from_chars(r.value.data(), r.value.data() + r.value.size(), back);
        // For e = 0 the place is -2, the text is 12345.68, and it is off by about 0.001 where
        // 0.005 is allowed. The factor leaves room for the binary error of the powers and the
        // subtraction.
        EXPECT_LE(std::fabs(back - value), 0.5 * std::pow(10.0, UncertaintyPlace(u)) * 1.000001);
    }
}

TEST(UncertaintyPlace, LastKeptDigit) {
    EXPECT_EQ(UncertaintyPlace(0.25), -2);
    EXPECT_EQ(UncertaintyPlace(0.996), -1);
    EXPECT_EQ(UncertaintyPlace(0.0994), -3);
    EXPECT_EQ(UncertaintyPlace(1234), 2);
    // Zero, a negative number, NaN and infinity have no significant digit to keep, so callers have
    // to handle kNoPlace before using the result as a power.
    for (const double none : {0.0, -1.0, kNaN, kInf})
        EXPECT_EQ(UncertaintyPlace(none), kNoPlace) << none;
}

// The text is made while the table is being built, so an exception from one conversion ends the
// test before any case is compared.
struct TextCase {
    const char* name;
    std::string text;
    const char* expected;
};

// Significant digits do not cut whole numbers: 12345.6 at three digits reads 12346 and not 12300.
// RoundedAt keeps its power of ten even for zero, as in 0·10⁻²⁴, while RoundedAtMost drops ending
// zeros: 123.456789012 at the seventh decimal is 123,4567890 and reads 123,456789.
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
        {"PValue", PValueText(0.43, ","), "p = 0,43"},
        {"PValueSmall", PValueText(1e-6, "."), "p < 0.001"},
        {"RoundedAtPowerRoundsToThePlace", RoundedAt(-8e-25, -24, ","), "-1·10⁻²⁴"},
        {"RoundedAtPowerToZero", RoundedAt(3e-25, -24, ","), "0·10⁻²⁴"},
        {"AtMostDropsEndingZeros", RoundedAtMost(200.000000000000028, -7, ","), "200"},
        {"AtMostKeepsTheDigitsThatCount", RoundedAtMost(123.456789012, -7, ","), "123,456789"},
        {"AtMostOfRoundingNoise", RoundedAtMost(1.7e-14, -7, ","), "0"},
        {"AtMostOfANegativeNoise", RoundedAtMost(-1.7e-14, -7, ","), "0"},
        {"AtMostAboveTheOnes", RoundedAtMost(1234567.8, 2, ","), "1234600"},
        {"AtMostAsAPower", RoundedAtMost(1.5e-30, -39, ","), "1,5·10⁻³⁰"},
        {"ZeroUncertaintyAlone", RoundedUncertainty(0, ","), "0"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

struct ProbabilityCase {
    const char* name;
    double p;
    const char* text;
};

// Two significant digits; below 0.001 only "< 0,001"; and never the level
// itself for a value below it, since a line marked at P < 0.05 must not
// read "P = 0,05".
const ProbabilityCase kProbabilities[] = {
    {"TwoDigits", 0.4321, "0,43"},
    {"MarkedLineOfTheIssue", 0.0456, "0,046"},
    {"SmallTwoDigits", 0.0023, "0,0023"},
    {"JustBelowAHundredth", 0.0096, "0,0096"},
    {"RoundsUpToANewDigit", 0.0996, "0,10"},
    {"One", 1, "1,0"},
    {"AtTheLevel", 0.05, "0,050"},
    {"JustAboveTheLevel", 0.0504, "0,050"},
    {"JustBelowTheLevel", 0.0497, "< 0,05"},
    {"HalfADigitBelowTheLevel", 0.0495, "< 0,05"},
    {"BelowTheLevelByMoreThanHalfADigit", 0.0494, "0,049"},
    {"AtAThousandth", 0.001, "0,0010"},
    {"BelowAThousandth", 0.000999, "< 0,001"},
    {"Tiny", 2e-9, "< 0,001"},
    {"Zero", 0, "< 0,001"},
    {"NotFinite", kNaN, "–"},
};

// Two digits would turn 0.0497 into 0,050, which reads as the level itself, so it becomes "<
// 0,05". 0.0494 rounds to 0,049 and can be shown, and 0.05 is not below the level and stays 0,050.
TEST(ProbabilityText, TwoSignificantDigitsAndNeverTheLevelBelowIt) {
    for (const ProbabilityCase& c : kProbabilities)
        EXPECT_EQ(ProbabilityText(c.p, ","), c.text) << c.name;
    // The third argument replaces the letter in front. The equals sign gives way when the text
    // already starts with "<", so the two signs do not meet.
    EXPECT_EQ(PValueText(0.0456, ",", "P"), "P = 0,046");
    EXPECT_EQ(PValueText(0.0499, ",", "P"), "P < 0,05");
    // No P below the level reads as a number at or above it.
    for (double p = 0.04; p < kTestLevel; p += 1e-6) {
        const std::string text = ProbabilityText(p, ".");
        // Stays 0 for a text with "<", which already says that P is below the level and so passes
        // the check.
        double back = 0;
        if (!text.starts_with("<"))
            std::from_chars(text.data(), text.data() + text.size(), back);
        // Fatal, so that a broken rule stops at the first P and does not report thousands of them.
        ASSERT_LT(back, kTestLevel) << p << " " << text;
    }
}

// Over many magnitudes, on both sides of where texts turn into powers of
// ten: the value and its U share one notation, one exponent and one last
// digit.
TEST(RoundedWithUncertainty, ValueAndUShareOneNotation) {
    // Splits a text into the number of decimals and the power behind it: "1.2300·10²²" gives 4 and
    // "·10²²". A text written out has an empty power, so one number written out beside one in
    // powers shows as a difference.
    const auto split = [](const std::string& text) {
        const std::size_t power = text.find("·10");
        const std::string mantissa = text.substr(0, power);
        const std::size_t point = mantissa.find('.');
        return std::pair{point == std::string::npos ? 0 : int(mantissa.size() - point - 1),
                         power == std::string::npos ? std::string() : text.substr(power)};
    };
    for (int e = -45; e <= 45; ++e)
        for (const double ratio : {1e-6, 0.03, 1.0, 40.0}) {
            const double value = -3.14159265358979 * std::pow(10.0, e);
            // The ratios run from a U far below the value to one forty times as large, so either
            // of the two can be the one that sets the exponent.
            const double u = std::fabs(value) * ratio;
            const ValueWithUncertainty r = RoundedWithUncertainty(value, u, ".");
            SCOPED_TRACE(r.value + " / " + r.uncertainty);
            // Comparing the pairs checks the last digit and the exponent in one step.
            EXPECT_EQ(split(r.value), split(r.uncertainty));
            EXPECT_EQ(r.value.find('e'), std::string::npos);
        }
}

// Nothing is rounded here: 0.1 + 0.2 shows its full 0,30000000000000004. Unlike the rounded texts
// this form may carry an exponent with "e", as in 1e-05.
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
        // Equality without tolerance is meant: the text has to lead back to the very same double,
        // down to 5e-324, the smallest one above zero.
        EXPECT_EQ(back, x) << text;
    }
}

} // namespace
} // namespace cogcalc
