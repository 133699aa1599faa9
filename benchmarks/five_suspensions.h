// The measurement the window benchmarks work on: five plumb lines around
// (15, 27, 50), none parallel to another, computed as the window computes.
#pragma once

#include "cogcalc/core/compute_action.h"

namespace cogcalc::benchmarks {

inline const MeasurementSnapshot& FiveSuspensions() {
    class NoView : public ResultView {
        void ShowPartialResultsHeading() override {}
        void ShowResults(const ResultTexts&) override {}
    };
    static const MeasurementSnapshot snapshot = [] {
        CoordinateTexts texts;
        const char* typed[] = {"10", "20", "0",  "10",  "20", "100", "-40", "30",  "40", "60",
                               "30", "60", "30", "-25", "45", "30",  "75",  "55",  "0",  "0",
                               "20", "40", "60", "80",  "50", "10",  "-10", "-20", "70", "30"};
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = typed[i];
        NoView view;
        return ComputeCentreOfGravity(texts, 5, ".", view);
    }();
    return snapshot;
}

} // namespace cogcalc::benchmarks
