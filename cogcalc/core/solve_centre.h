// The centre of gravity T of a measurement and how far the partial centres
// and the suspension lines lie from it.
//
//   T    the mean of the partial centres, summed in pair order
//   D    the distance of a partial centre from T
//   L_k  the distance of suspension line k from T (to the foot of the
//        perpendicular from T)
//   mean the mean of L_1 .. L_count
//
// Deviations and distances are measured from the unrounded T. Example, count
// 3 with lines 1 (0,0,0)-(0,0,1), 2 (0,2,0)-(1,2,0), 3 (0,0,4)-(0,1,4):
// partial centres (0,1,0) (0,0,4) (0,2,2), T = (0,1,2), D = 2, √5, 1,
// L = 1, √5, 2, mean (3 + √5) / 3.
#pragma once

#include "cogcalc/core/closest_points.h"

#include <array>
#include <span>

namespace cogcalc {

// The outcome of one solve. Only the first pairCount pairs and the first
// lineCount line distances are used.
struct GravityResult {
    int pairCount = 0;
    std::array<SuspensionPair, kMaxPairs> pairs{};
    std::array<PairSolution, kMaxPairs> solutions{};
    Point T;
    std::array<common::Double, kMaxPairs> D{};
    int lineCount = 0;
    std::array<common::Double, kSuspensionSlots> L{};
    common::Double mean;
};

// T from the partial centres of all pairs, in list order.
Point CentreOfGravity(std::span<const PairSolution> solutions);

// D of one partial centre.
common::Double Deviation(const Point& M, const Point& T);

// L_k of one suspension line.
common::Double LineDistance(const SuspensionLine& line, const Point& T);

// The running sum of the line distances and their mean.
class LineDistanceSum {
  public:
    void Add(common::Double L_k);
    common::Double Mean(int count) const;

  private:
    common::Double sum_;
};

// Pairs, closest points, T, D, L and mean in one go, without the texts.
GravityResult SolveCentre(const MeasurementSet& set);

} // namespace cogcalc
