// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;
class TextSource;

// The answer to wrong input in a dialog: a message box whose text and
// title come from the string catalogue; the dialog stays open.
class InputMessage {
public:
    static void show(const TextSource& texts, QWidget* owner, int textId, int titleId);
};
