// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/chartcontent.h"
#include "chart/chartlayout.h"
#include "chart/personslot.h"
#include "model/calendar.h"
#include "model/limits.h"
#include "model/sampletable.h"
#include "platform/window/clientwindow.h"

#include <QString>
#include <array>

class SettingsProfile;
class StatusLine;
class TextSource;

// The main window's client: the chart of up to nine persons over a range
// of days, with the current day marked. It owns the range, the slots and
// their precomputed samples, answers the mouse and hands the current day's
// values over to the main window.
class ChartWindow : public ClientWindow {
public:
    // The owner receives UM_VALUES_READY (sent) and the popup menu's
    // WM_COMMAND; statusLine may be null. Reads its range and persons from
    // the settings.
    ChartWindow(Window* owner, StatusLine* statusLine, const TextSource& texts,
                SettingsProfile& settings, QWidget* parent = nullptr);

    int days() const { return days_; }
    void setDays(int days); // clamped 7..90
    DayNumber firstDay() const { return firstDay_; }
    void setFirstDay(DayNumber day) { firstDay_ = day; }
    DayNumber currentDay() const { return currentDay_; }
    void setCurrentDay(DayNumber day) { currentDay_ = day; }
    int personCount() const { return personCount_; }
    void setPersonCount(int count);
    const PersonSlot& slot(int k) const; // k 1..9
    // The day number of the slot's date of birth, which its curves count from.
    DayNumber birthDayNumber(int k) const;
    void setSlot(int k, const PersonSlot& person);
    // Name, dates, birth day number and samples.
    void moveSlot(int from, int to);
    void computeSamples(int k);
    void computeAllSamples();
    const SampleTable& samples() const { return samples_; }

    // At shutdown: the number of days and the displayed persons, with
    // empty texts for the unused slots.
    void storeSettings();

    void drawChart(PresentationSpace& space);
    void drawPage(PresentationSpace& space, const CycleLook& look);

    // The geometry that is drawn and that the mouse finds.
    ChartLayout layout() const;

    // The person menu as a right click would open it, for the band of the
    // person named in the status line (else band 1), at the middle of the
    // current day's column.
    void openPersonMenuFromKeyboard();
    // Where that is, in window coordinates.
    Point keyboardMenuPoint() const;

    // The day values of the person under a pointer at rest; none outside
    // the bands.
    ToolTip toolTipAt(const Point& point) const override;
    // One item per band for screen readers: the person's name, and the
    // current day with its four values.
    AccessibleKind accessibleKind() const override { return AccessibleKind::Chart; }
    std::vector<AccessibleItem> accessibleItems() const override;
    // Weekday and date in the national format, as the heading has them.
    QString dayText(DayNumber day) const;

protected:
    void draw(PresentationSpace& space) override;
    bool keepsPageColors() const override;
    MessageResult dispatch(const Message& message) override;

private:
    MessageResult selectDay(const Message& message);
    MessageResult personMenu(const Message& message);
    MessageResult showPersonName(const Message& message);
    MessageResult recompute(const Message& message);
    void invalidateDayColumn(DayNumber day);
    // One index's recompute and hand-over; dayText is the current day's
    // text, empty when the day is off the chart.
    void recomputeOne(int index, const QString& dayText);
    void handOverCurrentDay(int index, const QString& dayText);
    ChartContent content() const;

    Window* owner_;
    StatusLine* statusLine_;
    const TextSource& texts_;
    SettingsProfile& settings_;
    int days_ = 31;
    DayNumber currentDay_ = 1;
    DayNumber firstDay_ = 1;
    int personCount_ = 0;
    std::array<PersonSlot, ChartSlots> slots_;
    std::array<DayNumber, ChartSlots> birthDayNumbers_{};
    SampleTable samples_;
};
