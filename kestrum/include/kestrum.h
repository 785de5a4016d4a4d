// Kestrum: small helpers shared by Zelvic and any program that links
// libkestrum.so. Strings cross the boundary as UTF-16: NUL-terminated
// const char16_t* in, CString by value out.
#pragma once

#include <cstdint>

#include "platform/cfile.h"
#include "platform/cstring.h"
#include "platform/cwnd.h"

#define KS_API __attribute__((visibility("default")))

typedef int BOOL;

extern "C" {

// The system's text for an errno value, exactly as the system gives it.
KS_API CString ks_TranslateErrorMessage(uint32_t code);

// Stores b1 b2 b3 b4 (most significant first) at *destination; TRUE.
KS_API BOOL ks_MakeDword(uint32_t* destination, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);

// Path pieces; the separators are '\' and '/', the last one counts. A null
// path is an empty path.
KS_API CString ks_GetNameFromPath(const char16_t* path);
KS_API CString ks_GetNameFormPathNoEx(const char16_t* path);
KS_API CString ks_GetExternNameFromPath(const char16_t* path);
// Up to and including the last separator; empty when there is none.
KS_API CString ks_GetLastDirectoryFromPath(const char16_t* path);

// Clips the window to its client area.
KS_API void ks_ShowClientOnly(CWnd* window, BOOL redraw);

}  // extern "C"
