// The analysis window's speed on the offscreen platform: opening it for a
// five-suspension measurement (made, filled, shown and painted once; the
// first opening in the process apart, as the operator meets it), the
// analysis again after a field change, the view's drawing with its label
// placement, and one repaint of its 3-D view, the cost of each step of a drag.
//   build/benchmarks/bench_analysis_window
#include "benchmarks/five_suspensions.h"
#include "cogcalc/ui/form3.h"
#include "cogcalc/ui/scene_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using cogcalc::benchmarks::FiveSuspensions;

void Open() {
    cogcalc::TForm3 form;
    form.setSnapshot(FiveSuspensions());
    form.show();
    form.repaint(); // paints the whole window, the view included
    QApplication::processEvents();
    benchmark::DoNotOptimize(&form);
}

// The first opening in a process, with whatever Qt makes on first use
// (fonts, styles, the clipboard); once, since only the first is cold.
void BM_OpenAnalysisWindowFirst(benchmark::State& state) {
    for (auto _ : state)
        Open();
}
BENCHMARK(BM_OpenAnalysisWindowFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenAnalysisWindow(benchmark::State& state) {
    for (auto _ : state)
        Open();
}
BENCHMARK(BM_OpenAnalysisWindow)->Unit(benchmark::kMillisecond);

// The analysis again after a field changed (the pause's end): the fields
// read, the five lines analysed, the scene built, every text set.
void BM_Reanalyse(benchmark::State& state) {
    cogcalc::TForm3 form;
    form.setSnapshot(FiveSuspensions());
    form.show();
    QApplication::processEvents();
    for (auto _ : state)
        form.analyse();
}
BENCHMARK(BM_Reanalyse)->Unit(benchmark::kMicrosecond);

// The view's drawing alone: projection, label placement, scale bar, legend.
void BM_DrawView(benchmark::State& state) {
    cogcalc::TForm3 form;
    form.setSnapshot(FiveSuspensions());
    form.show();
    QApplication::processEvents();
    const cogcalc::SceneView* view = form.sceneView();
    for (auto _ : state)
        benchmark::DoNotOptimize(view->drawing(QSizeF(view->size())));
}
BENCHMARK(BM_DrawView)->Unit(benchmark::kMicrosecond);

// One repaint of the shown view, as each mouse move of a drag causes.
void BM_RepaintView(benchmark::State& state) {
    cogcalc::TForm3 form;
    form.setSnapshot(FiveSuspensions());
    form.show();
    QApplication::processEvents();
    cogcalc::SceneView* view = form.sceneView();
    for (auto _ : state)
        view->repaint();
    state.counters["width"] = view->width();
    state.counters["height"] = view->height();
}
BENCHMARK(BM_RepaintView)->Unit(benchmark::kMicrosecond);

// The paint function alone, into an image of the view's size.
void BM_PaintScene(benchmark::State& state) {
    cogcalc::TForm3 form;
    form.setSnapshot(FiveSuspensions());
    form.show();
    QApplication::processEvents();
    const cogcalc::SceneView* view = form.sceneView();
    QImage image(view->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        view->paintScene(painter, QRectF(image.rect()));
    }
}
BENCHMARK(BM_PaintScene)->Unit(benchmark::kMicrosecond);

} // namespace
