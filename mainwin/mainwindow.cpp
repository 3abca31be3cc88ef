// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/mainwindow.h"

#include "chart/chartvariables.h"
#include "chart/chartwindow.h"
#include "core/commands.h"
#include "core/processstate.h"
#include "core/settingsprofile.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "core/version.h"
#include "mainwin/buttontexts.h"
#include "mainwin/commandtable.h"
#include "mainwin/flyoverhints.h"
#include "mainwin/hintthread.h"
#include "panels/criticaldayswindow.h"
#include "panels/interpretationwindow.h"
#include "panels/legendwindow.h"
#include "platform/files/profilestore.h"
#include "platform/system/criticalsection.h"
#include "platform/window/acceleratorkeys.h"
#include "platform/window/pointer.h"
#include "platform/window/statusline.h"
#include "platform/window/stripclient.h"
#include "platform/window/toolbarstrip.h"
#include "resources/resources.h"

#include <QCoreApplication>
#include <QIcon>
#include <algorithm>

MainWindow::MainWindow(PersonList& persons)
    : FrameWindow(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                  FCF_TASKLIST),
      persons_(persons) {
    // Icon and accelerators come from the program itself, never from a
    // language module.
    setWindowIcon(Resources::windowIcon());
    installAccelerators();
    buildClient();
    setUp();
    // A delayed save of the profile asks for what the windows hold now;
    // moving or sizing any of them is a change.
    ProfileStore& store = ProcessState::instance().profileStore;
    store.setBeforeSave([this] { storeSettings(); });
    FrameWindow::setPlacementObserver([&store] { store.scheduleSave(); });
}

MainWindow::~MainWindow() {
    if (!closed_) {
        ProcessState::instance().profileStore.setBeforeSave(nullptr);
        FrameWindow::setPlacementObserver(nullptr);
    }
    if (hintThread_)
        hintThread_->stop();
    for (auto& window : interpretations_)
        window.reset();
    legend_.reset();
    criticalDays_.reset();
}

void MainWindow::installAccelerators() {
    AcceleratorKeys keys(*this);
    for (const CommandDescriptor& command : CommandTable::all())
        for (const QKeySequence& key : command.keys)
            keys.add(key, command.command);
}

void MainWindow::buildClient() {
    // The main client window: toolbar strip, chart, status line.
    client_ = new StripClient(*this, this);
    // The status line exists from the start so that the chart can write to
    // it; its field, and so any text, only from set-up's last steps on.
    statusLine_ = new StatusLine(client_);
    client_->setBottom(statusLine_);
    setClient(client_);
}

void MainWindow::readDisplayOptions() {
    ProcessState& state = ProcessState::instance();
    state.displayOptions = state.settings.readDisplayOptions();
}

void MainWindow::setUp() {
    ProcessState& state = ProcessState::instance();
    for (auto& window : interpretations_)
        window.reset();
    legend_.reset();

    const auto stored = usableStoredPosition(state.settings.readPosition(ProfileKey::MainPos));
    if (stored)
        restoreStoredPosition(stored->x, stored->y, stored->cx, stored->cy);
    else
        resizeWithinScreen(DefaultWidth, DefaultHeight); // the window manager places it
    UpdateTitle();
    readDisplayOptions();
    backgroundColor_ = modeBackgroundColor();
    // A frame closed maximised opens maximised, over its normal place.
    const bool maximized = stored && (stored->flags & SWP_MAXIMIZE);
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    show();
    // The frame's decorations are known only now that it is shown.
    if (stored && !maximized)
        restoreStoredPosition(stored->x, stored->y, stored->cx, stored->cy);

    if (state.settings.readSwitch(ProfileKey::LegendVisible, ProfileDefault::LegendVisible))
        createLegend();
    for (int k = 1; k <= ChartSlots; ++k)
        if (state.settings.readSwitch(ProfileKey::forSlot(ProfileKey::InterpretationVisible, k),
                                      ProfileDefault::InterpretationVisible))
            createInterpretation(k);
    if (state.settings.readSwitch(ProfileKey::CriticalVisible, ProfileDefault::CriticalVisible))
        createCriticalDays();
    exportChoices_ = ExportChoices::read(state.settings);

    toolbarButtons_ = ToolbarLayout::buttons(state.languageIndex(), state.printingPossible());
    toolbar_ = new ToolbarStrip(*this, ToolbarLayout::StripHeight, CLR_PALEGRAY, client_);
    ToolbarLayout::addButtons(*toolbar_, toolbarButtons_);
    client_->setTop(toolbar_);
    toolbar_->show();
    applyLanguageTexts();

    hints_ = std::make_unique<FlyOverHints>(toolbarButtons_, *statusLine_, state.texts);
    ChartVariables::shared().hintId.store(0);
    hintThread_ = std::make_unique<HintThread>(this, [this] { hintPass(); });
    hintThread_->start();

    statusLine_->createField();
    if (!client_->hasFocus())
        client_->setFocus();
}

