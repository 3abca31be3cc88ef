// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

struct Installed {
    std::unique_ptr<QTranslator> translator;
    QString language;
    QString directory;
};

// Made on first use and kept until the program exits, since Qt uses the translator for as long as
// it is installed.
Installed& installed() {
    static Installed state;
    return state;
}

} // namespace

// The old translator goes first, so a failed load leaves no translation and an empty
// installedLanguage(), not the previous language.
bool QtTranslations::install(const QString& localeName) {
    Installed& state = installed();
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator.get());
        state.translator.reset();
        state.language.clear();
    }
    if (localeName.isEmpty() || localeName == QLatin1String("en"))
        return false;
    const QString directory = state.directory.isEmpty()
                                  ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                  : state.directory;
    // For "de" the name is qtbase_de. QTranslator::load also tries shorter names, so "de_AT" can
    // be served by qtbase_de; the language recorded is still the one asked for.
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the widgets' and dialogs' texts.
    if (!translator->load(QStringLiteral("qtbase_") + localeName, directory))
        return false;
    // Qt does not take ownership of the translator, so the state must keep it.
    QCoreApplication::installTranslator(translator.get());
    state.translator = std::move(translator);
    state.language = localeName;
    return true;
}

QString QtTranslations::installedLanguage() {
    return installed().language;
}

// Takes effect at the next install(); an empty directory means Qt's own.
void QtTranslations::setDirectory(const QString& directory) {
    installed().directory = directory;
}
