// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a click on a day through the X server: a bare Qt window of
// the chart's size that, on a press over one of two columns, repaints the
// old and the new current column as the program does, and paints with
// bare QPainter calls only the primitives that reach the repainted span.
// The primitives are those of the program's own chart with either column
// current, captured once at start from the main window built as the
// program builds it; what a click costs is the press, the two columns'
// paint and their way to the server. Reports its first paint as the
// program does and ends on SIGTERM.
//   benchmark_clickfloor --profile CYC.INI --columns A,B
#include "bench/painterfloor.h"
#include "chart/chartwindow.h"
#include "mainwin/mainwindow.h"
#include "people/personlist.h"
#include "platform/files/profilestore.h"
#include "teststate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

int signalPipe[2];

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void settle() {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

struct Capture {
    int width = 0, height = 0, dayWidth = 0, columnBottom = 0;
    QFont font;
    // The whole chart with column A and with column B current.
    std::unique_ptr<PainterFloor> withA, withB;
};

Capture capture(const QString& profile, int columnA, int columnB) {
    TestState::reset();
    TestState::openProfile(profile);
    TestState::loadModules(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/"));
    TestState::chooseActiveModule(0);
    TestState::reloadTables();
    PersonList persons;
    auto window = std::make_unique<MainWindow>(persons);
    window->afterCreate();
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        settle();
    settle();
    ChartWindow& chart = *window->chart();
    Capture result;
    result.width = chart.width();
    result.height = chart.height();
    result.dayWidth = chart.layout().dayWidth;
    result.columnBottom = chart.layout().columnBottom;
    result.font = chart.font();
    const auto at = [&](int column) {
        chart.send(WM_BUTTON1DOWN, column * result.dayWidth + 2, chart.height() / 2);
        settle();
        auto floor = std::make_unique<PainterFloor>(result.width, result.height, result.font);
        chart.paintInto(*floor);
        return floor;
    };
    result.withA = at(columnA);
    result.withB = at(columnB);
    window.reset();
    settle();
    // Nothing of the program stays behind but its memory.
    TestState::profileStore().close();
    return result;
}

class FloorWindow : public QWidget {
public:
    FloorWindow(Capture capture, int columnA, int columnB)
        : capture_(std::move(capture)), columnA_(columnA), columnB_(columnB), current_(columnB) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("Cyclarin click floor"));
        setFixedSize(capture_.width, capture_.height);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int column = static_cast<int>(event->position().x()) / capture_.dayWidth;
        if (column != columnA_ && column != columnB_)
            return;
        update(columnRect(current_));
        current_ = column;
        update(columnRect(current_));
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        const QRect bounds = event->region().boundingRect();
        if (bounds.width() >= width()) {
            whole().replay(painter);
        } else {
            const std::pair<int, int> span(bounds.left(), bounds.left() + bounds.width());
            auto& kept = spans_[{current_, span}];
            if (!kept) {
                kept = std::make_unique<PainterFloor>(whole());
                kept->keepSpan(span.first, span.second);
            }
            kept->replay(painter);
        }
        if (reported_)
            return;
        reported_ = true;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stderr);
    }

private:
    const PainterFloor& whole() const {
        return current_ == columnA_ ? *capture_.withA : *capture_.withB;
    }
    // The program's rectangle of a day column: one pixel wider for the
    // next separator, from the top down to the label strip.
    QRect columnRect(int column) const {
        return QRect(column * capture_.dayWidth, 0, capture_.dayWidth + 1,
                     capture_.height - capture_.columnBottom);
    }

    Capture capture_;
    const int columnA_, columnB_;
    int current_;
    bool reported_ = false;
    std::map<std::pair<int, std::pair<int, int>>, std::unique_ptr<PainterFloor>> spans_;
};

} // namespace

int main(int argc, char** argv) {
    if (::pipe(signalPipe) != 0)
        return 1;
    std::signal(SIGTERM, onSignal);
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype profileAt = arguments.indexOf(QStringLiteral("--profile"));
    const qsizetype columnsAt = arguments.indexOf(QStringLiteral("--columns"));
    if (profileAt < 0 || columnsAt < 0 || columnsAt + 1 >= arguments.size() ||
        profileAt + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: benchmark_clickfloor --profile CYC.INI --columns A,B\n");
        return 2;
    }
    const QStringList columns = arguments.at(columnsAt + 1).split(u',');
    const int columnA = columns.value(0).toInt(), columnB = columns.value(1).toInt();
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &application, &QApplication::quit);
    FloorWindow window(capture(arguments.at(profileAt + 1), columnA, columnB), columnA, columnB);
    window.move(0, 0);
    window.show();
    return application.exec();
}
