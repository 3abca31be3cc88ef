// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/criticaldayswindow.h"

#include "chart/chartexport.h"
#include "chart/criticaldaycalendar.h"
#include "core/modaldialogscope.h"
#include "core/settingsprofile.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "platform/dialog/listpanel.h"
#include "platform/dialog/messagebox.h"
#include "platform/dialog/savefiledialog.h"
#include "platform/files/atomicfile.h"
#include "platform/files/userprofile.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>

namespace {

// The place beside the main window, right of its right edge.
constexpr int GapToMainWindow = 8;

// "Monday 05/01/1996" in the national format, as the chart names a day.
QString dayText(const TextSource& texts, DayNumber day) {
    // Separator and order are asked for on each call, so a new listing uses the national format as
    // it then stands.
    const QString separator =
        UserProfile::readText(UserProfileKey::DateSeparator, QStringLiteral("/"), 2);
    const int order = UserProfile::readNumber(UserProfileKey::DateOrder, 0);
    // The weekday names must have consecutive text ids, in the order in which Calendar::weekday
    // counts.
    return texts.loadText(TextId::FirstWeekdayName + Calendar::weekday(day), TextBuffer::Line) +
           u' ' +
           QString::fromStdString(
               Calendar::dateText(Calendar::date(day), order, separator.toStdString()));
}

} // namespace

// Prepares the panel but lists nothing; the rows wait for setUp. The callbacks are assigned after
// the first number is set, so that number cannot come back through setSpan and be written to the
// profile. They capture this and are valid only while the window lives.
CriticalDaysWindow::CriticalDaysWindow(FrameWindow* mainWindow, const TextSource& texts,
                                       SettingsProfile& settings, CriticalDaysHost host)
    : FrameWindow(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_TASKLIST,
                  mainWindow),
      mainWindow_(mainWindow), texts_(texts), settings_(settings), host_(std::move(host)),
      panel_(new ListPanel(this)), span_(storedSpan(settings)) {
    panel_->setNumberRange(MinimumSpan, MaximumSpan);
    panel_->setNumber(span_);
    panel_->setBoldColumn(TogetherColumn);
    panel_->numberChanged = [this](int days) { setSpan(days); };
    panel_->rowActivated = [this](int row) { activateRow(row); };
    panel_->buttonPressed = [this] { addToCalendar(); };
    setClient(panel_);
    applyTexts();
}

QString CriticalDaysWindow::text(int id, int buffer) const {
    return texts_.loadText(id, buffer);
}

// A value out of range is replaced, not clamped: a stored 400 reads as the default, whereas
// setSpan(400) gives 366.
int CriticalDaysWindow::storedSpan(const SettingsProfile& settings) {
    const int stored = settings.readNumber(ProfileKey::CriticalSpan, ProfileDefault::CriticalSpan);
    return stored < MinimumSpan || stored > MaximumSpan ? ProfileDefault::CriticalSpan : stored;
}

// The far vertical edges of the two frames line up: a main window at y 100 with height 500 gives y
// 280, and 280 + 320 = 600. Beside a main window lower than 320 the y of both is the same.
WindowPosition CriticalDaysWindow::defaultPosition(const WindowPosition& main) {
    WindowPosition place;
    place.x = main.x + main.cx + GapToMainWindow;
    place.y = main.y + std::max(0, main.cy - DefaultHeight);
    place.cx = DefaultWidth;
    place.cy = DefaultHeight;
    return place;
}

// Tries the stored place, then the default one, and if reachable yields neither, sets only the
// size. A stored place that reachable turns down counts as none, so atDefaultPlace_ becomes true
// for it too.
void CriticalDaysWindow::setUp() {
    const auto stored = reachable(settings_.readPosition(ProfileKey::CriticalPos));
    atDefaultPlace_ = !stored;
    if (stored) {
        restoreStoredPosition(stored->x, stored->y, stored->cx, stored->cy);
    } else {
        WindowPosition place;
        place.cx = DefaultWidth;
        place.cy = DefaultHeight;
        if (mainWindow_)
            place = defaultPosition(mainWindow_->position());
        const auto onScreen = reachable(place);
        if (onScreen)
            setPosition(onScreen->x, onScreen->y, onScreen->cx, onScreen->cy);
        else
            resizeWithinScreen(DefaultWidth, DefaultHeight);
    }
    list();
}

// The panel's number is set only when it differs, for example 366 after a request for 500, so a
// change reported through numberChanged does not go round in circles. An unchanged span is written
// again, but follow then leaves the rows alone.
void CriticalDaysWindow::setSpan(int days) {
    span_ = std::clamp(days, MinimumSpan, MaximumSpan);
    if (panel_->number() != span_)
        panel_->setNumber(span_);
    settings_.writeNumber(ProfileKey::CriticalSpan, span_);
    follow();
}

// Compares names, birth days, first day and span with those of the last listing and returns if
// nothing differs. The order of the persons counts as well. Without a callback the values of the
// last listing stand in.
void CriticalDaysWindow::follow() {
    const std::vector<PersonSlot> persons = host_.persons ? host_.persons() : persons_;
    std::vector<std::pair<QString, DayNumber>> key;
    // This key must be built exactly as list builds listedPersons_; any difference would make
    // every call list again. A birth without a positive year counts as day 0.
    for (const PersonSlot& person : persons)
        key.emplace_back(person.name,
                         person.birth.year > 0 ? Calendar::dayNumber(person.birth) : 0);
    const DayNumber from = host_.currentDay ? host_.currentDay() : listedFrom_;
    if (key == listedPersons_ && from == listedFrom_ && span_ == listedSpan_)
        return;
    list();
}

