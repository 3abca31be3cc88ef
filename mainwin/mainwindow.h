// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/exportchoices.h"
#include "mainwin/toolbarlayout.h"
#include "model/calendar.h"
#include "model/limits.h"
#include "platform/window/framewindow.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class ChartWindow;
struct CommandDescriptor;
class CriticalDaysWindow;
class FlyOverHints;
class HintThread;
class InterpretationWindow;
class LegendWindow;
class PersonList;
class StatusLine;
class StripClient;
class ToolbarStrip;

// The program's top-level frame: the toolbar strip, the chart and the
// status line from top to bottom. It owns the floating legend (child slot
// 0) and the interpretation windows (child slots 1 to 9), and carries out
// every command of the program through one table.
class MainWindow : public FrameWindow {
public:
    static constexpr int MaximumTitleLength = 255;
    // The size without a stored position: the toolbar shows whole.
    static constexpr int DefaultWidth = 640;
    static constexpr int DefaultHeight = 480;
    // A stored size below this is no size to open with: such a place counts
    // as missing.
    static constexpr int MinimumStoredWidth = 200;
    static constexpr int MinimumStoredHeight = 150;

    explicit MainWindow(PersonList& persons); // frame creation + set-up
    ~MainWindow() override;

    void afterCreate(); // builds the chart, posts UM_RECOMPUTE, UpdateTitle

    ChartWindow* chart() const;
    StatusLine* statusLine() const;
    LegendWindow* legend() const;                         // child slot 0
    InterpretationWindow* interpretation(int slot) const; // child slots 1..9
    CriticalDaysWindow* criticalDays() const;             // nullptr when closed
    PersonList& persons();
    ToolbarStrip* toolbar() const { return toolbar_; }
    StripClient* mainClient() const { return client_; }

    // A year below 100 is read as 19xx in the three.
    void DisplayPerson(int position, const CalendarDate& birth, const QString& name);
    void ShiftDays(int delta);
    void SetFirstDay(const CalendarDate& date);
    void SetCurrentDay(const CalendarDate& date);
    void UpdateTitle();
    void ClearStatusLine();
    void redrawChart(); // invalidate the whole chart
    // After a language switch: close, destroy, construct, place, colour, show.
    void recreateLegend();
    // Tooltips and the names screen readers use, in the active language.
    void applyLanguageTexts();
    void storeChartSettings(); // Application's shutdown
    // Writes everything the close and the chart's save write, in their
    // order, without closing anything: for the profile's delayed saves.
    void storeSettings();
    void destroyChart();

    // The background colour of the display mode now in force.
    static ColorIndex modeBackgroundColor();
    // "Cyclarin", then " - " and the names that still fit below 255
    // characters, separated by ", ".
    static QString composeTitle(const QStringList& names);
    // A stored place of the frame, unless its size is too small to use.
    static std::optional<WindowPosition>
    usableStoredPosition(const std::optional<WindowPosition>& stored);

    // One pass of the fly-over hints with the pointer where it is now.
    void hintPass();
    bool hintThreadRunning() const;
    // How often the legend was asked to sit directly above the frame.
    int legendStackings() const { return legendStackings_; }

    // The dialogs behind the commands; CMD_PEOPLE or CMD_ADD_PERSON.
    void runPeopleDialog(int command);
    void runViewDialog();
    void runPairMatching();
    void runLanguageDialog();
    void printChart();
    // Asks for a PNG, SVG or PDF file and saves the chart as shown into it.
    void exportChart();

protected:
    MessageResult dispatch(const Message& message) override;
    // A legend at its default place follows the frame to where the window
    // manager puts it.
    void placedByWindowManager() override;

private:
    enum class Closing { No, Yes };
    void setUp();
    void writeSettings(Closing closing);
    void buildClient();
    void installAccelerators();
    void readDisplayOptions();
    void createLegend();
    void destroyLegend();
    // A legend that the window system closed is hidden but not destroyed.
    bool legendShown() const;
    void createInterpretation(int slot);
    void createCriticalDays();
    // One that the window system closed is hidden but not destroyed.
    bool criticalDaysShown() const;
    // The window lists again what the chart has changed.
    void followCriticalDays();
    void stackLegend();
    void postRecompute(int index);
    void postRecomputeDisplayed();
    // Whether the command's button or menu item is there and enabled; a
    // command that is not offered does nothing, whatever sent it (a key).
    bool commandOffered(const CommandDescriptor& command) const;
    int personCount() const;

    // Commands: the command table names these.
    friend class CommandTable;
    MessageResult onPeople(const Message& message);
    MessageResult onAddPerson(const Message& message);
    MessageResult onViewOptions(const Message& message);
    MessageResult onPairMatching(const Message& message);
    MessageResult onLegend(const Message& message);
    MessageResult onInterpretation(const Message& message);
    MessageResult onPersonInterpretation(const Message& message);
    MessageResult onLanguage(const Message& message);
    MessageResult onPrint(const Message& message);
    MessageResult onExport(const Message& message);
    MessageResult onCriticalDays(const Message& message);
    MessageResult onBackBlock(const Message& message);
    MessageResult onBackDay(const Message& message);
    MessageResult onForwardDay(const Message& message);
    MessageResult onForwardBlock(const Message& message);
    MessageResult onExit(const Message& message);
    MessageResult onProgramInfo(const Message& message);
    MessageResult onToday(const Message& message);
    MessageResult onMoreDays(const Message& message);
    MessageResult onFewerDays(const Message& message);
    MessageResult onRemovePerson(const Message& message);
    MessageResult onPersonMenu(const Message& message);
    // Program messages.
    MessageResult onRecompute(const Message& message);
    MessageResult onValuesReady(const Message& message);
    MessageResult onInterpretationClosed(const Message& message);
    // Window messages.
    MessageResult onActivate(const Message& message);
    MessageResult onPaint(const Message& message);
    MessageResult onMinMaxFrame(const Message& message);
    MessageResult onInitMenu(const Message& message);
    MessageResult onMenuEnd(const Message& message);
    MessageResult onClose(const Message& message);

    PersonList& persons_;
    StripClient* client_ = nullptr;
    ToolbarStrip* toolbar_ = nullptr;
    std::vector<ToolbarButton> toolbarButtons_;
    StatusLine* statusLine_ = nullptr;
    ChartWindow* chart_ = nullptr;
    std::unique_ptr<LegendWindow> legend_;
    std::unique_ptr<CriticalDaysWindow> criticalDays_;
    ExportChoices exportChoices_;
    std::array<std::unique_ptr<InterpretationWindow>, ChartSlots + 1>
        interpretations_; // slot 0 unused
    ColorIndex backgroundColor_ = CLR_PALEGRAY;
    std::unique_ptr<FlyOverHints> hints_;
    std::unique_ptr<HintThread> hintThread_;
    int legendStackings_ = 0;
    bool activating_ = false;
    bool closed_ = false;
};
