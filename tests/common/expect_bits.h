// Bit-exact comparison of floating-point results:
//
//   EXPECT_BITS_EQ(ParseDecimal("0.1", "."), 0x1.999999999999ap-4);
//
// passes only when both values have the same bit pattern, so the sign of a
// zero and the last bit count, where EXPECT_DOUBLE_EQ allows 4 ulps and
// EXPECT_EQ takes -0 for 0. A failure shows both values in hexadecimal and in
// decimal. double, long double (its 80 bits) and common::Double are compared.
#pragma once

#include "common/numbers/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace common::testing {

inline std::string BitsText(double d) {
    char text[80];
    std::snprintf(text, sizeof text, "%a (%.17g)", d, d);
    return text;
}

inline std::string BitsText(long double d) {
    char text[96];
    std::snprintf(text, sizeof text, "%La (%.21Lg)", d, d);
    return text;
}

inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Only the 80 bits of the value: the rest of the object is padding.
inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

template <typename T>
::testing::AssertionResult BitsEqualOf(const char* actualText, const char* expectedText, T actual,
                                       T expected) {
    if (SameBits(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " is " << BitsText(actual) << "\n"
                                         << expectedText << " is " << BitsText(expected);
}

inline ::testing::AssertionResult BitsEqual(const char* a, const char* e, double actual,
                                            double expected) {
    return BitsEqualOf<double>(a, e, actual, expected);
}

inline ::testing::AssertionResult BitsEqual(const char* a, const char* e, long double actual,
                                            long double expected) {
    return BitsEqualOf<long double>(a, e, actual, expected);
}

inline ::testing::AssertionResult BitsEqual(const char* a, const char* e, common::Double actual,
                                            common::Double expected) {
    return BitsEqualOf<double>(a, e, actual.value(), expected.value());
}

} // namespace common::testing

#define EXPECT_BITS_EQ(actual, expected)                                                           \
    EXPECT_PRED_FORMAT2(::common::testing::BitsEqual, actual, expected)
#define ASSERT_BITS_EQ(actual, expected)                                                           \
    ASSERT_PRED_FORMAT2(::common::testing::BitsEqual, actual, expected)
