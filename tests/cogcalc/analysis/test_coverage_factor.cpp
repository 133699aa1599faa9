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
    common::testing::ExpectFailure<std::domain_error>([] { (void)StudentK95(0); },
                                                      "StudentK95: dof must be at least 1");
}

// Each coordinate alone: the 97.5 % points of Student's t from printed
// tables, and of the normal distribution for a stated uncertainty.
struct StudentCase {
    const char* name;
    int dof;
    double t975;
};

const StudentCase kStudent[] = {
    {"TwoLines", 1, 12.7062},
    {"ThreeLines", 3, 3.18245},
    {"FiveLines", 7, 2.36462},
    {"ElevenLines", 19, 2.09302},
};

class StudentK95Test : public ::testing::TestWithParam<StudentCase> {};

TEST_P(StudentK95Test, MatchesTheTTable) {
    EXPECT_NEAR(StudentK95(GetParam().dof), GetParam().t975, 1e-4);
    // The interval of one coordinate is narrower than the joint region's.
    EXPECT_LT(StudentK95(GetParam().dof), HotellingK95(GetParam().dof));
}

INSTANTIATE_TEST_SUITE_P(Dof, StudentK95Test, ::testing::ValuesIn(kStudent),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StudentK95, FallsTowardsTheNormalFactor) {
    EXPECT_NEAR(NormalK95(), 1.959964, 1e-6);
    EXPECT_GT(StudentK95(100000), NormalK95());
    EXPECT_NEAR(StudentK95(100000), NormalK95(), 1e-4);
}

} // namespace
} // namespace cogcalc
