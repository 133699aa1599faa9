#include "cogcalc/core/compute_action.h"

#include "cogcalc/core/centre_of_gravity.h"
#include "cogcalc/core/measurement.h"

#include <algorithm>

namespace cogcalc {

MeasurementSnapshot ComputeCentreOfGravity(const CoordinateTexts& fields, int itemIndex,
                                           std::string_view separator, ResultView& view) {
    MeasurementSnapshot snapshot;

    // The measurement, from the texts as the window holds them now.
    const MeasurementSet set = GatherMeasurements(fields, itemIndex, separator);

    // The closest points of every pair.
    const std::span<const SuspensionPair> pairs = PairList(set.count);
    snapshot.pairCount = static_cast<int>(pairs.size());
    std::copy(pairs.begin(), pairs.end(), snapshot.pairs.begin());
    for (std::size_t p = 0; p < pairs.size(); ++p)
        snapshot.solutions[p] =
            ClosestPoints(set.Suspension(pairs[p].i), set.Suspension(pairs[p].j));
    const std::span<const PairSolution> solutions = snapshot.Solutions();

    // The partial centres, T and its text; a failure from here on leaves the
    // heading shown.
    ResultTexts& texts = snapshot.texts;
    texts.partialCentres = PartialCentresText(pairs, solutions, separator);
    snapshot.T = CentreOfGravity(solutions);
    const Point& T = snapshot.T;
    texts.centre = CentreText(T, separator);
    view.ShowPartialResultsHeading();

    // Each deviation, then its line.
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const common::Double D = Deviation(solutions[p].M, T);
        texts.partialDeviations += PartialDeviationLine(pairs[p], D, separator);
    }

    // Each line distance, added to the running sum (rounded to double at each
    // step), then its line; the mean closes the text.
    common::Double sum; // starts at 0
    for (int k = 1; k <= set.count; ++k) {
        const common::Double L_k = LineDistance(set.Suspension(k), T);
        sum = sum + L_k;
        texts.lineDeviations += LineDeviationLine(k, L_k, separator);
    }
    texts.lineDeviations += MeanLine(sum / set.count, separator);

    // Everything else the window shows, at once.
    view.ShowResults(texts);

    snapshot.count = set.count;
    snapshot.suspensions = set.suspensions;
    return snapshot;
}

} // namespace cogcalc
