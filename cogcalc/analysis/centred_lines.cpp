#include "cogcalc/analysis/centred_lines.h"

#include <Eigen/Eigenvalues>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace cogcalc {

namespace {

[[noreturn]] void Fail(std::size_t index, const char* what) {
    throw AnalysisError("Přímka " + std::to_string(index + 1) + ": " + what);
}

using frame_detail::NormalPower;
using frame_detail::Power;

// v 2^exponent: a product where the power of two is a normal number, which
// is as exact and faster.
Eigen::Vector3d Ldexp(const Eigen::Vector3d& v, int exponent) {
    if (NormalPower(exponent))
        return v * Power(exponent);
    return {std::ldexp(v.x(), exponent), std::ldexp(v.y(), exponent), std::ldexp(v.z(), exponent)};
}

// (p - origin) / 2^exponent, for p and origin far apart too: where p - origin
// would overflow, from halves, which are exact.
Eigen::Vector3d Scaled(const Eigen::Vector3d& p, const Eigen::Vector3d& origin, int exponent) {
    const Eigen::Vector3d v = p - origin;
    if (v.allFinite())
        return Ldexp(v, -exponent);
    return Ldexp(Eigen::Vector3d(0.5 * p - 0.5 * origin), 1 - exponent);
}

// The line in the frame, anchored at its measured point nearer the origin;
// both points in the frame are left in `points` for the plane's sums. The
// first frame has the world's axes (`turned` false): nothing to turn then.
// B - A is exact or nearly so in the doubles given; divided by its largest
// component first, so its norm neither under- nor overflows.
CentredLine InFrame(const MeasuredLine& measured, const Eigen::Vector3d& origin,
                    const Eigen::Matrix3d& axes, bool turned, int exponent,
                    Eigen::Vector3d (&points)[2]) {
    const Eigen::Vector3d a = Scaled(measured.a, origin, exponent);
    const Eigen::Vector3d b = Scaled(measured.b, origin, exponent);
    points[0] = turned ? Eigen::Vector3d(axes * a) : a;
    points[1] = turned ? Eigen::Vector3d(axes * b) : b;
    CentredLine line;
    const Eigen::Vector3d diff = measured.b - measured.a;
    const double largest = diff.cwiseAbs().maxCoeff();
    const Eigen::Vector3d unit = diff / largest;
    const double norm = unit.norm();
    const double length = largest * norm;
    line.d = unit / norm;
    if (turned)
        line.d = axes * line.d;
    const bool fromB = b.squaredNorm() < a.squaredNorm();
    line.anchor = points[fromB ? 1 : 0];
    line.signedLength = fromB ? -length : length;
    return line;
}

constexpr double kOutOfPlane = 1e-6; // of a unit direction

// The sums of all the points in the frame and of their outer products, in
// the order A, B of each line in turn. The outer products are symmetric, so
// only their upper half is summed (p_j p_k is p_k p_j) and mirrored at the end.
struct PointSums {
    Eigen::Vector3d sum = Eigen::Vector3d::Zero();
    double upper[6] = {0, 0, 0, 0, 0, 0}; // xx, xy, xz, yy, yz, zz

