// SPDX-License-Identifier: GPL-3.0-or-later
// A language module: whatever the file holds, it loads or is refused, and
// every dialog and menu of a module that loads can be built offscreen.
#include "platform/dialog/templatedialog.h"
#include "platform/files/languagemodule.h"
#include "platform/window/popupmenu.h"
#include "scratchfile.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_languagemodule";
    static char* argv[] = {name, nullptr};
    // Lives to the end of the process; taking it down at exit gains nothing.
    new QApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file(QStringLiteral("ENGLISH.DLL"));
    file.write(data, size);
    const std::unique_ptr<LanguageModule> module = LanguageModule::load(file.path());
    if (!module)
        return 0;
    for (const auto& [id, dialogTemplate] : module->dialogs()) {
        TemplateDialog dialog(dialogTemplate);
        for (const ControlTemplate& control : dialogTemplate.controls)
            dialog.itemText(control.id, 255);
    }
    for (const auto& [id, menuTemplate] : module->menus())
        PopupMenu menu(menuTemplate);
    return 0;
}
