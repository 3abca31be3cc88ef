#pragma once

#include "platform/framewindow.h"

// The program's top-level frame.
class MainWindow : public FrameWindow {
public:
    MainWindow();

    // Has the chart store the number of days and the displayed persons.
    void storeChartSettings();
    // Destroys the chart window object, before the main window goes.
    void destroyChart();

protected:
    MessageResult dispatch(const Message& message) override;
};
