#include "chart/printdialog.h"

#include "platform/printinglibrary.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

PrintDialog::PrintDialog(const DialogTemplate& dialogTemplate, PrintingLibrary& printing,
                         QWidget* owner)
    : TemplateDialog(dialogTemplate, owner), printing_(printing) {}

void PrintDialog::initialize() {
    auto* list = dynamic_cast<QListWidget*>(controlWidget(QueueList));
    printing_.spoolBeginSetup(list);
    if (list)
        list->installEventFilter(this);
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter on an entry opens its settings; it must not go on to press OK.
    if (event->type() == QEvent::KeyPress && watched == controlWidget(QueueList)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            control(QueueList, ListEnter);
            return true;
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

void PrintDialog::control(int id, int notificationCode) {
    // Enter or a double click on any list entry shows its job settings.
    if (notificationCode == ListEnter) {
        printing_.spoolJobProp();
        return;
    }
    TemplateDialog::control(id, notificationCode);
}

void PrintDialog::command(int id) {
    if (id == SettingsButton) {
        printing_.spoolJobProp();
        return;
    }
    if (id == OkId)
        printing_.spoolSetDef();
    TemplateDialog::command(id);
}
