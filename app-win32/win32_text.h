// UTF-16 text between the core's CString and the system's wide calls:
// wchar_t is 16 bits on Windows, so both hold the same units.
#pragma once

#include <windows.h>

#include <string>

#include "platform/cstring.h"

inline const wchar_t* WideText(const CString& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline const wchar_t* WideText(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

inline CString FromWide(const wchar_t* text, size_t length) {
    return CString(std::u16string(reinterpret_cast<const char16_t*>(text), length));
}

// The whole text of a window (an edit, a static, a button).
inline CString WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    return FromWide(text.data(), static_cast<size_t>(got > 0 ? got : 0));
}
