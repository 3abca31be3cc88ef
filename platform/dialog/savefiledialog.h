// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Asks where a file is to be saved. Tests install an answerer that answers
// instead of a modal dialog, and can look at what was asked.
class SaveFileDialog {
public:
    struct Request {
        QString title;
        QString suggestedPath;
        QStringList filters; // "PNG image (*.png)", ...
        int filter = 0;      // the one chosen at first
    };
    struct Answer {
        QString path;   // empty when the user cancelled
        int filter = 0; // the index of the filter chosen
    };
    using Answerer = std::function<Answer(const Request&)>;

    static Answer ask(QWidget* owner, const Request& request);
    static void setAnswerer(Answerer answerer);

private:
    static Answerer& answerer();
};
