// Accelerator table 129: the keys of the four commands, for both front
// ends. Every entry is a virtual key with exactly these modifiers held.
#pragma once

#include "res/resource.h"

struct AcceleratorKey {
    char key;  // a letter, as its virtual-key code ('A' is 0x41)
    bool control;
    bool alt;
    int command;
};

inline constexpr AcceleratorKey kAcceleratorTable[] = {
    {'A', true, true, ID_HELP_ABOUT},
    {'E', true, true, ID_APP_EXIT},
    {'C', true, true, ID_FILE_CLOSE_PE},
    {'O', true, false, ID_FILE_OPEN_PE},
};
