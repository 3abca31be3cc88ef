// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/chartexport.h"

#include <QSize>
#include <vector>

class SettingsProfile;

// The export dialog's last choices, kept in the profile from one run to the next: the layout of
// each format and the size in pixels. A stored value that cannot be used reads as the default.
class ExportChoices {
public:
    // Each format in its own layout, at the window's size.
    ExportChoices();

    static ExportChoices read(const SettingsProfile& settings);
    void write(SettingsProfile& settings) const;

    ChartExport::Layout layout(const ChartExport::Format& format) const;
    void setLayout(const ChartExport::Format& format, ChartExport::Layout layout);
    // Empty for the window's size, whatever it is at the time.
    QSize size() const { return size_; }
    void setSize(QSize size) { size_ = size; }

private:
    std::vector<ChartExport::Layout> layouts_; // in the order of ChartExport::formats()
    QSize size_;
};
