// The command of an accelerator key. The command ids live in
// res/resource.h.
#pragma once

#include <Qt>

#include "res/accelerators.h"

// The command of a key press, 0 when it is no accelerator.
inline int AcceleratorCommand(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    for (const AcceleratorKey& a : kAcceleratorTable) {
        Qt::KeyboardModifiers wanted;
        if (a.control) wanted |= Qt::ControlModifier;
        if (a.alt) wanted |= Qt::AltModifier;
        if (key == a.key && held == wanted) return a.command;  // Qt::Key_A is 'A'
    }
    return 0;
}
