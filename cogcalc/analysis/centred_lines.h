// The measured lines as the least-squares fit uses them, in a frame of its
// own: centred on a point near the data, scaled by a power of two near the
// data's extent, and turned to axes of the fit's choosing. In that frame
// every representable measurement has coordinates of order one, so sums of
// squares neither under- nor overflow and large offsets do not cancel.
//
//   frame coordinates x' = axes (x - origin) / 2^scaleExponent,
//   world coordinates x = origin + 2^scaleExponent axes^T x'
//
// Each line is anchored at the one of its measured points nearer the origin,
// not at a point derived from them, so that a line much longer than the body
// keeps the digits of its offset from it. Its direction and length come from
// B - A of the measured doubles, never from the shifted and scaled copies:
// lines far apart keep every digit of their short differences, and points a
// hair apart in a vast extent still make a line.
//
// Flat measurements (every point within 1e-12 of the extent from one plane,
// as a body typed with y = 0 for every point) carry the plane: its unit
// normal and a point of it, in the frame.
//
//   A = (10,0,0), B = (10,0,2); A = (-10,0,0), B = (-10,2,0)
//   origin (0,1,1), scale 2^4, world axes; extent 20/16
//   line 1: d (0,0,1), length 2 (of the world), anchor A = (10,-1,-1)/16
//   (A and B tie), t 0
//
// Fails with AnalysisError, naming the line (counted from 1), for fewer than
// two lines, a coordinate that is no finite number, a line whose points
// coincide and one so long that its length is no finite number.
#pragma once

#include "cogcalc/analysis/line_analysis.h"

#include <Eigen/Core>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cogcalc {

struct CentredLine {
    Eigen::Vector3d d;      // unit direction, from A to B, turned to the frame's axes
    Eigen::Vector3d anchor; // the measured point nearer the origin
    // |B - A| in the world, negative when the anchor is B: one number, as a
    // long table keeps one entry per line and memory per line is bounded.
    double signedLength = 0;

    double Length() const { return std::fabs(signedLength); }
    double AnchorT() const { return signedLength < 0 ? 1 : 0; } // 0 at A, 1 at B
};

struct CentredLines {
    Eigen::Vector3d origin = Eigen::Vector3d::Zero(); // world coordinates
    int scaleExponent = 0; // a unit of the frame is 2^scaleExponent in the world
    Eigen::Matrix3d axes = Eigen::Matrix3d::Identity(); // rows: the frame's axes in the world
    double extent = 0; // the largest coordinate range of all the points, in the frame: 1 to 2
    std::vector<CentredLine> lines; // in input order
    // The plane of a flat measurement: unit normal and a point of it.
    std::optional<Eigen::Vector3d> planeNormal;
    Eigen::Vector3d planePoint = Eigen::Vector3d::Zero();

    // A length of the frame, and one squared, in the world.
    double WorldLength(double length) const;
    double WorldArea(double area) const;
    Eigen::Vector3d ToWorld(const Eigen::Vector3d& x) const;
    // A direction or a symmetric matrix turned to the world's axes.
    Eigen::Vector3d ToWorldAxes(const Eigen::Vector3d& v) const;
    Eigen::Matrix3d ToWorldAxes(const Eigen::Matrix3d& m) const;
    // Where x (in the frame) lies along the line: 0 at A, 1 at B.
    double Along(const CentredLine& line, const Eigen::Vector3d& x) const;
};

// A point within this fraction of the extent from a plane lies in it.
inline constexpr double kFlatTolerance = 1e-12;

// The frame of world axes, centred on the middle of the points' box.
CentredLines CentreLines(std::span<const MeasuredLine> lines);

// The same lines, already checked by CentreLines, about another origin
// (world coordinates) and with other axes (rows orthonormal).
CentredLines Recentre(std::span<const MeasuredLine> lines, const CentredLines& checked,
                      const Eigen::Vector3d& origin, const Eigen::Matrix3d& axes);

// P = I - d d^T, the projection across the line. Its diagonal is formed as
// sums of squares (1 - d_x^2 = d_y^2 + d_z^2) so nearly parallel lines keep
// their small terms.
inline Eigen::Matrix3d Projector(const Eigen::Vector3d& d) {
    const double xx = d.x() * d.x(), yy = d.y() * d.y(), zz = d.z() * d.z();
    Eigen::Matrix3d P;
    P << yy + zz, -d.x() * d.y(), -d.x() * d.z(), //
        -d.x() * d.y(), xx + zz, -d.y() * d.z(),  //
        -d.x() * d.z(), -d.y() * d.z(), xx + yy;
    return P;
}

// P (x - anchor): the perpendicular from the line to x; its length is the
// distance of x from the line. Projected twice, so that what rounding leaves
// along the line is of the size of the result, not of |x - anchor|: for
// nearly parallel lines M^-1 magnifies that part by 1 / angle^2.
[[gnu::always_inline]] inline Eigen::Vector3d Perpendicular(const CentredLine& line,
                                                            const Eigen::Vector3d& x) {
    const Eigen::Vector3d v = x - line.anchor;
    Eigen::Vector3d across = v - line.d * line.d.dot(v);
    across -= line.d * line.d.dot(across);
    return across;
}

// Defined here, as they run for every line in every round of the fit.
namespace frame_detail {

inline bool NormalPower(int exponent) {
    return exponent > -1022 && exponent < 1023;
}

// 2^exponent from its bits, for a normal power.
inline double Power(int exponent) {
    return std::bit_cast<double>(std::uint64_t(exponent + 1023) << 52);
}

} // namespace frame_detail

inline double CentredLines::WorldLength(double length) const {
    return frame_detail::NormalPower(scaleExponent) ? length * frame_detail::Power(scaleExponent)
                                                    : std::ldexp(length, scaleExponent);
}

inline double CentredLines::Along(const CentredLine& line, const Eigen::Vector3d& x) const {
    return line.AnchorT() + WorldLength(line.d.dot(x - line.anchor)) / line.Length();
}

} // namespace cogcalc
