// Writing the PDF report of a five-suspension measurement: the document
// built, laid out, its texts set and its four figures painted, the bytes in
// memory (the file's write apart). The first report of a process loads the
// fonts, so it is measured once on its own.
//   build/benchmarks/bench_report_pdf
#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/compute_action.h"
#include "cogcalc/ui/report_pdf.h"
#include "cogcalc/ui/scene_export.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/measurement_report.h"

#include <benchmark/benchmark.h>

namespace {

class NoView : public cogcalc::ResultView {
    void ShowPartialResultsHeading() override {}
    void ShowResults(const cogcalc::ResultTexts&) override {}
};

// Five plumb lines around (15, 27, 50), none parallel to another.
cogcalc::MeasurementSnapshot FiveSuspensions() {
    cogcalc::CoordinateTexts texts;
    const char* typed[] = {"10", "20", "0",  "10",  "20", "100", "-40", "30",  "40", "60",
                           "30", "60", "30", "-25", "45", "30",  "75",  "55",  "0",  "0",
                           "20", "40", "60", "80",  "50", "10",  "-10", "-20", "70", "30"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = typed[i];
    NoView view;
    return cogcalc::ComputeCentreOfGravity(texts, 5, ".", view);
}

QByteArray WriteReport() {
    static const cogcalc::MeasurementSnapshot snapshot = FiveSuspensions();
    static const cogcalc::AnalysedLines analysed =
        cogcalc::AnalyseUsedLines(cogcalc::SnapshotLines(snapshot), {}, std::nullopt);
    cogcalc::SceneView view;
    view.resize(640, 560);
    view.setScene(cogcalc::BuildAnalysisScene(snapshot, &analysed.analysis));
    cogcalc::ReportContext context;
    context.description = {"Rám 3", "Z-117", "J. Nováková", "Laser tracker", "21", ""};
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
