// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/languagemodule.h"

#include "platform/files/regularfile.h"
#include "platform/system/errorline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// Turns a JSON file into a language module, taking all of it or nothing. load() reads the file and
// hands its bytes to fromJson(), which works down through the reader functions: a dialog reads its
// controls, and a control reads its frame and styles. A reader returns false at the first value
// that does not fit, perhaps with its out parameter partly filled, so its caller gives up the
// whole object. The lookups by id then only search what was loaded and give nothing for an unknown
// id.
constexpr qint64 MaximumModuleSize = 4 * 1024 * 1024;
constexpr int MaximumId = 65535;
constexpr int MaximumCoordinate = 10000;
constexpr int MaximumTextLength = 4096;

// Each reader returns false when the value is not what a module holds.
bool readId(const QString& key, int& id) {
    // Keys of a JSON object are strings, so the id is parsed from decimal digits: "300" gives 300,
    // while "abc", "-1" and "65536" are refused.
    bool ok = false;
    id = key.toInt(&ok);
    return ok && id >= 0 && id <= MaximumId;
}

// An optional member that is missing leaves out as it was, so the caller's default stays. A member
// that is present but null is not missing: it fails the type check even when it is optional.
bool readInt(const QJsonObject& object, const char* name, int low, int high, int& out,
             bool required = true) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined())
        return !required;
    if (!value.isDouble())
        return false;
    // In range and whole as a number first: converting 1e99 or NaN to int
    // would be undefined.
    const double d = value.toDouble();
    // The range test is negated as a whole so that NaN, for which both comparisons are false, is
    // refused. For a range of 0 to 100, 12.0 passes, but 12.5 and 101 do not.
    if (!(d >= low && d <= high) || d != std::floor(d))
        return false;
    out = static_cast<int>(d);
    return true;
}

bool readString(const QJsonObject& object, const char* name, QString& out, bool required = true) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined())
        return !required;
    // size() counts UTF-16 units, so a character outside the basic plane uses up two of the 4096.
    if (!value.isString() || value.toString().size() > MaximumTextLength)
        return false;
    out = value.toString();
    return true;
}

bool readStyles(const QJsonObject& object, QStringList& out) {
    const QJsonValue value = object.value(QLatin1String("styles"));
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return false;
    for (const QJsonValue& style : value.toArray()) {
        if (!style.isString())
            return false;
        out.append(style.toString());
    }
    return true;
}

// All four members are required. A position may go down to -10000, but a size starts at 0.
bool readFrame(const QJsonObject& object, int& x, int& y, int& cx, int& cy) {
    return readInt(object, "x", -MaximumCoordinate, MaximumCoordinate, x) &&
           readInt(object, "y", -MaximumCoordinate, MaximumCoordinate, y) &&
           readInt(object, "cx", 0, MaximumCoordinate, cx) &&
           readInt(object, "cy", 0, MaximumCoordinate, cy);
}

bool readControl(const QJsonValue& value, ControlTemplate& control) {
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    // The chain stops at the first failure, and its order matters: the class must be read before
    // it is looked up in the list. Absent rows and columns keep their 0.
    return readInt(object, "id", 0, MaximumId, control.id) &&
           readString(object, "class", control.controlClass) &&
           LanguageModule::controlClasses().contains(control.controlClass) &&
           readFrame(object, control.x, control.y, control.cx, control.cy) &&
           readString(object, "text", control.text, false) && readStyles(object, control.styles) &&
           readInt(object, "rows", 0, 100, control.rows, false) &&
           readInt(object, "columns", 0, 100, control.columns, false);
}

bool readDialog(const QJsonValue& value, DialogTemplate& dialog) {
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    if (!readString(object, "title", dialog.title, false) ||
        !readFrame(object, dialog.x, dialog.y, dialog.cx, dialog.cy) ||
        !readStyles(object, dialog.styles))
        return false;
    // The array has to be there even for a dialog without controls, where it is empty: a missing
    // member is undefined and so fails the array test.
    const QJsonValue controls = object.value(QLatin1String("controls"));
    if (!controls.isArray())
        return false;
    for (const QJsonValue& c : controls.toArray()) {
        ControlTemplate control;
        if (!readControl(c, control))
            return false;
        dialog.controls.push_back(std::move(control));
    }
    return true;
}

