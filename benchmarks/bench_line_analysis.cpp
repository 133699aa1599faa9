// The least-squares analysis with its leave-one-out fits: five suspensions,
// and many lines, where it must stay linear in their number.
#include "cogcalc/analysis/line_analysis.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Lines through a point near (250, -120, 480) in random directions, their
// points 650 mm apart and measured to 0.1 mm.
std::vector<cogcalc::MeasuredLine> Lines(int count) {
    std::mt19937_64 random(1);
    std::normal_distribution<double> normal(0, 1);
    std::vector<cogcalc::MeasuredLine> lines;
    for (int i = 0; i < count; ++i) {
        double d[3] = {normal(random), normal(random), normal(random)};
        const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        cogcalc::MeasuredLine line;
        const double p[3] = {250, -120, 480};
        for (int k = 0; k < 3; ++k) {
            line.a[k] = p[k] + 400 * d[k] / n + 0.1 * normal(random);
            line.b[k] = p[k] - 250 * d[k] / n + 0.1 * normal(random);
        }
        lines.push_back(line);
    }
    return lines;
}

void BM_AnalyseLines(benchmark::State& state) {
    const std::vector<cogcalc::MeasuredLine> lines = Lines(int(state.range(0)));
    for (auto _ : state) {
        cogcalc::LineAnalysis a = cogcalc::AnalyseLines(lines, 0.1);
        benchmark::DoNotOptimize(a.centre.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyseLines)->Arg(5)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
