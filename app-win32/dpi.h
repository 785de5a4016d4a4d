// The dots per inch a window is shown at, and system sizes for them. The
// calls that take a dpi exist from Windows 10 on; before, the screen's
// dpi and the system's sizes serve.
#pragma once

#include <windows.h>

#include "res/frame.h"

inline int DpiOf(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    static const auto getDpi =
        reinterpret_cast<GetDpi>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi && window)
        if (const UINT dpi = getDpi(window)) return static_cast<int>(dpi);
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kBaseDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}

inline int SystemMetricAt(int index, int dpi) {
    using GetMetric = int(WINAPI*)(int, UINT);
    static const auto getMetric = reinterpret_cast<GetMetric>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return getMetric ? getMetric(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}
