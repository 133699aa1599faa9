#include "common/numbers/x87_precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// 1 + 2^-60 needs 61 significand bits: the extended format holds it, a
// double's 53 do not. volatile keeps the compiler from folding it.
volatile long double vOne = 1.0L;
volatile long double vTiny = 0x1p-60L;

long double OnePlusTiny() {
    return vOne + vTiny;
}

// Restores the precision a test changed, whatever happens in the test.
class PrecisionGuard {
  public:
    ~PrecisionGuard() { common::UseExtendedPrecision(); }
};

// The test program set it before the first test; on Windows a thread may
// begin at 53 bits, where this fails and every exact result with it.
TEST(X87Precision, IsSixtyFourBitsWhenTheTestsStart) {
    EXPECT_EQ(common::X87PrecisionBits(), 64);
    EXPECT_NE(OnePlusTiny(), 1.0L);
}

// What the setting changes: the same operation rounds differently.
TEST(X87Precision, DecidesHowEachOperationRounds) {
    PrecisionGuard guard;
    const struct {
        int bits;
        bool keepsTheTinyPart;
    } cases[] = {{24, false}, {53, false}, {64, true}};
    for (const auto& c : cases) {
        common::SetX87PrecisionBits(c.bits);
        EXPECT_EQ(common::X87PrecisionBits(), c.bits);
        const bool kept = OnePlusTiny() != 1.0L;
        common::UseExtendedPrecision();
        EXPECT_EQ(kept, c.keepsTheTinyPart) << c.bits << " bits";
    }

    const long double exact = vOne / 3.0L;
    common::SetX87PrecisionBits(53);
    const long double rounded = vOne / 3.0L;
    common::UseExtendedPrecision();
    EXPECT_NE(rounded, exact);
    EXPECT_EQ(rounded, static_cast<long double>(1.0 / 3.0));
}

TEST(X87Precision, IsSetInANewThreadByUseExtendedPrecision) {
    int bits = 0;
    bool kept = false;
    std::thread([&] {
        common::SetX87PrecisionBits(53); // as Windows may start a thread
        common::UseExtendedPrecision();
        bits = common::X87PrecisionBits();
        kept = OnePlusTiny() != 1.0L;
    }).join();
    EXPECT_EQ(bits, 64);
    EXPECT_TRUE(kept);
}

TEST(X87Precision, LeavesRoundingAndMasksAlone) {
    PrecisionGuard guard;
    common::SetX87PrecisionBits(53);
    // Division by zero stays masked: an infinity, not a trap.
    volatile long double zero = 0.0L;
    EXPECT_TRUE(std::isinf(vOne / zero));
    common::UseExtendedPrecision();
    EXPECT_TRUE(std::isinf(vOne / zero));
}

} // namespace
