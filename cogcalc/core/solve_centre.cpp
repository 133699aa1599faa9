/*
 * Averages the partial centres into T, then measures how far those centres and the suspension
 * lines lie from it. SolveCentre fixes the order: pair solutions first, T from them, and only then
 * D and L, which both need the finished T. Terms are added in a set order and grouping, because
 * floating-point rounding makes the last digits depend on both.
 */
#include "cogcalc/core/solve_centre.h"

namespace cogcalc {

Point CentreOfGravity(std::span<const PairSolution> solutions) {
    Point S; // starts at (0, 0, 0)
    for (const PairSolution& solution : solutions) {
        const Point& M = solution.M;
        S.x = S.x + M.x;
        S.y = S.y + M.y;
        S.z = S.z + M.z;
    }
    const int m = static_cast<int>(solutions.size());
    // The number of solutions is the divisor, so at least one is needed.
    return {S.x / m, S.y / m, S.z / m};
}

common::Double Deviation(const Point& M, const Point& T) {
    return common::Sqrt(common::Sqr(M.x - T.x) + common::Sqr(M.y - T.y) + common::Sqr(M.z - T.z));
}

common::Double LineDistance(const SuspensionLine& line, const Point& T) {
    const Point& A = line.A;
    const Point& B = line.B;
    const Point d = {B.x - A.x, B.y - A.y, B.z - A.z};
    // d·X + G = 0 is the plane through T perpendicular to the line.
    const common::Double G = ((-T.x) * d.x - T.y * d.y) - T.z * d.z;
    // The position of the foot along the line, 0 at A and 1 at B. A = (0,0,4), B = (0,1,4), T =
    // (0,1,2) give d = (0,1,0), G = -1, g = 1, the foot (0,1,4) and the distance 2. A and B must
    // differ, since the divisor is the squared length of d.
    const common::Double g =
        -(((d.x * A.x + d.y * A.y) + d.z * A.z) + G) / ((d.x * d.x + d.y * d.y) + d.z * d.z);
    // Where the line crosses that plane: the foot of the perpendicular from T.
    const Point F = {g * d.x + A.x, g * d.y + A.y, g * d.z + A.z};
    return common::Sqrt(common::Sqr(F.x - T.x) + common::Sqr(F.y - T.y) + common::Sqr(F.z - T.z));
}

void LineDistanceSum::Add(common::Double L_k) {
    sum_ = sum_ + L_k;
}

common::Double LineDistanceSum::Mean(int count) const {
    return sum_ / count;
}

GravityResult SolveCentre(const MeasurementSet& set) {
    GravityResult result;
    const std::span<const SuspensionPair> pairs = PairList(set.count);
    result.pairCount = static_cast<int>(pairs.size());
    for (int p = 0; p < result.pairCount; ++p) {
        result.pairs[p] = pairs[p];
        result.solutions[p] = ClosestPoints(set.Suspension(pairs[p].i), set.Suspension(pairs[p].j));
    }
    // Only the filled entries are averaged; the zero slots behind them would pull T towards the
    // origin.
    const std::span<const PairSolution> solutions(result.solutions.data(), result.pairCount);
    result.T = CentreOfGravity(solutions);
    for (int p = 0; p < result.pairCount; ++p)
        result.D[p] = Deviation(result.solutions[p].M, result.T);
    result.lineCount = set.count;
    LineDistanceSum sum;
    for (int k = 1; k <= set.count; ++k) {
        result.L[k - 1] = LineDistance(set.Suspension(k), result.T);
        sum.Add(result.L[k - 1]);
    }
    result.mean = sum.Mean(set.count);
    return result;
}

} // namespace cogcalc
