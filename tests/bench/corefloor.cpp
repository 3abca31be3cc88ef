// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a short script run: a program that makes Qt's core
// application object and ends.
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return 0;
}
