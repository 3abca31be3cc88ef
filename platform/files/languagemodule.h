// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// One control of a dialog template; positions and sizes in dialog units,
// origin at the lower left of the dialog.
struct ControlTemplate {
    int id = 0;
    QString controlClass; // static, groupbox, combobox, entryfield, pushbutton,
                          // checkbox, listbox, scrollbar, valueset
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    QString text;
    QStringList styles;
    int rows = 0;    // value sets only
    int columns = 0; // value sets only

    bool hasStyle(const QString& style) const { return styles.contains(style); }
};

struct DialogTemplate {
    int id = 0;
    QString title;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    QStringList styles;
    std::vector<ControlTemplate> controls;

    // The first control with that id.
    const ControlTemplate* control(int controlId) const;
};

struct MenuItemTemplate {
    int id = 0;
    QString text;
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

// A language module: the string table, dialog templates and popup menus of
// one user-interface language, read from a JSON file. A file that is not a
// module of exactly this shape does not load at all.
class LanguageModule {
public:
    static const QStringList& controlClasses();

    // Nothing when the file is missing, unreadable or not a valid module.
    static std::unique_ptr<LanguageModule> load(const QString& path);
    static std::unique_ptr<LanguageModule> fromJson(const QByteArray& json);

    QString languageName() const { return languageName_; }
    std::optional<QString> text(int id) const;
    const DialogTemplate* dialog(int id) const;
    const MenuTemplate* menu(int id) const;

    const std::map<int, QString>& strings() const { return strings_; }
    const std::map<int, DialogTemplate>& dialogs() const { return dialogs_; }
    const std::map<int, MenuTemplate>& menus() const { return menus_; }

private:
    QString languageName_;
    std::map<int, QString> strings_;
    std::map<int, DialogTemplate> dialogs_;
    std::map<int, MenuTemplate> menus_;
};
