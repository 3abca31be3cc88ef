// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/registermessages.h"

#include "core/textids.h"
#include "core/textsource.h"
#include "people/personlist.h"
#include "platform/dialog/messagebox.h"
#include "platform/system/errorline.h"

#include <QDir>

namespace {

void tellStandardError(const QString& text) {
    ErrorLine::write(stderr, text);
}

// Fills %1 with the file and, when a rescue path is given, %2 with that. Where no box can be shown
// it does nothing, so callers write to standard error first.
void show(const TextSource& catalogue, QWidget* owner, int textId, const QString& file,
          const QString& rescue = {}) {
    if (!MessageBox::canAsk())
        return;
    QString text = catalogue.loadText(textId, TextBuffer::MessageText);
    // Both paths go in with one call: a "%2" inside the first path would otherwise be taken for
    // the second place.
    text = rescue.isEmpty() ? text.arg(QDir::toNativeSeparators(file))
                            : text.arg(QDir::toNativeSeparators(file), rescue);
    MessageBox::show(owner, text,
                     catalogue.loadText(TextId::RegisterTitle, TextBuffer::MessageTitle),
                     MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void RegisterMessages::reportLoad(const TextSource& texts, PersonList& persons, QWidget* owner) {
    MutexLocker locker(persons.mutex()); // the reader may still be at work
    const RegisterFile& file = persons.file();
    // The order matters: reportFailureOnce() uses up its one report when asked, so it is asked
    // only once there is a refusal to tell.
    if (!file.refused() || !persons.reportFailureOnce())
        return;
    // Stands for the third refused status, Unreadable; the branches below replace it for the other
    // two.
    int textId = TextId::RegisterUnreadableMessage;
    const char* why = "could not be read";
    if (file.status() == RegularFile::Status::NotRegular) {
        textId = TextId::RegisterNotRegularMessage;
        why = "is not a regular file";
    } else if (file.status() == RegularFile::Status::TooLarge) {
        textId = TextId::RegisterTooLargeMessage;
        why = "is larger than 64 MiB";
    }
    tellStandardError(QStringLiteral("%1 %2; it was not read and is left as it is")
                          .arg(file.path(), QLatin1String(why)));
    show(texts, owner, textId, file.path());
}

void RegisterMessages::reportNotSaved(const TextSource& texts, PersonList& persons,
                                      const SaveResult& result, QWidget* owner) {
    // Shares its single report with reportLoad(): once a refused load was told, the failed saves
    // that follow from it stay silent.
    if (result.ok || !persons.reportFailureOnce())
        return;
    tellStandardError(QStringLiteral("the register of persons could not be saved to %1 (%2)")
                          .arg(persons.file().path(), result.reason));
    show(texts, owner, TextId::RegisterNotSavedMessage, persons.file().path());
}

// Does not ask reportFailureOnce(), so the last save's failure is told even if an earlier one was.
// Standard error gets it in any case; showBox decides only about the box.
void RegisterMessages::reportEnd(const TextSource& texts, const PersonList& persons,
                                 const SaveResult& result, bool showBox) {
    if (result.ok)
        return;
    const QString path = persons.file().path();
    QString text = QStringLiteral("the register of persons could not be saved to %1 (%2)")
                       .arg(path, result.reason);
    // Added after the first text is filled in, so a percent sign in either path is left as it is.
    if (!result.rescuePath.isEmpty())
        text += QStringLiteral("; its records were written to %1").arg(result.rescuePath);
    tellStandardError(text);
    // Nothing was lost when the file already holds every record.
    if (!showBox || (result.rescuePath.isEmpty() && !persons.hasUnsavedChanges()))
        return;
    // Without a rescue file this is reached only with unsaved changes, which are then lost; with
    // one, the box names both paths.
    if (result.rescuePath.isEmpty())
        show(texts, nullptr, TextId::RegisterLostMessage, path);
    else
        show(texts, nullptr, TextId::RegisterRescuedMessage, path, result.rescuePath);
}
