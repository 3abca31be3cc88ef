// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/painterfloor.h"
#include "chart/chartexport.h"
#include "chart/chartwindow.h"
#include "core/cyclelook.h"
#include "model/calendar.h"
#include "platform/draw/painterpresentationspace.h"
#include "platform/draw/recordingpresentationspace.h"
#include "teststate.h"

#include <QApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 1200, Height = 700;

// A chart of nine persons over 90 days, the largest drawing there is.
std::unique_ptr<ChartWindow> fullChart() {
    auto chart =
        std::make_unique<ChartWindow>(nullptr, nullptr, TestState::texts(), TestState::settings());
    chart->resize(Width, Height);
    chart->setDays(MaximumDays);
    chart->setPersonCount(ChartSlots);
    for (int k = 1; k <= ChartSlots; ++k) {
        const auto year = static_cast<std::uint16_t>(1950 + 5 * k);
        chart->setSlot(k, PersonSlot{QStringLiteral("Person %1").arg(k), {1, 3, year}});
    }
    chart->computeAllSamples();
    return chart;
}

// The drawing sequence alone: reads samples, evaluates no sine.
void drawIntoRecording(benchmark::State& state) {
    const auto chart = fullChart();
    for (auto _ : state) {
        RecordingPresentationSpace space(Width, Height);
        chart->drawChart(space);
        benchmark::DoNotOptimize(space.calls().size());
    }
}
BENCHMARK(drawIntoRecording);

// A whole paint onto pixels, as the screen does it.
void paintIntoImage(benchmark::State& state) {
    const auto chart = fullChart();
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        PainterPresentationSpace space(painter, Width, Height);
        chart->paintInto(space);
    }
    state.SetLabel("ratio:paintBarePainterFloor");
}
BENCHMARK(paintIntoImage)->Unit(benchmark::kMillisecond);

// The same primitives drawn with bare QPainter calls.
void paintBarePainterFloor(benchmark::State& state) {
    const auto chart = fullChart();
    PainterFloor floor(Width, Height, QApplication::font());
    chart->paintInto(floor);
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        floor.replay(painter);
    }
}
BENCHMARK(paintBarePainterFloor)->Unit(benchmark::kMillisecond);

// The chart exported as a PDF page, as Export does it.
void exportPdf(benchmark::State& state) {
    const auto chart = fullChart();
    const QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("chart.pdf"));
    const ChartExport::Format& format = *ChartExport::formatOf(path);
    const ChartExport::Options onA4;
    for (auto _ : state)
        benchmark::DoNotOptimize(ChartExport::write(*chart, path, format, onA4).ok);
    state.SetLabel("ratio:pdfWriterFloor:<=1.2");
}
BENCHMARK(exportPdf)->Unit(benchmark::kMillisecond);

// The same page's primitives drawn with bare QPainter calls into a
// QPdfWriter of the same paper and resolution, written to a file.
void pdfWriterFloor(benchmark::State& state) {
    const auto chart = fullChart();
    const QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("floor.pdf"));
    constexpr int Resolution = 300;
    const QPageSize paper(QPageSize::A4);
    const QSize page = paper.sizePixels(Resolution);
    PainterFloor floor(page.width(), page.height(), QApplication::font());
    chart->drawPage(floor, CycleLook::forDevice(true));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(Resolution);
        writer.setPageSize(paper);
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        floor.replay(painter);
    }
}
BENCHMARK(pdfWriterFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Month and weekday names come from the language module as they do in
    // the program.
    TestState::loadModules(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/"));
    TestState::chooseActiveModule(0);
    TestState::reloadTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
