// The least-squares analysis with its weights, leave-one-out fits and the
// reliability of every line: five suspensions,
// and many lines, where it must stay linear in their number; and cogcalc-cli
// --json on a table of 100,000 lines, reading and writing included.
#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/cli/cli_program.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Lines through a point near (250, -120, 480) in random directions, their
// points 650 mm apart and measured to 0.1 mm. Mixed: half of them, at
// random, measured beyond the body on one side (150 and 800 mm from it), so
// that the weights differ and their iteration has work to do.
std::vector<cogcalc::MeasuredLine> Lines(int count, bool mixed = false) {
    std::mt19937_64 random(1);
    std::normal_distribution<double> normal(0, 1);
    std::bernoulli_distribution beyond(0.5);
    std::vector<cogcalc::MeasuredLine> lines;
    for (int i = 0; i < count; ++i) {
        double d[3] = {normal(random), normal(random), normal(random)};
        const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const bool oneSide = mixed && beyond(random);
        const double s = oneSide ? 150 : 400, t = oneSide ? 800 : -250;
        cogcalc::MeasuredLine line;
        const double p[3] = {250, -120, 480};
        for (int k = 0; k < 3; ++k) {
            line.a[k] = p[k] + s * d[k] / n + 0.1 * normal(random);
            line.b[k] = p[k] + t * d[k] / n + 0.1 * normal(random);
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

// The same with the lines at mixed distances from the body.
void BM_AnalyseMixedLines(benchmark::State& state) {
    const std::vector<cogcalc::MeasuredLine> lines = Lines(int(state.range(0)), true);
    for (auto _ : state) {
        cogcalc::LineAnalysis a = cogcalc::AnalyseLines(lines, 0.1);
        benchmark::DoNotOptimize(a.centre.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyseMixedLines)->Arg(5)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The lines as a table file, six numbers a line as a measuring program would
// write them; removed at the end.
class TableFile {
  public:
    explicit TableFile(int count) {
        char pattern[] = "/tmp/mechcalc-bench-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd >= 0)
            ::close(fd);
        path_ = pattern;
        std::ofstream out(path_);
        out << "Ax Ay Az Bx By Bz\n";
        for (const cogcalc::MeasuredLine& line : Lines(count)) {
            for (const double x :
                 {line.a[0], line.a[1], line.a[2], line.b[0], line.b[1], line.b[2]})
                out << Fixed(x) << ' ';
            out << '\n';
        }
    }
    ~TableFile() { ::unlink(path_.c_str()); }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    static std::string Fixed(double x) {
        char buffer[32];
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 4);
        return std::string(buffer, r.ptr);
    }
    std::string path_;
};

void BM_CliJson(benchmark::State& state) {
    const TableFile table(int(state.range(0)));
    const std::vector<std::string> args = {"--json", table.Path()};
    for (auto _ : state) {
        cogcalc::ProgramOutput output = cogcalc::RunProgram(args, ".");
        if (output.status != cogcalc::kExitSuccess)
            state.SkipWithError(output.err.c_str());
        benchmark::DoNotOptimize(output.out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CliJson)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