std::optional<WindowPosition>
MainWindow::usableStoredPosition(const std::optional<WindowPosition>& stored) {
    if (!stored || stored->cx < MinimumStoredWidth || stored->cy < MinimumStoredHeight)
        return std::nullopt;
    return stored;
}

void MainWindow::afterCreate() {
    if (!chart_) {
        chart_ = new ChartWindow(this, statusLine_, ProcessState::instance().texts,
                                 ProcessState::instance().settings, client_);
        // Between the toolbar strip and the status line, filling the rest.
        client_->setMiddle(chart_);
        chart_->show();
        applyLanguageTexts();
    }
    postRecomputeDisplayed();
    if (personCount() == 0)
        postRecompute(0);
    UpdateTitle();
}

ChartWindow* MainWindow::chart() const {
    return chart_;
}

StatusLine* MainWindow::statusLine() const {
    return statusLine_;
}

LegendWindow* MainWindow::legend() const {
    return legend_.get();
}

InterpretationWindow* MainWindow::interpretation(int slot) const {
    if (slot < 1 || slot > ChartSlots)
        return nullptr;
    return interpretations_[slot].get();
}

PersonList& MainWindow::persons() {
    return persons_;
}

int MainWindow::personCount() const {
    return chart_ ? chart_->personCount() : 0;
}

ColorIndex MainWindow::modeBackgroundColor() {
    return ProcessState::instance().displayOptions.backgroundColor();
}

QString MainWindow::composeTitle(const QStringList& names) {
    QString title = QString::fromLatin1(Version::name);
    if (names.isEmpty())
        return title;
    title += QStringLiteral(" - ");
    for (const QString& name : names) {
        // A name that would bring the title to 255 is left out; a later,
        // shorter one may still fit.
        if (title.length() + name.length() + 2 < MaximumTitleLength)
            title += name + QStringLiteral(", ");
    }
    title.chop(2);
    return title;
}

void MainWindow::UpdateTitle() {
    QStringList names;
    for (int k = 1; k <= personCount(); ++k)
        names.append(chart_->slot(k).name);
    setTitle(composeTitle(names));
}

void MainWindow::ClearStatusLine() {
    statusLine_->setStatusText(CLR_BLACK, QString(), StatusLine::FieldId);
}

void MainWindow::redrawChart() {
    if (chart_)
        chart_->invalidateAll();
}

void MainWindow::applyLanguageTexts() {
    const TextSource& catalogue = ProcessState::instance().texts;
    if (toolbar_)
        ButtonTexts::apply(*toolbar_, toolbarButtons_, catalogue);
    if (chart_) {
        chart_->setAccessibleName(catalogue.loadText(TextId::ChartName, TextBuffer::Line));
        chart_->setAccessibleDescription(
            catalogue.loadText(TextId::ChartDescription, TextBuffer::Line));
    }
}

void MainWindow::storeChartSettings() {
    if (chart_)
        chart_->storeSettings();
}

void MainWindow::destroyChart() {
    delete chart_;
    chart_ = nullptr;
}

void MainWindow::postRecompute(int index) {
    if (chart_)
        chart_->post(UM_RECOMPUTE, index);
}

void MainWindow::postRecomputeDisplayed() {
    for (int k = 1; k <= personCount(); ++k)
        postRecompute(k);
}

void MainWindow::createLegend() {
    ProcessState& state = ProcessState::instance();
    auto legend =
        std::make_unique<LegendWindow>(this, state.texts, state.settings, state.displayOptions);
    const auto [x, y] = LegendWindow::defaultPosition(position());
    legend->moveTo(x, y);
    legend->setBackgroundColor(modeBackgroundColor());
    legend_ = std::move(legend);
    // Its own set-up may take the stored position instead.
    legend_->setUp();
    legend_->show();
}