    void Add(const Eigen::Vector3d& p) {
        sum += p;
        upper[0] += p.x() * p.x();
        upper[1] += p.x() * p.y();
        upper[2] += p.x() * p.z();
        upper[3] += p.y() * p.y();
        upper[4] += p.y() * p.z();
        upper[5] += p.z() * p.z();
    }
    Eigen::Matrix3d Moments() const {
        Eigen::Matrix3d m;
        m << upper[0], upper[1], upper[2], //
            upper[1], upper[3], upper[4],  //
            upper[2], upper[4], upper[5];
        return m;
    }
};

// The plane of least squares through all the points (about their mean, its
// normal the eigenvector of the smallest spread); the measurement is flat
// when no point lies farther from it than the tolerance. The raw moments
// suffice: the points lie within a unit of the origin, so they lose nothing
// that the normal needs. A 3-D measurement then leaves the check below at
// one of its first points.
void FindPlane(std::span<const MeasuredLine> measured, const PointSums& sums, CentredLines& out) {
    const std::size_t n = measured.size();
    const auto point = [&](std::size_t k) {
        const MeasuredLine& line = measured[k / 2];
        return Eigen::Vector3d(out.axes *
                               Scaled(k % 2 ? line.b : line.a, out.origin, out.scaleExponent));
    };
    const Eigen::Vector3d mean = sums.sum / double(2 * n);
    const Eigen::Matrix3d spread = sums.Moments() - double(2 * n) * mean * mean.transpose();
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(spread);
    const Eigen::Vector3d normal = eigen.eigenvectors().col(0).normalized();
    const double tolerance = kFlatTolerance * out.extent;
    for (std::size_t k = 0; k < 2 * n; ++k)
        if (!(std::fabs(normal.dot(point(k) - mean)) <= tolerance))
            return;
    // A line whose points lie a hair apart across the plane is no line of
    // it: the measurement is then taken in 3-D.
    for (const CentredLine& line : out.lines)
        if (!(std::fabs(normal.dot(line.d)) <= kOutOfPlane))
            return;
    out.planeNormal = normal;
    out.planePoint = mean;
}

} // namespace

double CentredLines::WorldArea(double area) const {
    return std::ldexp(area, 2 * scaleExponent);
}

Eigen::Vector3d CentredLines::ToWorld(const Eigen::Vector3d& x) const {
    return origin + Ldexp(axes.transpose() * x, scaleExponent);
}

Eigen::Vector3d CentredLines::ToWorldAxes(const Eigen::Vector3d& v) const {
    return axes.transpose() * v;
}

Eigen::Matrix3d CentredLines::ToWorldAxes(const Eigen::Matrix3d& m) const {
    return axes.transpose() * m * axes;
}

CentredLines CentreLines(std::span<const MeasuredLine> lines) {
    if (lines.size() < 2)
        throw AnalysisError("Analýza potřebuje alespoň dvě přímky.");

    constexpr double kInf = std::numeric_limits<double>::infinity();
    Eigen::Vector3d low = Eigen::Vector3d::Constant(kInf), high = -low;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const MeasuredLine& line = lines[i];
        if (!line.a.allFinite() || !line.b.allFinite())
            Fail(i, "souřadnice nejsou konečná čísla.");
        if (line.a == line.b)
            Fail(i, "body A a B splývají, přímka není určena.");
        if (!(line.b - line.a).allFinite())
            Fail(i, "souřadnice jsou příliš velké.");
        low = low.cwiseMin(line.a).cwiseMin(line.b);
        high = high.cwiseMax(line.a).cwiseMax(line.b);
    }

    CentredLines out;
    // In halves, which neither overflow nor round.
    const Eigen::Vector3d halfRange = 0.5 * high - 0.5 * low;
    out.origin = 0.5 * low + 0.5 * high;
    // halfRange = m 2^e with m in [0.5, 1): every point lies within one unit
    // of the origin, and the range is 2m units.
    std::frexp(halfRange.maxCoeff(), &out.scaleExponent);
    out.extent = 2 * std::ldexp(halfRange.maxCoeff(), -out.scaleExponent);
    return Recentre(lines, out, out.origin, out.axes);
}

CentredLines Recentre(std::span<const MeasuredLine> lines, const CentredLines& checked,
                      const Eigen::Vector3d& origin, const Eigen::Matrix3d& axes) {
    CentredLines out;
    out.origin = origin;
    out.scaleExponent = checked.scaleExponent;
    out.axes = axes;
    out.extent = checked.extent;
    out.lines.reserve(lines.size());
    PointSums sums;
    const bool turned = axes != Eigen::Matrix3d::Identity();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Eigen::Vector3d points[2];
        out.lines.push_back(InFrame(lines[i], origin, axes, turned, checked.scaleExponent, points));
        if (!(out.lines.back().Length() > 0) || !std::isfinite(out.lines.back().Length()))
            Fail(i, "souřadnice jsou příliš velké.");
        sums.Add(points[0]);
        sums.Add(points[1]);
    }
    FindPlane(lines, sums, out);
    return out;
}

} // namespace cogcalc
