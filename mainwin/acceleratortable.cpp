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
    };
    return table;
}
