// The compute button's whole work for five suspensions: thirty coordinate
// texts in, ten pairs solved, four result texts out.
#include "cogcalc/core/compute_action.h"

#include <benchmark/benchmark.h>

namespace {

class DiscardingView : public cogcalc::ResultView {
  public:
    void ShowPartialResultsHeading() override { ++headings; }
    void ShowResults(const cogcalc::ResultTexts& texts) override {
        benchmark::DoNotOptimize(texts.lineDeviations.data());
    }
    int headings = 0;
};

// Five skew lines of a body measured in millimetres.
cogcalc::CoordinateTexts FiveSuspensions() {
    return {"12.5",   "-3.25", "140.75", "13.125", "-2.5",   "40.0",   "-60.25", "48.5",
            "75.125", "80.75", "51.0",   "70.5",   "5.5",    "-70.25", "90.0",   "3.75",
            "65.5",   "88.25", "45.125", "20.5",   "130.0",  "-30.25", "-15.75", "60.5",
            "-20.0",  "-25.5", "110.25", "35.75",  "30.125", "65.0"};
}

void BM_ComputeCentreOfGravity_FiveSuspensions(benchmark::State& state) {
    const cogcalc::CoordinateTexts fields = FiveSuspensions();
    DiscardingView view;
    for (auto _ : state)
        cogcalc::ComputeCentreOfGravity(fields, 5, ".", view);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeCentreOfGravity_FiveSuspensions);

} // namespace

BENCHMARK_MAIN();