void MainWindow::placedByWindowManager() {
    if (legend_ && legend_->atDefaultPlace()) {
        const auto [x, y] = LegendWindow::defaultPosition(position());
        legend_->moveTo(x, y);
    }
    if (criticalDays_ && criticalDays_->atDefaultPlace()) {
        const WindowPosition place = CriticalDaysWindow::defaultPosition(position());
        criticalDays_->moveTo(place.x, place.y);
    }
}

void MainWindow::destroyLegend() {
    CriticalSection section;
    legend_.reset();
}

bool MainWindow::legendShown() const {
    return legend_ && legend_->isVisible();
}

void MainWindow::recreateLegend() {
    if (!legendShown())
        return;
    legend_->closeLegend();
    destroyLegend();
    createLegend();
}

void MainWindow::createInterpretation(int slot) {
    ProcessState& state = ProcessState::instance();
    interpretations_[slot] = std::make_unique<InterpretationWindow>(
        slot, this, state.texts, state.settings, state.displayOptions);
    interpretations_[slot]->setUp();
}

void MainWindow::stackLegend() {
    if (!legend_ || !legend_->isVisible())
        return;
    ++legendStackings_;
    // Directly above the frame: only while the frame is in front, so the
    // legend never climbs over other programs' windows.
    if (isActiveWindow())
        legend_->raise();
}

bool MainWindow::hintThreadRunning() const {
    return hintThread_ && hintThread_->isRunning();
}

void MainWindow::hintPass() {
    if (!hints_ || !toolbar_)
        return;
    // The pointer in the client's coordinates would do as well; the
    // desktop keeps the frame test as the hints define it.
    hints_->pass(Pointer::desktopPosition(), position(), toolbar_->desktopOrigin());
}

void MainWindow::writeSettings(Closing closing) {
    ProcessState& state = ProcessState::instance();
    SettingsProfile& settings = state.settings;
    if (const auto place = positionToStore())
        settings.writePosition(ProfileKey::MainPos, *place);

    const bool legendOpen = legendShown();
    if (legendOpen && closing == Closing::Yes)
        legend_->closeLegend();
    else if (legendOpen)
        legend_->storePosition();
    if (legend_ && closing == Closing::Yes)
        destroyLegend();
    settings.writeSwitch(ProfileKey::LegendVisible, legendOpen);

    for (int k = 1; k <= ChartSlots; ++k) {
        const bool open = interpretations_[k] != nullptr;
        // It saves its own settings and comes back through
        // UM_INTERPRETATION_CLOSED, which empties the slot.
        if (open && closing == Closing::Yes)
            interpretations_[k]->send(WM_CLOSE);
        else if (open)
            interpretations_[k]->storeSettings();
        settings.writeSwitch(ProfileKey::forSlot(ProfileKey::InterpretationVisible, k), open);
    }

    settings.writeNumber(ProfileKey::Language, state.languageIndex());
    settings.writeDisplayOptions(state.displayOptions);

    // The critical days' window came later than the others: after them.
    const bool criticalOpen = criticalDaysShown();
    if (criticalOpen && closing == Closing::Yes)
        criticalDays_->closeWindow();
    else if (criticalOpen)
        criticalDays_->storePosition();
    if (closing == Closing::Yes)
        criticalDays_.reset();
    settings.writeSwitch(ProfileKey::CriticalVisible, criticalOpen);
    // The export's choices came later still.
    exportChoices_.write(settings);
}

void MainWindow::storeSettings() {
    if (closed_)
        return;
    writeSettings(Closing::No);
    storeChartSettings();
}

MessageResult MainWindow::onClose(const Message&) {
    if (closed_)
        return 0;
    closed_ = true;

    // Nothing is destroyed while the hint thread might still look at it.
    if (hintThread_)
        hintThread_->stop();

    // From here on the profile gets what the close writes, then the chart's
    // settings at shutdown, and nothing in between.
    ProcessState::instance().profileStore.setBeforeSave(nullptr);
    FrameWindow::setPlacementObserver(nullptr);
    writeSettings(Closing::Yes);

    hide();
    // Ends the message loop; the application then stores the chart.
    QCoreApplication::exit(0);
    return 0;
}
