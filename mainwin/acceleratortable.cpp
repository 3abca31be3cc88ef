// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/acceleratortable.h"

#include "core/commands.h"

const std::vector<Accelerator>& AcceleratorTable::entries() {
    static const std::vector<Accelerator> table{
        // "+" and "-" are characters: any key that types them counts.
        {QKeySequence(QStringLiteral("+")), CMD_MORE_DAYS},
        {QKeySequence(QStringLiteral("-")), CMD_FEWER_DAYS},
        {QKeySequence(Qt::Key_Left), CMD_BACK_DAY},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), CMD_BACK_BLOCK},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), CMD_FORWARD_BLOCK},
        {QKeySequence(Qt::Key_Right), CMD_FORWARD_DAY},
        {QKeySequence(Qt::Key_Home), CMD_TODAY},
        {QKeySequence(Qt::ALT | Qt::Key_F4), CMD_EXIT},
        // Every other command has a key of its own, so that the toolbar
        // need not be reached with Tab. The letters are the same in every
        // language.
        {QKeySequence(Qt::CTRL | Qt::Key_O), CMD_PEOPLE},
        {QKeySequence(Qt::CTRL | Qt::Key_N), CMD_ADD_PERSON},
        {QKeySequence(Qt::Key_Insert), CMD_ADD_PERSON},
        {QKeySequence(Qt::CTRL | Qt::Key_G), CMD_VIEW_OPTIONS},
        {QKeySequence(Qt::CTRL | Qt::Key_M), CMD_PAIR_MATCHING},
        {QKeySequence(Qt::CTRL | Qt::Key_L), CMD_LEGEND},
        {QKeySequence(Qt::CTRL | Qt::Key_I), CMD_INTERPRETATION},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), CMD_LANGUAGE},
        {QKeySequence(Qt::CTRL | Qt::Key_P), CMD_PRINT},
        {QKeySequence(Qt::CTRL | Qt::Key_E), CMD_EXPORT},
        {QKeySequence(Qt::Key_F1), CMD_PROGRAM_INFO},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), CMD_EXIT},
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), CMD_PERSON_MENU},
        {QKeySequence(Qt::Key_Menu), CMD_PERSON_MENU},
    };
    return table;
}

QList<QKeySequence> AcceleratorTable::keysOf(int command) {
    QList<QKeySequence> keys;
    for (const Accelerator& accelerator : entries())
        if (accelerator.command == command)
            keys.append(accelerator.keys);
    return keys;
}
