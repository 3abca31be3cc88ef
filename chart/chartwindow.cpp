// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartwindow.h"

#include "chart/chartlayout.h"
#include "chart/chartrenderer.h"
#include "chart/chartvariables.h"
#include "chart/dayvaluestip.h"
#include "core/commands.h"
#include "core/processstate.h"
#include "core/settingsprofile.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "platform/files/userprofile.h"
#include "platform/system/characters.h"
#include "platform/system/criticalsection.h"
#include "platform/system/firstpaintreport.h"
#include "platform/window/popupmenu.h"
#include "platform/window/statusline.h"

#include <algorithm>
#include <cstdint>

namespace {

// Holds the persons, the range of days and their samples, and turns them into drawings, day values
// and menus. A click moves the current day and posts UM_RECOMPUTE; its handler refills samples
// under valueLock, writes the day's values to ChartVariables and sends UM_VALUES_READY to the
// owner, which then gives the lock back. Drawing works from a ChartContent that points at the live
// samples. Setting the first day or a slot leaves the samples as they were, so computing them has
// to follow.
constexpr int HeadingLength = 255;

using Entry = MessageEntry<ChartWindow>;

} // namespace

ChartWindow::ChartWindow(Window* owner, StatusLine* statusLine, const TextSource& texts,
                         SettingsProfile& settings, QWidget* parent)
    : ClientWindow(parent), owner_(owner), statusLine_(statusLine), texts_(texts),
      settings_(settings) {
    // A hand-edited profile may hold any number; the sample table covers
    // at most 90 days and the day width needs at least one.
    setDays(StoredChart::days(settings_));
    currentDay_ = Calendar::dayNumber(Calendar::today());
    // A quarter of the range lies before today: with 31 days, 31 / 4 is 7, so today is the eighth
    // column. days_ must already be clamped here.
    firstDay_ = currentDay_ - days_ / 4;

    const std::vector<PersonSlot> stored = StoredChart::persons(settings_);
    personCount_ = static_cast<int>(stored.size());
    for (int k = 1; k <= personCount_; ++k)
        setSlot(k, stored[static_cast<std::size_t>(k - 1)]);
    setBackgroundColor(ProcessState::instance().displayOptions.backgroundColor());
    // setDays above ran while personCount_ was still 0 and filled nothing. The samples can be
    // computed only now that the first day and the birth day numbers are set.
    for (int k = 1; k <= personCount_; ++k)
        computeSamples(k);
}

// Leaves firstDay_ where it is, so a longer range grows at its end.
void ChartWindow::setDays(int days) {
    days_ = std::clamp(days, MinimumDays, MaximumDays);
    // The samples cover the days shown; more days add theirs.
    computeAllSamples();
}

// Slots beyond the count keep their data, and raising the count computes no samples for the slots
// it brings in.
void ChartWindow::setPersonCount(int count) {
    personCount_ = std::clamp(count, 0, ChartSlots);
}

const PersonSlot& ChartWindow::slot(int k) const {
    return slots_[std::clamp(k, 1, ChartSlots) - 1];
}

DayNumber ChartWindow::birthDayNumber(int k) const {
    return birthDayNumbers_[std::clamp(k, 1, ChartSlots) - 1];
}

// Ignores a slot out of range where slot() clamps, since a clamped write would overwrite another
// person. The birth day number is derived here to keep both arrays in step; the samples are not,
// so computeSamples(k) has to follow.
void ChartWindow::setSlot(int k, const PersonSlot& person) {
    if (k < 1 || k > ChartSlots)
        return;
    slots_[k - 1] = person;
    birthDayNumbers_[k - 1] = Calendar::dayNumber(person.birth);
}

