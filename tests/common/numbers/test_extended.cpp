/*
 * Checks arithmetic that works in the 80-bit long double format and rounds to double only when a
 * result is stored in a Double. Failing operations are listed in one table and must throw a given
 * exception with its message, while underflow passes silently. The remaining tests pin the
 * rounding at exact halfway points, the ends of the ranges and the floating-point flags left
 * behind. Results are compared by their bits, so a wrong last digit or a lost sign of zero counts
 * as an error.
 */
#include "common/numbers/extended.h"

#include "common/errors/exceptions.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using common::Double;
using common::Extended;
using common::testing::ExpectFailure;
using common::testing::Failure;
using common::testing::FailureOf;

const Failure kZeroDivide = FailureOf<common::EZeroDivide>("Floating point division by zero");
const Failure kInvalidOp = FailureOf<common::EInvalidOp>("Invalid floating point operation");
const Failure kOverflow = FailureOf<common::EOverflow>("Floating point overflow");

// The other tests rest on this format. Were long double no wider than double, 1 + 2^-60 would
// already be 1 and the hexadecimal expectations would not hold.
TEST(ExtendedPlatform, LongDoubleIsTheEightyBitFormat) {
    EXPECT_EQ(std::numeric_limits<long double>::digits, 64);
    EXPECT_EQ(std::numeric_limits<long double>::max_exponent, 16384);
}

// Values the optimiser cannot fold away.
volatile double vZero = 0.0;
volatile double vOne = 1.0;
volatile double vMax = DBL_MAX;

// The name becomes part of the test's name, so it must be unique in the table and consist of
// letters and digits.
struct FailureCase {
    const char* name;
    std::function<void()> operation;
    Failure failure;
};

class ExtendedFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ExtendedFailures, RaiseTheirExceptionWithItsMessage) {
    ExpectFailure(GetParam().operation, GetParam().failure);
}

