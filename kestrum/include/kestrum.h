// Kestrum: small helpers shared by Zelvic and any program that links
// libkestrum.so. Strings cross the boundary as UTF-16: NUL-terminated
// const char16_t* in, CString by value out. Link with -lkestrum and
// -lzelvicplatform (CString and CFile live there).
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

    // Reads the next line into *line (unless line is null) and returns its
    // length in units, or -1 once the whole file has been read. The line
    // ends at CR LF, at a lone CR or at the end of the file; a LF on its own
    // is text. With a non-zero limit at most limit units are taken and the
    // rest of the line comes with the next calls. The first read of a file
    // that does not start with FF FE throws the int 1, and so does every
    // read after it. An odd last byte is ignored.
    int ReadLineW(CString* line, unsigned limit = 0);

    // Appends text, putting CR LF in front of it when the text written
    // before did not end with CR LF; the first write at offset 0 puts the
    // byte-order mark first. Returns the units written, without the mark.
    int WriteLineW(const char16_t* text);

    // Resets the line state and both positions, then closes the file.
    void Close() override;

private:
    CString m_line;         // the line last read, or the text last written
    BOOL m_lineEnded = 1;   // the text written last ended with CR LF
    uint64_t m_readPos = 0;
    uint64_t m_writePos = 0;
};
