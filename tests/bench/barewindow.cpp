// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up and end figures: a bare Qt Widgets window that
// paints once, reports that paint as the program does and ends on SIGTERM.
// With --text it also draws a line of text, which shows what the toolkit's
// fonts cost the first text of any window.
#include <QApplication>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int signalPipe[2];

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

class BareWindow : public QWidget {
public:
    explicit BareWindow(bool text) : text_(text) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(204, 204, 204));
        painter.drawLine(0, height() / 2, width(), height() / 2);
        if (text_)
            painter.drawText(8, 20, QStringLiteral("Mo 12  Tu 13  We 14  December 2026"));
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
    const bool text_;
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (::pipe(signalPipe) != 0)
        return 1;
    std::signal(SIGTERM, onSignal);
    QApplication application(argc, argv);
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &application, &QApplication::quit);
    BareWindow window(application.arguments().contains(QStringLiteral("--text")));
    window.resize(640, 480);
    window.show();
    return application.exec();
}
