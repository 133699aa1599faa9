// The analysis window's work after a field change, without the window: five
// suspensions read from their texts, analysed with a stated σ and one line
// left out, and every text of the panel, the line table and the copy table
// made again. The window allows itself 1 ms for it.
//   build/benchmarks/bench_field_analysis
#include "cogcalc/core/compute_action.h"
#include "cogcalc/view/field_analysis.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kTyped[cogcalc::kCoordinateFieldCount] = {
    "125",   "40",  "310", "127,5", "42",  "0",    //
    "400",   "150", "250", "0",     "150", "-10",  //
    "0",     "300", "200", "400,1", "0",   "0",    //
    "200",   "0",   "300", "200",   "300", "-100", //
    "350,2", "300", "0",   "50",    "0",   "200",  //
};

class NoView : public cogcalc::ResultView {
  public:
    void ShowPartialResultsHeading() override {}
    void ShowResults(const cogcalc::ResultTexts&) override {}
};

void BM_FieldChangeReanalysed(benchmark::State& state) {
    cogcalc::FieldReading reading;
    for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
        reading.fields[std::size_t(i)] = kTyped[i];
    reading.itemIndex = 5;
    reading.sigmaText = "0,05";
    reading.used = {true, true, true, true, state.range(0) == 0};
    reading.style = {"mm", ","};
    NoView view;
    const cogcalc::MeasurementSnapshot last =
        cogcalc::ComputeCentreOfGravity(reading.fields, 5, ",", view);
    reading.last = &last;
    bool changed = false;
    for (auto _ : state) {
        // One field typed anew, as the window sees it after its pause.
        reading.fields[7] = (changed = !changed) ? "150,5" : "150";
        const cogcalc::FieldAnalysis a = cogcalc::AnalyseFields(reading);
        const std::string copied =
            cogcalc::TabSeparated(cogcalc::CopyTable(*a.analysed, reading.style));
        benchmark::DoNotOptimize(copied.data());
        benchmark::DoNotOptimize(a.texts->centre.text.data());
    }
}
// 0: every line used; 1: line 5 left out.
BENCHMARK(BM_FieldChangeReanalysed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
