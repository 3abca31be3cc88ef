// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/savefiledialog.h"

#include "platform/dialog/immediatemnemonics.h"

#include <QFileDialog>

SaveFileDialog::Answer SaveFileDialog::ask(QWidget* owner, const Request& request) {
    // An installed answerer takes the dialog's place and gets the request unchanged.
    if (answerer())
        return answerer()(request);
    ImmediateMnemonics::install();
    QFileDialog dialog(owner, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // value() gives an empty string for an index outside the list, where at() would assert.
    dialog.selectNameFilter(request.filters.value(request.filter));
    dialog.selectFile(request.suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The filter goes back as its index in the request's list, or -1 when the dialog's choice is
    // not in it.
    return {dialog.selectedFiles().constFirst(),
            static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()))};
}

void SaveFileDialog::setAnswerer(Answerer answerer) {
    // The parameter hides the function of the same name, so the class name is needed to reach it.
    SaveFileDialog::answerer() = std::move(answerer);
}

SaveFileDialog::Answerer& SaveFileDialog::answerer() {
    static Answerer answerer;
    return answerer;
}
