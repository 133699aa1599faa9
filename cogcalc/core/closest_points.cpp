#include "cogcalc/core/closest_points.h"

namespace cogcalc {
namespace {

// Ordered by the larger number, then the smaller, so each count's list is
// the first m entries.
constexpr SuspensionPair kPairs[kMaxPairs] = {
    {1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5},
};
constexpr int kPairCount[] = {0, 0, 1, 3, 6, 10}; // by count
constexpr SuspensionPair kNoPair[1] = {{0, 0}};

} // namespace

std::span<const SuspensionPair> PairList(int count) {
    if (!IsValidCount(count))
        return kNoPair;
    return std::span(kPairs, kPairCount[count]);
}

PairSolution ClosestPoints(const SuspensionLine& line_i, const SuspensionLine& line_j) {
    const Point& A_i = line_i.A;
    const Point& B_i = line_i.B;
    const Point& A_j = line_j.A;
    const Point& B_j = line_j.B;

    const Point a = {B_i.x - A_i.x, B_i.y - A_i.y, B_i.z - A_i.z};
    const Point b = {B_j.x - A_j.x, B_j.y - A_j.y, B_j.z - A_j.z};
    const Point n = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};

    // Columns a, -b, n by the rule of Sarrus.
    const common::Double det = (-b.y) * a.x * n.z + (-b.z) * a.y * n.x + (-b.x) * a.z * n.y -
                               (-b.y) * a.z * n.x - (-b.z) * a.x * n.y - (-b.x) * a.y * n.z;

    // No test of det: zero raises EZeroDivide, too small a det EOverflow on the store.
    const common::Double r = common::Extended(1) / det;

    // c = A_j - A_i is never stored as a double: an Extended difference of two
    // doubles is exactly what recomputing it at each use gives.
    const common::Extended c_x = A_j.x - A_i.x;
    const common::Extended c_y = A_j.y - A_i.y;
    const common::Extended c_z = A_j.z - A_i.z;

    const common::Double t = (c_x * (-b.y) * n.z + (-b.x) * n.y * c_z + (-b.z) * n.x * c_y -
                              c_z * (-b.y) * n.x - c_x * (-b.z) * n.y - c_y * (-b.x) * n.z) *
                             r;
    const common::Double u = (c_y * a.x * n.z + c_x * a.z * n.y + c_z * a.y * n.x -
                              c_y * a.z * n.x - c_z * a.x * n.y - c_x * a.y * n.z) *
                             r;

    PairSolution s;
    s.Pi = {a.x * t + A_i.x, a.y * t + A_i.y, a.z * t + A_i.z};
    s.Pj = {b.x * u + A_j.x, b.y * u + A_j.y, b.z * u + A_j.z};
    s.M = {(s.Pi.x + s.Pj.x) / 2, (s.Pi.y + s.Pj.y) / 2, (s.Pi.z + s.Pj.z) / 2};
    return s;
}

} // namespace cogcalc
