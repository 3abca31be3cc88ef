// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartprintjob.h"
#include "chart/chartwindow.h"
#include "mainwin/mainwindow.h"

// Without a chart window there is nothing to print, and the command ends silently.
void MainWindow::printChart() {
    if (ChartWindow* shown = chart())
        ChartPrintJob(*shown).run(this);
}