// Overwrites the target and leaves the source's person and personCount_ as they are. Closing a gap
// at slot 3 therefore runs upwards, 4 to 3 and then 5 to 4; the other order would overwrite a
// person not yet moved.
void ChartWindow::moveSlot(int from, int to) {
    if (from < 1 || from > ChartSlots || to < 1 || to > ChartSlots || from == to)
        return;
    slots_[to - 1] = slots_[from - 1];
    birthDayNumbers_[to - 1] = birthDayNumbers_[from - 1];
    samples_.moveSlot(from, to);
}

void ChartWindow::computeSamples(int k) {
    if (k >= 1 && k <= ChartSlots)
        samples_.refill(k, firstDay_, birthDayNumbers_[k - 1], days_);
}

void ChartWindow::computeAllSamples() {
    for (int k = 1; k <= personCount_; ++k)
        computeSamples(k);
}

void ChartWindow::storeSettings() {
    SettingsProfile& settings = settings_;
    settings.writeText(ProfileKey::NumDays, QString::number(days_));
    // Runs over the unused slots too, because a slot left unwritten would keep a removed person in
    // the profile.
    for (int k = 1; k <= ChartSlots; ++k) {
        const bool used = k <= personCount_;
        const PersonSlot& person = slots_[k - 1];
        const auto number = [used](int value) { return used ? QString::number(value) : QString(); };
        settings.writeText(ProfileKey::forSlot(ProfileKey::LDay, k), number(person.birth.day));
        settings.writeText(ProfileKey::forSlot(ProfileKey::LMonth, k), number(person.birth.month));
        settings.writeText(ProfileKey::forSlot(ProfileKey::LYear, k), number(person.birth.year));
        settings.writeText(ProfileKey::forSlot(ProfileKey::Name, k),
                           used ? person.name : QString());
    }
}

ChartContent ChartWindow::content() const {
    ChartContent content;
    content.days = days_;
    content.firstDay = firstDay_;
    content.currentDay = currentDay_;
    content.personCount = personCount_;
    for (int k = 0; k < ChartSlots; ++k) {
        content.names[k] = slots_[k].name;
        content.hasBirthYear[k] = slots_[k].birth.year > 0;
    }
    // A pointer to the live table, not a copy: the content must not outlive this window, and a
    // later refill shows through it.
    content.samples = &samples_;
    content.options = ProcessState::instance().displayOptions;
    return content;
}

void ChartWindow::drawChart(PresentationSpace& space) {
    // The renderer keeps only a reference to the content, so this local has to live until the
    // drawing is done.
    const ChartContent shown = content();
    ChartRenderer(shown, texts_).drawScreen(space, shown.options.cycleLook());
}

void ChartWindow::drawPage(PresentationSpace& space, const CycleLook& look) {
    const ChartContent shown = content();
    ChartRenderer(shown, texts_).drawPage(space, look);
}

void ChartWindow::draw(PresentationSpace& space) {
    drawChart(space);
    FirstPaintReport::painted();
}

bool ChartWindow::keepsPageColors() const {
    return ProcessState::instance().displayOptions.cycleLook().keepsPageColors();
}

ChartLayout ChartWindow::layout() const {
    return ChartLayout::forScreen(width(), height(), days_, personCount_);
}

MessageResult ChartWindow::dispatch(const Message& message) {
    static const Entry table[] = {
        {WM_BUTTON1DOWN, &ChartWindow::selectDay},
        {WM_BUTTON2CLICK, &ChartWindow::personMenu},
        {WM_MOUSEMOVE, &ChartWindow::showPersonName},
        {UM_RECOMPUTE, &ChartWindow::recompute},
    };
    MessageResult result = 0;
    // The return value tells whether an entry matched; result cannot, since the handlers here
    // return 0 themselves.
    if (dispatchThroughTable(this, table, message, result))
        return result;
    return ClientWindow::dispatch(message);
}

