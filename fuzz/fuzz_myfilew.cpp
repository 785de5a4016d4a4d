// Reads the input as a MyFileW text file with a limit taken from its first
// byte: every read ends, and the units delivered never exceed the file's.
#include <cstdlib>

#include "kestrum.h"
#include "memory_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMemoryInput input("zelvic-fuzz-myfilew");
    if (size == 0) return 0;
    const unsigned limit = data[0] % 8;
    const std::string& path = input.Serve(data + 1, size - 1);
    MyFileW text;
    if (!text.Open(CString::FromUtf8(path), CFile::modeRead | CFile::shareDenyNone)) abort();
    size_t units = 0;
    size_t calls = 0;
    try {
        CString line;
        for (int n; (n = text.ReadLineW(&line, limit)) >= 0;) {
            if (line.GetLength() != n) abort();
            if (limit && static_cast<unsigned>(n) > limit) abort();
            units += static_cast<size_t>(n);
            if (++calls > size) abort();  // every call but the last consumes a unit
        }
    } catch (int code) {
        if (code != 1) abort();
    }
    if (units > size / 2) abort();
    text.Close();
    return 0;
}
