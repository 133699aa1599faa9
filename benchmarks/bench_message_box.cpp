// The way of a 50 MB quote to the error box, step by step, on the offscreen
// platform: the conversion failure quoting it, the full-stop rule, the text
// cut for the box, and the real box opened (and closed by a timer).
//   build/benchmarks/bench_message_box
#include "common/errors/error_display.h"
#include "common/errors/exceptions.h"
#include "common/gui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string& Field() {
    static const std::string field(50 << 20, '7');
    return field;
}

const std::string& Quote() {
    static const std::string quote = common::EConvertError(Field()).message();
    return quote;
}

void BM_Failure(benchmark::State& state) {
    for (auto _ : state) {
        try {
            throw common::EConvertError(Field());
        } catch (const common::Exception& failure) {
            benchmark::DoNotOptimize(failure.message().data());
        }
    }
}
BENCHMARK(BM_Failure)->Unit(benchmark::kMillisecond);

void BM_FullStop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(common::MessageForDisplay(Quote()));
}
BENCHMARK(BM_FullStop)->Unit(benchmark::kMillisecond);

void BM_TextForTheBox(benchmark::State& state) {
    QString shown;
    common::SetErrorPresenter([&](const QString&, const QString& text) { shown = text; });
    for (auto _ : state)
        common::ReportFailure(QStringLiteral("cogcalc"), Quote());
    common::SetErrorPresenter({});
    benchmark::DoNotOptimize(shown.size());
}
BENCHMARK(BM_TextForTheBox)->Unit(benchmark::kMillisecond);

// From the failure reported to the box shown, as the user waits for it.
void BM_BoxOpens(benchmark::State& state) {
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        common::ReportFailure(QStringLiteral("cogcalc"), Quote());
    }
}
BENCHMARK(BM_BoxOpens)->Unit(benchmark::kMillisecond);

} // namespace
