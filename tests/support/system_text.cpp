/*
 * Asks the system directly for its text of an error code and returns it as UTF-16, on Windows and
 * elsewhere.
 */
#include "support/system_text.h"

#if defined(_WIN32)
#include <windows.h>

std::u16string SystemTextOf(int code) {
    wchar_t buffer[1024];
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                   static_cast<DWORD>(code), 0, buffer, 1024, nullptr);
    // A failed call gives length 0, hence an empty string.
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), n);
}

#else
#include <string.h>

std::u16string SystemTextOf(int code) {
    // The texts of this C library are ASCII.
    const std::string text = strerror(code);
    return std::u16string(text.begin(), text.end());
}

#endif
