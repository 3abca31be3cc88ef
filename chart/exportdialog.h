// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/chartexport.h"
#include "platform/dialog/templatedialog.h"

#include <QSize>
#include <optional>
#include <vector>

class TextSource;

// How the export draws its file: as on screen or as printed, and at which size in pixels.
// The window's size and a few common sizes are ready to pick, and any other can be typed.
class ExportDialog : public TemplateDialog {
public:
    static constexpr int ScreenButton = 12601;
    static constexpr int PageButton = 12602;
    static constexpr int SizeBox = 12603;

    struct Choice {
        ChartExport::Layout layout = ChartExport::Layout::Screen;
        QSize size;
    };

    // The sizes offered after the window's.
    static const std::vector<QSize>& commonSizes();
    // "1280 × 720", "1280x720" or an item of the list; 1 to the largest side each.
    static std::optional<QSize> parseSize(const QString& text);
    static constexpr int MaximumSide = 10000;

    // pageHasSize is false for a format whose page is its paper (PDF): the size then counts
    // only as on screen.
    ExportDialog(const TextSource& texts, Choice initial, QSize windowSize, bool pageHasSize,
                 QWidget* owner = nullptr);

    // What OK confirmed.
    const Choice& choice() const { return choice_; }

protected:
    void initialize() override;
    void control(int id, int notificationCode) override;
    void command(int id) override;

private:
    QString sizeText(QSize size) const;
    void enableSize();

    const TextSource& texts_;
    Choice choice_;
    QSize windowSize_;
    bool pageHasSize_;
};
