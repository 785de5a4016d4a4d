// The About box: template 100 run modally over owner; its "返回" button,
// Enter and Escape end it.
#pragma once

#include <windows.h>

void ShowAboutBox(HWND owner);
