// Measured lines for the tests of the analysis: lines through a point in
// given directions, and seeded clean and disturbed measurements of them.
#pragma once

#include "cogcalc/analysis/line_analysis.h"

#include <Eigen/Geometry>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace cogcalc::testing {

using Lines = std::vector<MeasuredLine>;

inline constexpr double kDeg = std::numbers::pi / 180;

// The direction at polar angle theta from z and azimuth phi, in degrees.
inline Eigen::Vector3d Polar(double thetaDeg, double phiDeg) {
    const double t = thetaDeg * kDeg, p = phiDeg * kDeg;
    return {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
}

// The line through p with its points at p + s dir and p + t dir.
inline MeasuredLine Through(const Eigen::Vector3d& p, const Eigen::Vector3d& dir, double s,
                            double t) {
    return {p + s * dir, p + t * dir};
}

// A direction drawn evenly over the sphere.
inline Eigen::Vector3d RandomDirection(std::mt19937_64& random) {
    std::normal_distribution<double> normal(0, 1);
    Eigen::Vector3d d;
    do
        d = {normal(random), normal(random), normal(random)};
    while (d.norm() < 1e-3);
    return d.normalized();
}

// A simulated measurement of known truth: N lines through p in directions
// drawn evenly over the sphere, each measured at 400 beyond p and 250 before
// it with independent Gaussian noise of sigma on every coordinate, as the
// suspension points of a body would be.
inline Lines Measurement(int count, const Eigen::Vector3d& p, double sigma,
                         std::mt19937_64& random) {
    std::normal_distribution<double> noise(0, sigma);
    Lines lines;
    for (int i = 0; i < count; ++i) {
        MeasuredLine line = Through(p, RandomDirection(random), 400, -250);
        for (int k = 0; k < 3; ++k) {
            line.a[k] += noise(random);
            line.b[k] += noise(random);
        }
        lines.push_back(line);
    }
    return lines;
}

// Points as an engineer measures them: each line either straddles the body
// (A 400 beyond p, B 250 before it) or lies beyond it on one side (A 150, B
// 800 beyond p), at random, with noise sigma on every coordinate. The
// lines' scatter at p differs by a factor of about three. `flat` keeps every
// direction and point in the plane y = p.y, noise included, as a body whose
// y is typed 0 for every point.
inline Lines MixedMeasurement(int count, const Eigen::Vector3d& p, double sigma,
                              std::mt19937_64& random, bool flat = false) {
    std::normal_distribution<double> noise(0, sigma);
    std::bernoulli_distribution straddles(0.5);
    Lines lines;
    for (int i = 0; i < count; ++i) {
        Eigen::Vector3d d = RandomDirection(random);
        if (flat) {
            const double turn = std::uniform_real_distribution<double>(0, std::numbers::pi)(random);
            d = {std::cos(turn), 0, std::sin(turn)};
        }
        MeasuredLine line = straddles(random) ? Through(p, d, 400, -250) : Through(p, d, 150, 800);
        for (int k = 0; k < 3; ++k) {
            if (flat && k == 1)
                continue;
            line.a[k] += noise(random);
            line.b[k] += noise(random);
        }
        lines.push_back(line);
    }
    return lines;
}

// The line moved across itself by `distance`, in a direction drawn from the
// plane across it.
inline MeasuredLine Shifted(const MeasuredLine& line, double distance, std::mt19937_64& random) {
    const Eigen::Vector3d d = (line.b - line.a).normalized();
    const Eigen::Vector3d e1 = d.unitOrthogonal(), e2 = d.cross(e1);
    const double turn = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random);
    const Eigen::Vector3d across = distance * (std::cos(turn) * e1 + std::sin(turn) * e2);
    return {line.a + across, line.b + across};
}

} // namespace cogcalc::testing