void ChartWindow::invalidateDayColumn(DayNumber day) {
    const ChartLayout layout = this->layout();
    const int dayWidth = layout.dayWidth;
    // Widened to 64 bits because the current day can lie far off the chart, where the product with
    // the day width could overflow an int. The lambda then limits it to 16777216 either way before
    // narrowing.
    const std::int64_t column = std::int64_t{day} - firstDay_;
    const auto x = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 24), 1 << 24));
    };
    // Reaches one pixel past the start of the next column: at 20 pixels a day, column 7 gives 140
    // to 161.
    invalidateRect(
        Rect{x(column * dayWidth), layout.columnBottom, x((column + 1) * dayWidth + 1), height()});
}

MessageResult ChartWindow::selectDay(const Message& message) {
    defaultHandling(message);
    // The cast to signed 16 bits keeps positions left of the window negative: 0xFFFB becomes -5.
    const auto x = static_cast<std::int16_t>(message.param1);
    // The old column has to be invalidated while currentDay_ still names it, or its mark would
    // stay on the screen.
    invalidateDayColumn(currentDay_);
    currentDay_ = firstDay_ + layout().columnAt(x);
    invalidateDayColumn(currentDay_);
    // A name may move to the other corner of its band, away from the new column.
    if (ProcessState::instance().displayOptions.showNames)
        invalidateAll();
    // Posted, so the recompute runs after this click has been handled. One message covers all the
    // persons.
    if (personCount_ > 0)
        post(UM_RECOMPUTE, RecomputeEachPerson);
    return 0;
}

MessageResult ChartWindow::personMenu(const Message& message) {
    defaultHandling(message);
    const auto x = static_cast<std::int16_t>(message.param1);
    const auto y = static_cast<std::int16_t>(message.param2);
    ChartVariables& variables = ChartVariables::shared();
    const ChartLayout layout = this->layout();
    if (!layout.isInsideBands(y)) {
        variables.selectedPerson = 0;
        return 0;
    }
    const int k = layout.bandAt(y);
    // Set before the menu opens, so that the choice is in place when the menu's WM_COMMAND reaches
    // the owner.
    variables.selectedPerson = k;
    const MenuTemplate* menuTemplate = texts_.menuTemplate(MENU_PERSON);
    if (!menuTemplate)
        return 0;
    PopupMenu menu(*menuTemplate);
    // The name becomes the entry at position 0 with a separator below it, ahead of the template's
    // own entries; a person without a name gets the plain template.
    if (k >= 1 && k <= ChartSlots && !slots_[k - 1].name.isEmpty()) {
        menu.insertStaticText(0, slots_[k - 1].name);
        menu.insertSeparator(1);
    }
    // The owner disables what it cannot carry out now.
    menu.popup(*this, x, y, owner_);
    return 0;
}

Point ChartWindow::keyboardMenuPoint() const {
    const int named = ChartVariables::shared().statusLinePerson;
    // The status line may name nobody (0), follow a hint (-1) or hold a slot no longer in use;
    // each of these falls back to band 1.
    const int k = named >= 1 && named <= personCount_ ? named : 1;
    const ChartLayout layout = this->layout();
    // A current day off the range puts the menu at the nearer edge.
    const std::int64_t column =
        std::clamp<std::int64_t>(std::int64_t{currentDay_} - firstDay_, 0, days_ - 1);
    // With column 7 and 20 pixels a day, x is 7 * 20 + 10 = 150. The inner max keeps the upper
    // bound from going below 0 in a window of no width, as std::clamp needs its bounds in order.
    const int x = std::clamp(static_cast<int>(column * layout.dayWidth + layout.dayWidth / 2), 0,
                             std::max(0, width() - 1));
    // Without persons the menu opens over the bands' area all the same.
    const int y =
        personCount_ > 0 ? layout.zeroLineY(personCount_ - k) : (layout.bandBottom + height()) / 2;
    return Point{x, y};
}

void ChartWindow::openPersonMenuFromKeyboard() {
    const Point at = keyboardMenuPoint();
    // Sent, so personMenu has run by the time this returns; it finds the band again from y.
    send(WM_BUTTON2CLICK, at.x, at.y);
}

