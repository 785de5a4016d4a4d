// Kestrum: small helpers shared by Zelvic and any program that links
// libkestrum.so (kestrum.dll on Windows). Strings cross the boundary as
// UTF-16: NUL-terminated ks_char strings in (wchar_t on Windows, char16_t
// elsewhere), CString by value out. The platform headers included here hold
// the types of the signatures below; `pkg-config --cflags --libs kestrum`
// or find_package(Kestrum) give the flags.
#pragma once

#include <cstdint>

#include "platform/cfile.h"
#include "platform/cstring.h"
#include "platform/cwnd.h"

#if defined(_WIN32)
#if defined(KESTRUM_STATIC)
#define KS_API
#elif defined(KESTRUM_BUILD)
#define KS_API __declspec(dllexport)
#else
#define KS_API __declspec(dllimport)
#endif
typedef wchar_t ks_char;
#else
#if defined(KESTRUM_BUILD)
#define KS_API __attribute__((visibility("default")))
#else
#define KS_API
#endif
typedef char16_t ks_char;
#endif

typedef int BOOL;

extern "C" {

// The system's text for one of its error codes (errno here, GetLastError on
// Windows), exactly as the system gives it.
KS_API CString ks_TranslateErrorMessage(uint32_t code);

// Stores b1 b2 b3 b4 (most significant first) at *destination; TRUE, or
// FALSE with nothing stored when destination is null.
KS_API BOOL ks_MakeDword(uint32_t* destination, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);

// Path pieces; the separators are '\' and '/', the last one counts. A null
// path is an empty path.
KS_API CString ks_GetNameFromPath(const ks_char* path);
KS_API CString ks_GetNameFormPathNoEx(const ks_char* path);
KS_API CString ks_GetExternNameFromPath(const ks_char* path);
// Up to and including the last separator; empty when there is none.
KS_API CString ks_GetLastDirectoryFromPath(const ks_char* path);

// Clips the window to its client area.
KS_API void ks_ShowClientOnly(CWnd* window, BOOL redraw);

}  // extern "C"

#if defined(_WIN32)
// char16_t text is UTF-16 on Windows too: the same calls, for code written
// for either system.
inline CString ks_GetNameFromPath(const char16_t* path) {
    return ks_GetNameFromPath(reinterpret_cast<const wchar_t*>(path));
}
inline CString ks_GetNameFormPathNoEx(const char16_t* path) {
    return ks_GetNameFormPathNoEx(reinterpret_cast<const wchar_t*>(path));
}
inline CString ks_GetExternNameFromPath(const char16_t* path) {
    return ks_GetExternNameFromPath(reinterpret_cast<const wchar_t*>(path));
}
inline CString ks_GetLastDirectoryFromPath(const char16_t* path) {
    return ks_GetLastDirectoryFromPath(reinterpret_cast<const wchar_t*>(path));
}
#endif

// A UTF-16 little-endian text file read and written line by line: the
// byte-order mark FF FE, then the text, with CR LF between lines. Reading and
// writing keep separate positions, so one object can read lines from a file
// and append lines to it without seeking.
class KS_API MyFileW : public CFile {
public:
    MyFileW();
    // Closes as Close does, but never raises.
    ~MyFileW() override;

    // Exactly CFile::Open: the line state and both positions stay as they
    // are, so call Close before reusing the object for another file.
    bool Open(const CString& path, unsigned flags, CFileException* error = nullptr) override;
    bool Open(const ks_char* path, unsigned flags, CFileException* error = nullptr);

    // Reads the next line into *line (unless line is null) and returns its
    // length in units, or -1 once the whole file has been read. The line
    // ends at CR LF, at a lone CR or at the end of the file; a LF on its own
    // is text. With a non-zero limit at most limit units are taken and the
    // rest of the line comes with the next calls. The first read of a file
    // that does not start with FF FE throws the int 1, and so does every
    // read after it. An odd last byte is ignored.
    int ReadLineW(CString* line, unsigned limit = 0);

    // Appends text, putting CR LF in front of it when the text before it
    // does not end with CR LF; the first write to an empty file puts the
    // byte-order mark first, and the first write to a file that has text
    // goes to its end. Returns the units written, without the mark.
    int WriteLineW(const ks_char* text);
#if defined(_WIN32)
    int WriteLineW(const char16_t* text) { return WriteLineW(reinterpret_cast<const wchar_t*>(text)); }
#endif

    // Resets the line state and both positions, then closes the file.
    void Close() override;

private:
    CString m_line;         // the line last read, or the text last written
    BOOL m_lineEnded = 1;   // the text written last ended with CR LF
    uint64_t m_readPos = 0;
    uint64_t m_writePos = 0;
};