bool readMenu(const QJsonValue& value, MenuTemplate& menu) {
    if (!value.isArray())
        return false;
    for (const QJsonValue& v : value.toArray()) {
        if (!v.isObject())
            return false;
        MenuItemTemplate item;
        if (!readInt(v.toObject(), "id", 0, MaximumId, item.id) ||
            !readString(v.toObject(), "text", item.text))
            return false;
        menu.items.push_back(std::move(item));
    }
    return true;
}

} // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid.
// readControl() compares names with these exactly, case included, and a name added here is
// accepted in modules at once.
const QStringList& LanguageModule::controlClasses() {
    static const QStringList classes{QStringLiteral("static"),      QStringLiteral("groupbox"),
                                     QStringLiteral("combobox"),    QStringLiteral("entryfield"),
                                     QStringLiteral("pushbutton"),  QStringLiteral("checkbox"),
                                     QStringLiteral("radiobutton"), QStringLiteral("listbox"),
                                     QStringLiteral("scrollbar"),   QStringLiteral("valueset")};
    return classes;
}

// Loading does not refuse repeated ids, so the order in the file decides which control is found.
// The pointer leads into the vector and holds only until that changes or the dialog goes.
const ControlTemplate* DialogTemplate::control(int controlId) const {
    for (const ControlTemplate& c : controls)
        if (c.id == controlId)
            return &c;
    return nullptr;
}

std::unique_ptr<LanguageModule> LanguageModule::load(const QString& path) {
    const RegularFile::Contents file = RegularFile::read(path, MaximumModuleSize);
    // Only this outcome is reported. The other failures, a malformed module among them, give a
    // null pointer without a message.
    if (file.status == RegularFile::Status::NotRegular)
        ErrorLine::write(stderr, QStringLiteral("%1: %2; the language module there is not loaded")
                                     .arg(path, file.reason));
    if (file.status != RegularFile::Status::Read)
        return nullptr;
    return fromJson(file.bytes);
}

std::unique_ptr<LanguageModule> LanguageModule::fromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return nullptr;
    const QJsonObject root = document.object();
    // toString() gives an empty string for a member that is missing or not a string, so such a
    // file is turned away here too.
    if (root.value(QLatin1String("format")).toString() != QLatin1String("cyclarin-language-module"))
        return nullptr;

    auto module = std::make_unique<LanguageModule>();
    if (!readString(root, "language", module->languageName_, false))
        return nullptr;

    // The string table is required, though it may be empty; dialogs and menus may be left out
    // altogether.
    const QJsonValue strings = root.value(QLatin1String("strings"));
    if (!strings.isObject())
        return nullptr;
    const QJsonObject table = strings.toObject();
    for (auto it = table.begin(); it != table.end(); ++it) {
        int id;
        if (!readId(it.key(), id) || !it.value().isString() ||
            it.value().toString().size() > MaximumTextLength)
            return nullptr;
        // Keys such as "7" and "07" are the same id; the assignment keeps the one visited last.
        module->strings_[id] = it.value().toString();
    }

    const QJsonValue dialogs = root.value(QLatin1String("dialogs"));
    if (!dialogs.isUndefined()) {
        if (!dialogs.isObject())
            return nullptr;
        const QJsonObject all = dialogs.toObject();
        for (auto it = all.begin(); it != all.end(); ++it) {
            DialogTemplate dialog;
            if (!readId(it.key(), dialog.id) || !readDialog(it.value(), dialog))
                return nullptr;
            // std::move() is only a cast, so the id is read for the map lookup before the
            // assignment moves the dialog's contents.
            module->dialogs_[dialog.id] = std::move(dialog);
        }
    }

    const QJsonValue menus = root.value(QLatin1String("menus"));
    if (!menus.isUndefined()) {
        if (!menus.isObject())
            return nullptr;
        const QJsonObject all = menus.toObject();
        for (auto it = all.begin(); it != all.end(); ++it) {
            MenuTemplate menu;
            if (!readId(it.key(), menu.id) || !readMenu(it.value(), menu))
                return nullptr;
            module->menus_[menu.id] = std::move(menu);
        }
    }
    return module;
}

std::optional<QString> LanguageModule::text(int id) const {
    const auto it = strings_.find(id);
    if (it == strings_.end())
        return std::nullopt;
    return it->second;
}

// The pointer leads into the module's own map, so it must not be used after the module is gone.
const DialogTemplate* LanguageModule::dialog(int id) const {
    const auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : &it->second;
}

const MenuTemplate* LanguageModule::menu(int id) const {
    const auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : &it->second;
}