// The integer range accepted here is symmetric: -2^63 is refused although std::int64_t could hold
// it. 2^63 - 0.5 lies below the limit but rounds to 2^63, so the check has to look at the rounded
// value.
INSTANTIATE_TEST_SUITE_P(
    Operations, ExtendedFailures,
    testing::Values(
        FailureCase{"NonZeroByZero", [] { (void)(Extended(vOne) / Extended(vZero)); }, kZeroDivide},
        FailureCase{"NegativeByZero", [] { (void)(Extended(-vOne) / Extended(vZero)); },
                    kZeroDivide},
        FailureCase{"ZeroByZero", [] { (void)(Extended(vZero) / Extended(vZero)); }, kInvalidOp},
        FailureCase{"ZeroByNegativeZero", [] { (void)(Extended(vZero) / Extended(-vZero)); },
                    kInvalidOp},
        FailureCase{"SqrtOfNegative", [] { (void)common::Sqrt(Extended(-vOne)); }, kInvalidOp},
        FailureCase{"Int64AtTwoTo63", [] { (void)common::RoundToInt64(Extended(0x1p63)); },
                    kInvalidOp},
        FailureCase{"Int64AtMinusTwoTo63", [] { (void)common::RoundToInt64(Extended(-0x1p63)); },
                    kInvalidOp},
        FailureCase{"Int64RoundingUpToTwoTo63",
                    [] { (void)common::RoundToInt64(Extended(0x1p63L - 0.5L)); }, kInvalidOp},
        FailureCase{"StoreBeyondDouble",
                    [] {
                        // Twice DBL_MAX fits easily in extended; the failure comes only from
                        // storing it as a Double.
                        Double d = Extended(vMax) * 2;
                        (void)d;
                    },
                    kOverflow},
        FailureCase{"BeyondExtendedRange",
                    [] {
                        // Squaring doubles the exponent. From just below 2^1024 four steps lead to
                        // just below 2^16384, which still fits, and the fifth overflows. The 20
                        // rounds are more than enough.
                        Extended big(vMax);
                        for (int i = 0; i < 20; ++i)
                            big = big * big;
                    },
                    kOverflow},
        FailureCase{"SumBeyondExtendedRange",
                    [] {
                        // Reaches the overflow by an addition, where the case before it does so by
                        // multiplying.
                        const Extended top(std::numeric_limits<long double>::max());
                        (void)(top + top);
                    },
                    kOverflow}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(Extended, IntermediatesKeepTheExtendedSignificand) {
    // 1 + 2^-60 is lost in double but held in extended; a stored result
    // rounds once, at the end.
    const Double one = vOne;
    // 1 + 2^-60 needs 61 significant bits: too many for the 53 of a double, but within the 64 of
    // extended.
    const Extended tiny(0x1p-60);
    EXPECT_BITS_EQ(((one + tiny) - one).value(), 0x1p-60L);
    const Double stored = (one + tiny) - one;
    EXPECT_BITS_EQ(stored.value(), 0x1p-60);
}

TEST(Extended, StoringRoundsToNearestEven) {
    // Halfway between 1 and the next double: ties to the even neighbour 1.
    const Double d = Extended(1.0L + 0x1p-53L);
    EXPECT_BITS_EQ(d.value(), 1.0);
    // The added 2^-63 is the last bit extended can hold next to 1. It lifts the value just past
    // halfway, so it goes up to 1 + 2^-52.
    const Double up = Extended(1.0L + 0x1p-53L + 0x1p-63L);
    EXPECT_BITS_EQ(up.value(), 1.0 + 0x1p-52);
}

TEST(Extended, UnderflowIsNoFailure) {
    const Double tiny = Extended(DBL_MIN) / 4;
    EXPECT_BITS_EQ(tiny.value(), DBL_MIN / 4); // subnormal
    // The product 2^-1076 still exists in extended and becomes zero only when stored, being below
    // half of the smallest double, 2^-1074. The next case loses its value within extended itself.
    const Double gone = Extended(DBL_TRUE_MIN) * Extended(0.25);
    EXPECT_BITS_EQ(gone.value(), 0.0);
    const Extended deep = Extended(std::numeric_limits<long double>::denorm_min()) / 4;
    EXPECT_BITS_EQ(deep.value(), 0.0L);
}

TEST(Extended, LargestDoubleStillStores) {
    // Below the halfway point to the next power of two: rounds back to DBL_MAX.
    const Double d = Extended(vMax) + Extended(0x1p969);
    EXPECT_BITS_EQ(d.value(), DBL_MAX);
}

TEST(Extended, RoundToInt64RoundsHalfToEven) {
    EXPECT_EQ(common::RoundToInt64(Extended(2.5)), 2);
    EXPECT_EQ(common::RoundToInt64(Extended(3.5)), 4);
    EXPECT_EQ(common::RoundToInt64(Extended(-2.5)), -2);
    // These are the outermost whole numbers accepted. Both need 63 bits and are therefore exact in
    // extended.
    EXPECT_EQ(common::RoundToInt64(Extended(0x1p63L - 1.0L)), INT64_MAX);
    EXPECT_EQ(common::RoundToInt64(Extended(-0x1p63L + 1.0L)), -INT64_MAX);
}

TEST(Extended, AFailureLeavesLaterArithmeticUnaffected) {
    // Flags stay set until cleared, so those left by earlier tests in the same process must go
    // first.
    std::feclearexcept(FE_ALL_EXCEPT);
    ExpectFailure([] { (void)(Extended(vOne) / Extended(vZero)); }, kZeroDivide);
    ExpectFailure([] { (void)common::Sqrt(Extended(-vOne)); }, kInvalidOp);
    // A third is inexact and sets its own flag, which is why the check at the end asks only for
    // division by zero and invalid.
    const Double third = Extended(vOne) / 3;
    EXPECT_BITS_EQ(third.value(), 1.0 / 3.0);
    EXPECT_BITS_EQ(common::Sqrt(Extended(4.0)).value(), 2.0L);
    // Operands are tested before the operation, so no sticky flag is left.
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID), 0);
}

TEST(Extended, SqrtOfNegativeZeroIsNoFailure) {
    // Negative zero is not less than zero, so it must get past the test for negative operands, and
    // its root keeps the sign. A plain comparison could not tell -0 from 0.
    EXPECT_BITS_EQ(common::Sqrt(Extended(-vZero)).value(), -0.0L);
}

} // namespace
