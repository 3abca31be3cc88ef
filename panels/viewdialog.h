// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/displayoptions.h"
#include "model/calendar.h"
#include "model/limits.h"
#include "platform/dialog/templatedialog.h"
#include "platform/draw/graphics.h"

#include <functional>

// What the View dialog changes outside itself: the display options, the
// chart's range and background, and the chart navigation of the main window.
class TextSource;

struct ViewDialogHost {
    DisplayOptions* options = nullptr;
    std::function<int()> days;
    std::function<void(int days)> setDays;
    std::function<void(const CalendarDate& date)> setFirstDay;
    std::function<void(const CalendarDate& date)> setCurrentDay;
    std::function<void(ColorIndex color)> setChartBackground;
    std::function<void()> repaintChart;
};

// The chart's display options: which cycles, how many days, black and
// white or which colours, the names on the bands, and a date to go to. The range follows the scroll
// bar at once, so Cancel does not undo it.
class ViewDialog : public TemplateDialog {
public:
    static constexpr int PhysicalBox = 12488;
    static constexpr int EmotionalBox = 12489;
    static constexpr int IntellectualBox = 12490;
    static constexpr int IntuitionalBox = 12491;
    static constexpr int RangeBar = 12493;
    static constexpr int RangeLabel = 12503;
    static constexpr int TodayBox = 12495;
    static constexpr int DayField = 12496;
    static constexpr int MonthField = 12497;
    static constexpr int YearField = 12498;
    static constexpr int BlackWhiteBox = 12504;
    static constexpr int NamesBox = 12505;
    static constexpr int StandardColoursButton = 12506;
    static constexpr int SafeColoursButton = 12507;

    static constexpr int LineStep = 1;
    static constexpr int PageStep = 7;

    ViewDialog(const TextSource& texts, ViewDialogHost host, QWidget* owner = nullptr);

    // The day count after a scroll command, as the scroll bar moves it.
    static int scrolledDays(int days, int scrollCommand, int position);

protected:
    void initialize() override;
    void command(int id) override;
    void horizontalScroll(int id, int scrollCommand, int position) override;

private:
    void showRange(int days);
    void confirm();
    void goTo(const CalendarDate& date);

    const TextSource& texts_;
    ViewDialogHost host_;
};
