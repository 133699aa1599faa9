#include "cogcalc/analysis/coverage_factor.h"

#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace cogcalc {
namespace {

// Hotelling's 95 % factor for three dimensions, sqrt(3 F), with the 95 %
// points F of the F distribution from printed tables.
struct HotellingCase {
    const char* name;
    int dof;
    double f95;
};

const HotellingCase kHotelling[] = {
    {"TwoLines", 1, 215.7073},
    {"ThreeLines", 3, 9.276628},
    {"FiveLines", 7, 4.346831},
    {"ElevenLines", 19, 3.127350},
};

class HotellingK95Test : public ::testing::TestWithParam<HotellingCase> {};

TEST_P(HotellingK95Test, MatchesTheFTable) {
    EXPECT_NEAR(HotellingK95(GetParam().dof), std::sqrt(3 * GetParam().f95), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Dof, HotellingK95Test, ::testing::ValuesIn(kHotelling),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HotellingK95, FallsTowardsTheChiSquaredFactor) {
    EXPECT_NEAR(ChiSquaredK95(), 2.79548, 1e-5); // chi2^-1(0.95; 3) = 7.81473
    EXPECT_GT(HotellingK95(100000), ChiSquaredK95());
    EXPECT_NEAR(HotellingK95(100000), ChiSquaredK95(), 1e-4);
}

TEST(HotellingK95, RefusesNoDegreesOfFreedom) {
    common::testing::ExpectFailure<std::domain_error>([] { (void)HotellingK95(0); },
                                                      "HotellingK95: dof must be at least 1");
}

} // namespace
} // namespace cogcalc
