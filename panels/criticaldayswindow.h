// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/personslot.h"
#include "core/textids.h"
#include "model/criticaldaylist.h"
#include "platform/window/framewindow.h"

#include <QString>
#include <functional>
#include <vector>

class ListPanel;
class SettingsProfile;
class TextSource;

// What the critical days' window reads of the chart and asks of it.
struct CriticalDaysHost {
    std::function<std::vector<PersonSlot>()> persons; // the chart's, by position
    std::function<DayNumber()> currentDay;
    // Makes the day the chart's current day as Go to Date does.
    std::function<void(DayNumber)> goToDay;
};

// A floating tool window of the main frame that lists the critical days of the chart's
// persons from the current day on, over a span the user sets, and saves them as a calendar
// file. It follows the chart while it is open.
class CriticalDaysWindow : public FrameWindow {
public:
    static constexpr int MinimumSpan = 7;
    static constexpr int MaximumSpan = 366;
    static constexpr int DefaultWidth = 560;
    static constexpr int DefaultHeight = 320;

    // The columns of a row.
    enum Column { DateColumn, NameColumn, CyclesColumn, TogetherColumn };

    CriticalDaysWindow(FrameWindow* mainWindow, const TextSource& texts, SettingsProfile& settings,
                       CriticalDaysHost host);

    // The stored or default place, then the list.
    void setUp();
    // Lists again when the persons or the current day have changed since.
    void follow();
    // After a language switch: title, labels, headings and rows.
    void applyLanguage();
    // Writes "CriticalPos" as closing does, for a save while it stays open.
    void storePosition();
    // Writes "CriticalPos" and hides the frame; the main window then destroys the object.
    void closeWindow();

    int span() const { return span_; }
    // Clamped to 7..366 and kept in the profile.
    void setSpan(int days);
    // The stored span; a value outside 7..366 reads as 30.
    static int storedSpan(const SettingsProfile& settings);

    const std::vector<CriticalDay>& days() const { return days_; }
    ListPanel* panel() const { return panel_; }
    // Enter or a double-click on a row.
    void activateRow(int row);
    // "Add to calendar…": asks for the file and writes it; false when nothing was written.
    bool addToCalendar();

    // The place of a window without a usable stored one: right of the main window.
    static WindowPosition defaultPosition(const WindowPosition& mainWindow);
    // Whether it stands there because none was stored: it then goes along while the main
    // window is being placed.
    bool atDefaultPlace() const { return atDefaultPlace_; }

protected:
    MessageResult dispatch(const Message& message) override;

private:
    MessageResult onClose(const Message& message);
    void applyTexts();
    void list();
    QString text(int id, int buffer = TextBuffer::Line) const;

    FrameWindow* mainWindow_;
    const TextSource& texts_;
    SettingsProfile& settings_;
    CriticalDaysHost host_;
    ListPanel* panel_;
    int span_;
    std::vector<PersonSlot> persons_;
    std::vector<CriticalDay> days_;
    // What the rows were made from, to tell when they are out of date.
    DayNumber listedFrom_ = 0;
    int listedSpan_ = 0;
    bool atDefaultPlace_ = false;
    std::vector<std::pair<QString, DayNumber>> listedPersons_;
};
