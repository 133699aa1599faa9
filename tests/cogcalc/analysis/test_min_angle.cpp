#include "cogcalc/analysis/min_angle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace cogcalc {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

Eigen::Vector3d Unit(double x, double y, double z) {
    const double n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

// Direction at polar angle theta from z, azimuth phi, in degrees.
Eigen::Vector3d Polar(double thetaDeg, double phiDeg) {
    const double t = thetaDeg * kDeg, p = phiDeg * kDeg;
    return {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
}

struct AngleCase {
    const char* name;
    std::vector<Eigen::Vector3d> directions;
    double degrees;
};

const AngleCase kAngles[] = {
    {"Perpendicular", {Unit(0, 0, 1), Unit(1, 0, 0)}, 90},
    {"SameLineReversed", {Unit(0, 0, 1), Unit(0, 0, -1), Unit(1, 0, 0)}, 0},
    {"FiveDegrees", {Unit(0, 0, 1), Polar(5, 30), Unit(1, 0, 0)}, 5},
    // 170 degrees between the directions is 10 between the lines.
    {"NearlyOpposite", {Polar(0, 0), Polar(170, 0), Polar(90, 90)}, 10},
    // Across the equator of any hemisphere: d and -d' are close.
    {"AcrossTheEquator", {Polar(90, 10), Polar(90, 190.5), Unit(0, 0, 1)}, 0.5},
    {"TinyAngle", {Unit(0, 0, 1), Polar(1e-7, 45), Unit(0, 1, 0)}, 1e-7},
    {"CoordinateAxes", {Unit(1, 0, 0), Unit(0, 1, 0), Unit(0, 0, 1)}, 90},
};

class MinAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MinAngleTest, IsTheSmallestAngleBetweenLines) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(MinAngleDeg(c.directions), c.degrees, 1e-9 * std::max(1.0, c.degrees) + 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Sets, MinAngleTest, ::testing::ValuesIn(kAngles),
                         [](const auto& info) { return std::string(info.param.name); });

double BruteForceDeg(const std::vector<Eigen::Vector3d>& d) {
    double best = 90;
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = i + 1; j < d.size(); ++j) {
            const double dot = d[i].dot(d[j]);
            best = std::min(best, std::acos(std::min(1.0, std::fabs(dot))) / kDeg);
        }
    return best;
}

// The sweep stops comparing early; these sets check that it never stops too
// early, for directions over the whole sphere, in a narrow cone, on a great
// circle and on a ring around the vertical.
TEST(MinAngleDeg, AgreesWithEveryPairCompared) {
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> unit(-1, 1), turn(0, 360);
    for (int size : {2, 3, 10, 100, 700}) {
        for (int shape = 0; shape < 4; ++shape) {
            std::vector<Eigen::Vector3d> d;
            for (int k = 0; k < size; ++k) {
                switch (shape) {
                case 0:
                    d.push_back(Unit(unit(random), unit(random), unit(random)));
                    break;
                case 1:
                    d.push_back(Polar(2 * std::fabs(unit(random)), turn(random)));
                    break;
                case 2:
                    d.push_back(Polar(90, turn(random)));
                    break;
                default:
                    d.push_back(Polar(30 + 0.01 * unit(random), turn(random)));
                    break;
                }
            }
            // acos loses accuracy near 0 degrees; the tolerance covers it.
            EXPECT_NEAR(MinAngleDeg(d), BruteForceDeg(d), 1e-6)
                << "size " << size << ", shape " << shape;
        }
    }
}

// Past a few dozen directions they are ordered by slices of the sweep axis:
// a planted closest pair, at the two ends of the input, is still found, and
// so are repeats and reversals, which share their slice with their twin.
TEST(MinAngleDeg, FindsThePlantedPairOfALargeSet) {
    std::mt19937_64 random(20261221);
    std::uniform_real_distribution<double> cosine(-1, 1), turn(0, 360);
    for (const int size : {33, 40, 500}) {
        std::vector<Eigen::Vector3d> d(size);
        for (Eigen::Vector3d& direction : d)
            direction = Polar(std::acos(cosine(random)) / kDeg, turn(random));
        std::vector<Eigen::Vector3d> planted = d;
        planted.back() = Polar(50, 20);
        planted.front() = Polar(50 + 1e-3, 20);
        ASSERT_NEAR(BruteForceDeg(planted), 1e-3, 1e-6) << "size " << size;
        EXPECT_NEAR(MinAngleDeg(planted), 1e-3, 1e-9) << "size " << size;
        std::vector<Eigen::Vector3d> repeated = d;
        repeated.push_back(d[size / 2]);
        EXPECT_EQ(MinAngleDeg(repeated), 0) << "size " << size;
        std::vector<Eigen::Vector3d> reversed = d;
        reversed.insert(reversed.begin(), Eigen::Vector3d(-d[size / 3]));
        EXPECT_EQ(MinAngleDeg(reversed), 0) << "size " << size;
    }
}

} // namespace
} // namespace cogcalc
