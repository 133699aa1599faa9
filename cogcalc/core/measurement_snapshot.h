// What one successful computation was made from and what it found: the
// stored coordinates of the suspensions it used, its partial centres and its
// T before rounding, with the four texts it showed. The windows keep the last
// one, so what they save or analyse matches the result labels, whatever has
// been typed since.
#pragma once

#include "cogcalc/core/closest_points.h"
#include "cogcalc/core/result_texts.h"

#include <array>
#include <span>

namespace cogcalc {

struct MeasurementSnapshot {
    int count = 0; // suspensions used, 2 to 5
    std::array<SuspensionLine, kSuspensionSlots> suspensions{};
    int pairCount = 0;
    std::array<SuspensionPair, kMaxPairs> pairs{};
    std::array<PairSolution, kMaxPairs> solutions{};
    Point T; // the mean of the partial centres, before rounding
    ResultTexts texts;

    std::span<const SuspensionLine> Lines() const {
        return {suspensions.data(), std::size_t(count)};
    }
    std::span<const SuspensionPair> Pairs() const { return {pairs.data(), std::size_t(pairCount)}; }
    std::span<const PairSolution> Solutions() const {
        return {solutions.data(), std::size_t(pairCount)};
    }
};

} // namespace cogcalc
