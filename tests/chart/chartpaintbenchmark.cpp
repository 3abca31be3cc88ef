#include "core/processstate.h"
#include "chart/chartwindow.h"
#include "model/calendar.h"
#include "platform/painterpresentationspace.h"
#include "platform/recordingpresentationspace.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A chart of nine persons over 90 days, the largest drawing there is.
std::unique_ptr<ChartWindow> fullChart() {
    auto chart = std::make_unique<ChartWindow>(nullptr, nullptr);
    chart->resize(1200, 700);
    chart->setDays(MaximumDays);
    chart->setPersonCount(ChartSlots);
    for (int k = 1; k <= ChartSlots; ++k) {
        const auto year = static_cast<std::uint16_t>(1950 + 5 * k);
        chart->setSlot(k, PersonSlot{QStringLiteral("Person %1").arg(k), 1, 3, year,
                                     Calendar::dayNumber(1, 3, year)});
    }
    chart->computeAllSamples();
    return chart;
}

// The drawing sequence alone: reads samples, evaluates no sine.
void drawIntoRecording(benchmark::State& state) {
    const auto chart = fullChart();
    for (auto _ : state) {
        RecordingPresentationSpace space(1200, 700);
        chart->drawChart(space);
        benchmark::DoNotOptimize(space.calls().size());
    }
}
BENCHMARK(drawIntoRecording);

// A whole paint onto pixels, as the screen does it.
void paintIntoImage(benchmark::State& state) {
    const auto chart = fullChart();
    QImage image(1200, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        PainterPresentationSpace space(painter, 1200, 700);
        chart->paintInto(space);
    }
}
BENCHMARK(paintIntoImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
