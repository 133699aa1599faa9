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

ClosestPointsSteps SolvePair(const SuspensionLine& line_i, const SuspensionLine& line_j) {
    const Point& A_i = line_i.A;
    const Point& B_i = line_i.B;
    const Point& A_j = line_j.A;
    const Point& B_j = line_j.B;
    ClosestPointsSteps s;
    Point& a = s.a;
    Point& b = s.b;
    Point& n = s.n;

    a.x = B_i.x - A_i.x;
    a.y = B_i.y - A_i.y;
    a.z = B_i.z - A_i.z;

    b.x = B_j.x - A_j.x;
    b.y = B_j.y - A_j.y;
    b.z = B_j.z - A_j.z;

    n.x = a.y * b.z - a.z * b.y;
    n.y = a.z * b.x - a.x * b.z;
    n.z = a.x * b.y - a.y * b.x;

    // Columns a, -b, n by the rule of Sarrus.
    s.det = (-b.y) * a.x * n.z + (-b.z) * a.y * n.x + (-b.x) * a.z * n.y - (-b.y) * a.z * n.x -
            (-b.z) * a.x * n.y - (-b.x) * a.y * n.z;

    // No test of det: zero raises EZeroDivide, too small a det EOverflow on the store.
    s.r = common::Extended(1) / s.det;

    // c = A_j - A_i is never stored as a double: an Extended difference of two
    // doubles is exactly what recomputing it at each use gives.
    const common::Extended c_x = A_j.x - A_i.x;
    const common::Extended c_y = A_j.y - A_i.y;
    const common::Extended c_z = A_j.z - A_i.z;

    s.t = (c_x * (-b.y) * n.z + (-b.x) * n.y * c_z + (-b.z) * n.x * c_y - c_z * (-b.y) * n.x -
           c_x * (-b.z) * n.y - c_y * (-b.x) * n.z) *
          s.r;
    s.u = (c_y * a.x * n.z + c_x * a.z * n.y + c_z * a.y * n.x - c_y * a.z * n.x - c_z * a.x * n.y -
           c_x * a.y * n.z) *
          s.r;

    Point& P_i = s.solution.Pi;
    Point& P_j = s.solution.Pj;
    Point& M = s.solution.M;
    P_i = {a.x * s.t + A_i.x, a.y * s.t + A_i.y, a.z * s.t + A_i.z};
    P_j = {b.x * s.u + A_j.x, b.y * s.u + A_j.y, b.z * s.u + A_j.z};
    M = {(P_i.x + P_j.x) / 2, (P_i.y + P_j.y) / 2, (P_i.z + P_j.z) / 2};
    return s;
}

PairSolution ClosestPoints(const SuspensionLine& line_i, const SuspensionLine& line_j) {
    return SolvePair(line_i, line_j).solution;
}

} // namespace cogcalc
