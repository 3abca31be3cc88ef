// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/stripclient.h"

#include "platform/window/window.h"

#include <QVBoxLayout>

StripClient::StripClient(Window& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setFocusPolicy(Qt::StrongFocus);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Stands in for the middle until there is one.
    layout_->addStretch(1);
}

void StripClient::setTop(QWidget* strip) {
    if (top_)
        layout_->removeWidget(top_);
    top_ = strip;
    layout_->insertWidget(0, strip);
}

void StripClient::setMiddle(QWidget* client) {
    const int index = top_ ? 1 : 0;
    // The stretch or the old middle's item; a widget stays with its owner.
    delete layout_->takeAt(index);
    middle_ = client;
    layout_->insertWidget(index, client, 1);
}

void StripClient::setBottom(QWidget* strip) {
    if (bottom_)
        layout_->removeWidget(bottom_);
    bottom_ = strip;
    layout_->addWidget(strip);
}

void StripClient::paintEvent(QPaintEvent*) {
    owner_.send(WM_PAINT);
}