// Calls list directly, because the language is not among the things follow compares and it would
// keep the old rows.
void CriticalDaysWindow::applyLanguage() {
    applyTexts();
    list();
}

void CriticalDaysWindow::applyTexts() {
    setTitle(text(TextId::CriticalDaysTitle, TextBuffer::ShortName));
    panel_->setListName(text(TextId::CriticalDaysTitle, TextBuffer::ShortName));
    panel_->setLabel(text(TextId::CriticalSpanLabel));
    panel_->setButtonText(text(TextId::AddToCalendar));
    // The headings must keep the order of Column, as must the cells in list.
    panel_->setHeadings({text(TextId::CriticalDateHeading), text(TextId::CriticalNameHeading),
                         text(TextId::CriticalCyclesHeading),
                         text(TextId::CriticalTogetherHeading)});
}

// Takes persons, first day and span anew and derives the comparison key, days_ and the rows from
// them. activateRow and addToCalendar later use persons_ and days_ as left here, so these must be
// replaced together.
void CriticalDaysWindow::list() {
    persons_ = host_.persons ? host_.persons() : std::vector<PersonSlot>{};
    listedFrom_ = host_.currentDay ? host_.currentDay() : listedFrom_;
    listedSpan_ = span_;
    listedPersons_.clear();
    for (const PersonSlot& person : persons_)
        listedPersons_.emplace_back(person.name,
                                    person.birth.year > 0 ? Calendar::dayNumber(person.birth) : 0);

    // Hidden cycles count too: a critical day does not depend on what is drawn.
    days_ = CriticalDayList::find(CriticalDayCalendar::births(persons_), listedFrom_, span_);
    // One row per entry of days_ in the same order, so a row number is also an index into days_.
    // Slots count from 1: slot 1 is persons_[0].
    std::vector<QStringList> rows;
    rows.reserve(days_.size());
    for (const CriticalDay& day : days_)
        rows.push_back({dayText(texts_, day.day),
                        persons_[static_cast<std::size_t>(day.slot - 1)].name,
                        CriticalDayCalendar::cycleList(texts_, day, TextId::FirstCycleName),
                        CriticalDayCalendar::togetherText(texts_, day)});
    panel_->setRows(rows, text(TextId::NoCriticalDays));
    // With no days listed there is nothing to save, so the button is disabled.
    panel_->button()->setEnabled(!days_.empty());
}

// A row number outside the list is ignored, as is any activation when the host has no goToDay.
void CriticalDaysWindow::activateRow(int row) {
    if (row < 0 || row >= static_cast<int>(days_.size()) || !host_.goToDay)
        return;
    host_.goToDay(days_[static_cast<std::size_t>(row)].day);
    // The list starts at the new current day.
    follow();
    // Runs even if follow found nothing to change, so activating a row of the current day also
    // ends at the first row.
    panel_->setCurrentRow(0);
}

// Returns true only after a successful write. Cancelling the dialog gives false silently; a failed
// check or write gives false after a message.
bool CriticalDaysWindow::addToCalendar() {
    // The next file goes where the last one went, under the default name again.
    static QString lastDirectory = QDir::homePath();
    const SaveFileDialog::Request request{
        text(TextId::CalendarDialogTitle),
        QDir(lastDirectory).filePath(QString::fromLatin1(CriticalDayCalendar::DefaultFileName)),
        {text(TextId::CalendarFilter)},
        0};
    SaveFileDialog::Answer answer;
    {
        // The scope covers only the file dialog and ends before the file is written or a message
        // appears.
        const ModalDialogScope modal;
        answer = SaveFileDialog::ask(this, request);
    }
    if (answer.path.isEmpty())
        return false;
    QString path = answer.path;
    // "plan" becomes "plan.ics", while "plan.txt" stays as it is. This comes before the check, so
    // that the path checked is the path written.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    // Remembered before writing, so the next dialog opens here even if this write fails.
    lastDirectory = QFileInfo(path).absolutePath();

    // The result holds the outcome of the check first and of the write second; the calendar is
    // built only if the check succeeds, and one failure branch serves both.
    AtomicFile::Result written = ChartExport::checkTarget(path);
    if (written.ok) {
        // Writes the days as last listed. Their slots refer to persons_, so both must come from
        // the same listing.
        const std::string calendar = CriticalDayCalendar::write(texts_, persons_, days_);
        written = AtomicFile::write(
            path, QByteArrayView(calendar.data(), static_cast<qsizetype>(calendar.size())));
    }
    if (written.ok)
        return true;
    const int message =
        written.notRegular ? TextId::CalendarNotAFileMessage : TextId::CalendarFailedMessage;
    MessageBox::show(this, text(message, TextBuffer::MessageText).arg(QFileInfo(path).fileName()),
                     text(TextId::CriticalDaysTitle, TextBuffer::MessageTitle),
                     MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// If there is no position to store, the profile keeps the former one.
void CriticalDaysWindow::storePosition() {
    if (const auto place = positionToStore())
        settings_.writePosition(ProfileKey::CriticalPos, *place);
}

void CriticalDaysWindow::closeWindow() {
    storePosition();
    hide();
}

// Hides the frame instead of passing the message on: dispatch returns this 0 and FrameWindow does
// not see WM_CLOSE.
MessageResult CriticalDaysWindow::onClose(const Message&) {
    closeWindow();
    return 0;
}

MessageResult CriticalDaysWindow::dispatch(const Message& message) {
    static const MessageEntry<CriticalDaysWindow> table[] = {
        {WM_CLOSE, &CriticalDaysWindow::onClose},
    };
    MessageResult result = 0;
    if (dispatchThroughTable(this, table, message, result))
        return result;
    return FrameWindow::dispatch(message);
}
