#include "cogcalc/core/compute_action.h"

namespace cogcalc {

void ComputeCentreOfGravity(const CoordinateTexts& fields, int itemIndex,
                            std::string_view separator, ResultView& view) {
    // The measurement, from the texts as the window holds them now.
    const MeasurementSet set = GatherMeasurements(fields, itemIndex, separator);

    // The closest points of every pair.
    const std::span<const SuspensionPair> pairs = PairList(set.count);
    std::array<PairSolution, kMaxPairs> solutionSlots{};
    const std::span<PairSolution> solutions(solutionSlots.data(), pairs.size());
    for (std::size_t p = 0; p < pairs.size(); ++p)
        solutions[p] = ClosestPoints(set.Suspension(pairs[p].i), set.Suspension(pairs[p].j));

    // The partial centres, T and its text; a failure from here on leaves the
    // heading shown.
    ResultTexts texts;
    texts.partialCentres = PartialCentresText(pairs, solutions, separator);
    const Point T = CentreOfGravity(solutions);
    texts.centre = CentreText(T, separator);
    view.ShowPartialResultsHeading();

    // Each deviation, then its line.
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const common::Double D = Deviation(solutions[p].M, T);
        texts.partialDeviations += PartialDeviationLine(pairs[p], D, separator);
    }

    // Each line distance, then its line; the mean closes the text.
    LineDistanceSum sum;
    for (int k = 1; k <= set.count; ++k) {
        const common::Double L_k = LineDistance(set.Suspension(k), T);
        sum.Add(L_k);
        texts.lineDeviations += LineDeviationLine(k, L_k, separator);
    }
    texts.lineDeviations += MeanLine(sum.Mean(set.count), separator);

    // Everything else the window shows, at once.
    view.ShowResults(texts);
}

} // namespace cogcalc
