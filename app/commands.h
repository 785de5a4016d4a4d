// The command vocabulary and accelerator table 129.
#pragma once

#include <Qt>

enum CommandId : int {
    IDM_SYSMENU_ABOUT = 16,
    ID_MINIMIZE_BUTTON = 15000,
    ID_FILE_OPEN_PE = 32780,
    ID_FILE_CLOSE_PE = 32781,
    ID_HELP_ABOUT = 32782,
    ID_APP_EXIT = 57665,
    ID_HELP = 57670,
};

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
