// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/painterfloor.h"
#include "chart/chartwindow.h"
#include "core/stringcatalogue.h"
#include "mainwin/commandtable.h"
#include "mainwin/mainwindow.h"
#include "people/personlist.h"
#include "teststate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The main window as the program shows it: nine persons over the default
// 31 days, the language module's texts, on the offscreen screen.
class Program {
public:
    Program() {
        TestState::reset();
        QFile profile(directory.filePath(QStringLiteral("CYC.INI")));
        profile.open(QIODevice::WriteOnly);
        profile.write("[Cyclarin]\nLegendVisible=0\n");
        for (int k = 1; k <= 9; ++k)
            profile.write(QStringLiteral("LDay%1=%1\nLMonth%1=3\nLYear%1=%2\nName%1=Person %1\n")
                              .arg(k)
                              .arg(1950 + 5 * k)
                              .toUtf8());
        profile.close();
        TestState::openProfile(profile.fileName());
        TestState::catalogue().loadModules(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../bin/"));
        TestState::catalogue().chooseActiveModule(0);
        TestState::catalogue().reloadTables();
        window = std::make_unique<MainWindow>(persons);
        window->afterCreate();
        while (!window->windowHandle() || !window->windowHandle()->isExposed())
            settle();
        settle();
    }
    ~Program() {
        window.reset();
        settle();
    }

    // Posted messages and the repaint they ask for, as the message loop
    // would run them.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    ChartWindow& chart() { return *window->chart(); }
    void click(int column) {
        chart().send(WM_BUTTON1DOWN, column * chart().layout().dayWidth + 2, chart().height() / 2);
        settle();
    }

    QTemporaryDir directory;
    PersonList persons;
    std::unique_ptr<MainWindow> window;
};

// A click on a day: two columns repainted, the values handed over.
void clickDay(benchmark::State& state) {
    Program program;
    int column = 3;
    for (auto _ : state) {
        program.click(column);
        column = column == 3 ? 4 : 3;
    }
    state.SetLabel("ratio:rightArrowKey:<=0.3 ratio:clickColumnsFloor");
}
BENCHMARK(clickDay)->Unit(benchmark::kMicrosecond);

// The Right arrow key: the range moves, every person's samples are
// refilled and the whole chart is repainted.
void rightArrowKey(benchmark::State& state) {
    Program program;
    bool forward = true;
    for (auto _ : state) {
        program.window->send(WM_COMMAND, forward ? CMD_FORWARD_DAY : CMD_BACK_DAY);
        Program::settle();
        forward = !forward;
    }
}
BENCHMARK(rightArrowKey)->Unit(benchmark::kMicrosecond);

// The primitives of the two columns of a click, drawn with bare QPainter
// calls into the two columns.
void clickColumnsFloor(benchmark::State& state) {
    Program program;
    ChartWindow& chart = program.chart();
    const int width = chart.width(), height = chart.height(), dayWidth = chart.layout().dayWidth;
    PainterFloor floor(width, height, chart.font());
    chart.paintInto(floor);
    floor.keepSpan(3 * dayWidth, 5 * dayWidth + 1);
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setClipRect(QRect(3 * dayWidth, 0, 2 * dayWidth + 1, height - 20));
        floor.replay(painter);
    }
}
BENCHMARK(clickColumnsFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
