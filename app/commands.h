// Accelerator table 129 as keys, and the target that takes the commands
// no window handles. The command ids live in res/resource.h.
#pragma once

#include <Qt>

#include "res/resource.h"

struct Accelerator {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;  // exactly these held, no others
    int command;
};

inline constexpr Accelerator kAccelerators[] = {
    {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, ID_HELP_ABOUT},
    {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, ID_APP_EXIT},
    {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, ID_FILE_CLOSE_PE},
    {Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN_PE},
};

// The command of a key press, 0 when it is no accelerator.
inline int AcceleratorCommand(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    for (const Accelerator& a : kAccelerators)
        if (a.key == key && a.modifiers == held) return a.command;
    return 0;
}

// Where a command goes that no window handles: the application.
class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // False when the command is not handled here either.
    virtual bool OnCmdMsg(int id) = 0;
};
