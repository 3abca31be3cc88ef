// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/profilestore.h"

#include "platform/files/atomicfile.h"
#include "platform/files/regularfile.h"
#include "platform/system/characters.h"
#include "platform/system/errorline.h"

#include <QTimer>
#include <limits>

// Keeps one settings file in memory and writes it back some time after it changes. open() parses
// the file into contents_, which the read and write methods then work on; a write that alters
// something sets changed_ and starts the delay timer. When the timer fires, the collect callback
// may add its last values before save() replaces the file. A file that could not be read sets
// refused_, and from then on changes stay in memory only.
ProfileStore::ProfileStore() = default;

ProfileStore::~ProfileStore() = default;

// A missing file is a valid, empty start. Changes still unsaved from an earlier file are dropped
// here, so close() has to come first.
bool ProfileStore::open(const QString& path) {
    path_ = path;
    open_ = true;
    refused_ = false;
    changed_ = false;
    failureReported_ = false;
    retry_.stop();
    contents_ = IniFile();
    const RegularFile::Contents file = RegularFile::read(path, MaximumFileSize);
    switch (file.status) {
    case RegularFile::Status::Missing:
        return true;
    case RegularFile::Status::Read:
        contents_ = IniFile::parse(file.bytes);
        return true;
    default:
        refused_ = true;
        ErrorLine::write(stderr,
                         QStringLiteral("%1: %2; the settings there are neither read nor saved")
                             .arg(path, file.reason));
        return false;
    }
}

// The timers stop first, so no delayed save follows the last one. The collect callback is not run
// here: what it would add must already have been written.
void ProfileStore::close() {
    if (timer_)
        timer_->stop();
    retry_.stop();
    if (open_)
        save();
    open_ = false;
    changed_ = false;
    contents_ = IniFile();
}

// True also means that there was nothing to do, or that the file was refused at opening. After a
// failure changed_ stays set, so the next call tries again.
bool ProfileStore::save() {
    if (!open_ || refused_ || !changed_)
        return true;
    ++fileWrites_;
    const AtomicFile::Result written = AtomicFile::write(path_, contents_.serialize());
    if (!written.ok) {
        // One message covers a whole run of failures; a successful save arms it again.
        if (!failureReported_)
            ErrorLine::write(stderr, QStringLiteral("the settings could not be saved to %1: %2")
                                         .arg(path_, written.reason));
        failureReported_ = true;
        return false;
    }
    failureReported_ = false;
    changed_ = false;
    return true;
}

// A negative delay turns delayed saving off and drops a save that is pending; save() and close()
// still work.
void ProfileStore::setSaveDelay(int milliseconds) {
    saveDelay_ = milliseconds;
    if (saveDelay_ < 0) {
        timer_.reset();
        retry_.stop();
        return;
    }
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        // A coarse timer may come 5 % late, past the deadline.
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { delayedSave(); });
    }
    timer_->setInterval(saveDelay_);
}

void ProfileStore::setBeforeSave(std::function<void()> collect) {
    collect_ = std::move(collect);
}

// A running timer is not restarted, so the delay counts from the first change: with 500 ms,
// changes at 0 and 300 are both saved at 500.
void ProfileStore::scheduleSave() {
    // A try after a failure is to come: it saves this change too.
    if (timer_ && open_ && !collecting_ && !timer_->isActive() && !retry_.pending())
        timer_->start();
}

bool ProfileStore::saveScheduled() const {
    return (timer_ && timer_->isActive()) || retry_.pending();
}

void ProfileStore::delayedSave() {
    retry_.saved(collectAndSave());
}

bool ProfileStore::collectAndSave() {
    if (collect_) {
        // Writes made by the callback also reach changed(). The flag keeps them from starting the
        // timer, since save() follows at once.
        collecting_ = true;
        collect_();
        collecting_ = false;
    }
    return save();
}

void ProfileStore::changed() {
    changed_ = true;
    scheduleSave();
}

// Reads a number the lenient way: " -12px" gives -12, and text without leading digits gives 0.
int ProfileStore::leadingInteger(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + (t[i].unicode() - u'0');
        // Clamping after each digit keeps the next multiplication by ten far from overflow,
        // however many digits follow.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

// The default stands in only for a missing entry; a block reads as 0, as does text that is no
// number.
int ProfileStore::readNumber(const QString& application, const QString& key,
                             int defaultValue) const {
    const auto value = contents_.value(application, key);
    if (!value)
        return defaultValue;
    if (value->isBlock)
        return 0;
    return leadingInteger(value->text);
}

QString ProfileStore::readText(const QString& application, const QString& key,
                               const QString& defaultValue, int bufferSize) const {
    const auto value = contents_.value(application, key);
    QString text = value && !value->isBlock ? value->text : defaultValue;
    return Characters::cut(text, bufferSize - 1);
}

// The size must match exactly, so a caller never gets a shorter or longer block than it asked for.
std::optional<QByteArray> ProfileStore::readBlock(const QString& application, const QString& key,
                                                  int size) const {
    const auto value = contents_.value(application, key);
    if (!value || !value->isBlock || value->block.size() != size)
        return std::nullopt;
    return value->block;
}

// True means the value is held in memory, not that it is on disk. Writing an equal value schedules
// no save.
bool ProfileStore::writeText(const QString& application, const QString& key, const QString& text) {
    if (!open_)
        return false;
    if (contents_.setText(application, key, text))
        changed();
    return true;
}

bool ProfileStore::writeNumber(const QString& application, const QString& key, int value) {
    return writeText(application, key, QString::number(value));
}

bool ProfileStore::writeBlock(const QString& application, const QString& key,
                              const QByteArray& block) {
    if (!open_)
        return false;
    if (contents_.setBlock(application, key, block))
        changed();
    return true;
}
