// Writing the PDF report of a five-suspension measurement: the document
// built, laid out, its texts set and its four figures painted, the bytes in
// memory (the file's write apart). The first report of a process loads the
// fonts, so it is measured once on its own.
//   build/benchmarks/bench_report_pdf
#include "benchmarks/five_suspensions.h"
#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/ui/report_pdf.h"
#include "cogcalc/ui/scene_export.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/measurement_report.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray WriteReport() {
    const cogcalc::MeasurementSnapshot& snapshot = cogcalc::benchmarks::FiveSuspensions();
    static const cogcalc::AnalysedLines analysed =
        cogcalc::AnalyseUsedLines(cogcalc::SnapshotLines(snapshot), {}, std::nullopt);
    cogcalc::SceneView view;
    view.resize(640, 560);
    view.setScene(cogcalc::BuildAnalysisScene(snapshot, &analysed.analysis));
    cogcalc::ReportContext context;
    context.description.object = "Rám 3";
    context.description.order = "Z-117";
    context.description.measuredBy = "J. Nováková";
    context.description.instrument = "Laser tracker";
    context.description.temperature = "21";
    const cogcalc::ReportDocument document =
        cogcalc::BuildMeasurementReport(snapshot, &analysed, "", context);
    return cogcalc::ReportPdf(document, [&view](QPainter& painter, QSizeF size, int figure) {
        cogcalc::PaintSceneFigure(view, painter, size, figure);
    });
}

void BM_WriteReportFirst(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteReport());
}
BENCHMARK(BM_WriteReportFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WriteReport(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteReport());
}
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond);

} // namespace