MessageResult ChartWindow::showPersonName(const Message& message) {
    defaultHandling(message);
    const auto y = static_cast<std::int16_t>(message.param2);
    int k = 0;
    QString text;
    const ChartLayout layout = this->layout();
    if (layout.isInsideBands(y)) {
        k = layout.bandAt(y);
        if (k > 0)
            text = slots_[k - 1].name;
    }
    ChartVariables& variables = ChartVariables::shared();
    // Moves within one band stop here, so the status line is not rewritten for each of them. After
    // a hint the stored value is -1, which matches no slot, and the next move over a band brings
    // the name back.
    if (k == variables.statusLinePerson)
        return 0;
    variables.statusLinePerson = k;
    {
        CriticalSection section;
        variables.hintId = 0;
    }
    if (statusLine_) {
        // The empty text first, so that the name is redrawn even when the
        // field already holds it in another colour.
        statusLine_->setStatusText(CLR_BLACK, QString(), StatusLine::FieldId);
        statusLine_->setStatusText(CLR_BLACK, text, StatusLine::FieldId);
    }
    return 0;
}

// The low 16 bits of param1 hold a slot number or one of two special values. RecomputeEachPerson
// makes a separate hand-over for each person, while RecomputeAllPersons refills all samples and
// makes a single one.
MessageResult ChartWindow::recompute(const Message& message) {
    const int index = static_cast<int>(message.param1 & 0xffff);
    // The end is exclusive: with first day 100 and 31 days, day 130 is shown and 131 is not. The
    // text left empty below is how recomputeOne learns that the day is off the chart.
    const bool dayShown = firstDay_ <= currentDay_ && currentDay_ < firstDay_ + days_;
    // The date's format is read once for all the persons.
    const QString day = dayShown ? dayText(currentDay_) : QString();
    if (index == RecomputeEachPerson) {
        for (int k = 1; k <= personCount_; ++k)
            recomputeOne(k, day);
    } else {
        recomputeOne(index, day);
    }
    accessibleItemsChanged();
    return 0;
}

void ChartWindow::recomputeOne(int index, const QString& day) {
    // With a day to show, this lock outlasts the method: handOverCurrentDay passes it on to the
    // owner. An early return added below would have to release it.
    ProcessState::instance().valueLock.request(Mutex::WaitForever);
    ChartVariables& variables = ChartVariables::shared();
    if (index >= 1 && index <= ChartSlots) {
        computeSamples(index);
        variables.handOverPerson = index;
    } else if (index == RecomputeAllPersons) {
        // handOverPerson stays as it was, so the person handed over last is handed over again with
        // values from the new samples.
        computeAllSamples();
    } else if (index == 0 && personCount_ == 0) {
        // With no persons left, this keeps a removed person's name and values out of the
        // hand-over.
        variables.handOverPerson = 0;
    }
    if (!day.isEmpty())
        handOverCurrentDay(index, day);
    else
        ProcessState::instance().valueLock.release();
}

QString ChartWindow::dayText(DayNumber day) const {
    const QString separator =
        UserProfile::readText(UserProfileKey::DateSeparator, QStringLiteral("/"), 2);
    const int order = UserProfile::readNumber(UserProfileKey::DateOrder, 0);
    // The weekday names need consecutive text ids in the order of Calendar::weekday, as the number
    // is added to the first id.
    const QString weekdayName =
        texts_.loadText(TextId::FirstWeekdayName + Calendar::weekday(day), TextBuffer::Line);
    return weekdayName + u' ' +
           QString::fromStdString(
               Calendar::dateText(Calendar::date(day), order, separator.toStdString()));
}

