// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interfacelanguage.h"

#include "core/languagetable.h"
#include "core/stringcatalogue.h"
#include "core/textids.h"
#include "platform/print/printinglibrary.h"
#include "platform/system/qttranslations.h"

// Carries the catalogue's language over to Qt's own texts and to the printing library. The index
// of the active module picks the code for Qt, then the printing labels are loaded by id, gathered
// in one PrintingTexts and handed over together. The labels are those of the catalogue at the time
// of the call, so a later switch reaches them only through another call.
void InterfaceLanguage::apply(const StringCatalogue& catalogue) {
    // The language that actually speaks: a module that did not load has
    // been replaced by another, or by the built-in English set.
    QtTranslations::install(LanguageTable::code(catalogue.activeModuleIndex()));

    const auto text = [&catalogue](int id) { return catalogue.loadText(id, TextBuffer::Line); };
    // A field added to PrintingTexts needs its own line below, or it is passed on as a fresh
    // PrintingTexts holds it.
    PrintingTexts texts;
    texts.jobSettingsTitle = text(TextId::JobSettingsTitle);
    texts.paperLabel = text(TextId::JobPaperLabel);
    texts.orientationLabel = text(TextId::JobOrientationLabel);
    texts.portrait = text(TextId::JobPortrait);
    texts.landscape = text(TextId::JobLandscape);
    texts.colourLabel = text(TextId::JobColourLabel);
    texts.colour = text(TextId::JobColour);
    texts.blackAndWhite = text(TextId::JobBlackAndWhite);
    texts.sidesLabel = text(TextId::JobSidesLabel);
    texts.oneSided = text(TextId::JobOneSided);
    texts.duplexAutomatic = text(TextId::JobDuplexAutomatic);
    texts.twoSidedLongEdge = text(TextId::JobTwoSidedLongEdge);
    texts.twoSidedShortEdge = text(TextId::JobTwoSidedShortEdge);
    texts.ok = text(TextId::JobOk);
    texts.cancel = text(TextId::JobCancel);
    texts.pdfFileDialogTitle = text(TextId::PdfFileDialogTitle);
    texts.pdfFileFilter = text(TextId::PdfFileFilter);
    texts.pdfQueueLabel = text(TextId::PdfQueueLabel);
    texts.defaultQueueLabel = text(TextId::DefaultQueueLabel);
    // Static, so it needs no PrintingLibrary object.
    PrintingLibrary::setTexts(texts);
}
