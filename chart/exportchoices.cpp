// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/exportchoices.h"

#include "chart/exportdialog.h"
#include "core/settingsprofile.h"

#include <QRegularExpression>

namespace {

// Room enough for "10000x10000" and for a hand-edited value to show itself too long.
constexpr int SizeBuffer = 32;

// One profile entry per format, told apart by the file extension. Reading and writing both build
// the key here, so a layout is found again under the name it was stored with.
QString layoutKey(const ChartExport::Format& format) {
    return ProfileKey::forFormat(ProfileKey::ExportLayout, format.extension);
}

// The index is the distance from the first element, so the reference must be to an element of
// formats() itself. A copied Format would give a meaningless number, and layouts_ is indexed
// without a check.
std::size_t indexOf(const ChartExport::Format& format) {
    return static_cast<std::size_t>(&format - ChartExport::formats().data());
}

// Only the form written, with both sides as the dialog allows them.
QSize storedSize(const QString& text) {
    // Five digits cannot overflow toInt() and still let 10000 through. "99999x1" matches here and
    // is turned away by the range check below.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const auto allowed = [](int side) { return side >= 1 && side <= ExportDialog::MaximumSide; };
    return allowed(size.width()) && allowed(size.height()) ? size : QSize();
}

} // namespace

ExportChoices::ExportChoices() {
    // One entry per format, in the order of formats(), is what makes indexOf() a valid index into
    // layouts_ from construction on.
    for (const ChartExport::Format& format : ChartExport::formats())
        layouts_.push_back(format.layout);
}

ExportChoices ExportChoices::read(const SettingsProfile& settings) {
    ExportChoices choices;
    for (const ChartExport::Format& format : ChartExport::formats()) {
        const QString word = settings.readText(layoutKey(format), QString(), SizeBuffer);
        // A word that layoutNamed() does not know, an empty one included, leaves the format its
        // own layout.
        choices.layouts_[indexOf(format)] = ChartExport::layoutNamed(word).value_or(format.layout);
    }
    choices.size_ = storedSize(settings.readText(ProfileKey::ExportSize, QString(), SizeBuffer));
    return choices;
}

void ExportChoices::write(SettingsProfile& settings) const {
    for (const ChartExport::Format& format : ChartExport::formats())
        settings.writeText(layoutKey(format), ChartExport::layoutName(layouts_[indexOf(format)]));
    // An empty size is written as empty text, which storedSize() reads back as no size, so the
    // window's size survives the round trip. A set one, such as 1920 by 1080, becomes "1920x1080",
    // the form the pattern there expects.
    settings.writeText(ProfileKey::ExportSize,
                       size_.isEmpty()
                           ? QString()
                           : QStringLiteral("%1x%2").arg(size_.width()).arg(size_.height()));
}

ChartExport::Layout ExportChoices::layout(const ChartExport::Format& format) const {
    return layouts_[indexOf(format)];
}

void ExportChoices::setLayout(const ChartExport::Format& format, ChartExport::Layout layout) {
    layouts_[indexOf(format)] = layout;
}
