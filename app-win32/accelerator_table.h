// Accelerator table 129 as the system's table, made from res/'s list of
// keys: the main dialog and every page hold their own.
#pragma once

#include <windows.h>

HACCEL LoadProgramAccelerators();
