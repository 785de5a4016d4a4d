// A picture of a window's client area as the screen shows it, saved as a
// 24-bit BMP file.
#pragma once

#include <windows.h>

#include "platform/cstring.h"

// False when the picture could not be taken or the file not written.
bool SaveWindowPicture(HWND window, const CString& path);