ClientWindow::ToolTip ChartWindow::toolTipAt(const Point& point) const {
    const ChartLayout layout = this->layout();
    if (!layout.isInsideBands(point.y) || personCount_ == 0)
        return {};
    const int k = layout.bandAt(point.y);
    const int column = layout.columnAt(point.x);
    // The window can be wider than its days, and the samples are computed only for columns 0 to
    // days_ - 1.
    if (column < 0 || column >= days_)
        return {};
    const DayNumber day = firstDay_ + column;
    const PersonSlot& person = slots_[k - 1];
    std::array<int, 4> values{};
    // A person without a year of birth has no curves and no values.
    if (person.birth.year > 0)
        for (CycleKind kind : allCycleKinds)
            values[cycleIndex(kind)] = samples_.dayValuePercent(kind, k, firstDay_, day);
    ToolTip tip;
    tip.text = DayValuesTip::compose(person.name, dayText(day), values, texts_);
    // The tip stays while the pointer stays on this person's day.
    const int bandTop = k == 1 ? height() : layout.ruleY(personCount_ - k + 1);
    // Band indices run against the slot numbers: with 3 persons, slot 1 has index 2 and slot 3 has
    // index 0. Slot 3 lies between ruleY(0) and ruleY(1), while slot 1 extends to height() instead
    // of to a rule.
    tip.area = Rect{column * layout.dayWidth, layout.ruleY(personCount_ - k),
                    (column + 1) * layout.dayWidth, bandTop + 1};
    return tip;
}

std::vector<ClientWindow::AccessibleItem> ChartWindow::accessibleItems() const {
    const ChartLayout layout = this->layout();
    const bool shown = firstDay_ <= currentDay_ && currentDay_ < firstDay_ + days_;
    std::vector<AccessibleItem> items;
    for (int k = 1; k <= personCount_; ++k) {
        const PersonSlot& person = slots_[k - 1];
        AccessibleItem item;
        item.name = person.name;
        if (shown) {
            std::array<int, 4> values{};
            if (person.birth.year > 0)
                for (CycleKind kind : allCycleKinds)
                    values[cycleIndex(kind)] =
                        samples_.dayValuePercent(kind, k, firstDay_, currentDay_);
            // The name is left out because item.name already carries it, and the line breaks
            // become commas to give one running line.
            item.description =
                DayValuesTip::compose(QString(), dayText(currentDay_), values, texts_)
                    .replace(u'\n', QStringLiteral(", "));
        } else {
            item.description = dayText(currentDay_);
        }
        const int bandTop = k == 1 ? height() : layout.ruleY(personCount_ - k + 1);
        item.area = Rect{0, layout.ruleY(personCount_ - k), width(), bandTop};
        items.push_back(item);
    }
    return items;
}

// Must be entered with valueLock held, and gives it up on both paths at the end.
void ChartWindow::handOverCurrentDay(int index, const QString& day) {
    ProcessState& state = ProcessState::instance();
    ChartVariables& variables = ChartVariables::shared();

    // The person comes from handOverPerson and not from index, which may be RecomputeAllPersons
    // and then names no slot.
    const int person = variables.handOverPerson;
    const bool hasPerson = person >= 1 && person <= ChartSlots;
    const QString name = hasPerson ? slots_[person - 1].name : QString();
    DayValuesHandOver& handOver = variables.handOver;
    handOver.heading =
        Characters::cut(name + QStringLiteral(", ") + day + QStringLiteral("\r\r"), HeadingLength);
    for (CycleKind kind : allCycleKinds) {
        handOver.values[cycleIndex(kind)] =
            hasPerson && slots_[person - 1].birth.year > 0
                ? samples_.dayValuePercent(kind, person, firstDay_, currentDay_)
                : 0;
    }
    // Passed on unchanged, so the receiver can tell a recompute of all persons from that of a
    // single one.
    handOver.personIndex = index;
    // From this call on the lock is the owner's to release, so nothing after it may touch
    // handOver.
    if (owner_)
        owner_->send(UM_VALUES_READY);
    else
        state.valueLock.release(); // nobody to take the values and give the lock back
}
