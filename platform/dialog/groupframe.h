// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// The frame of a group of dialog controls with its caption. The caption
// sits inside the template's rectangle at its top, the frame runs through
// the caption's middle and a little inside the other edges, so that
// neither touches a control beside the group or a group next to it.
class GroupFrame : public QWidget {
public:
    GroupFrame(const QString& title, QWidget* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);

    // In the widget's coordinates: where the caption's letters go, and the
    // rectangle the frame's lines run along.
    QRect captionRect() const;
    QRect frameRect() const;

    // How far the frame and the caption keep from the rectangle's edges.
    static constexpr int Inset = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};
