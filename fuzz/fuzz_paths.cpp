// The path helpers on any UTF-16 text: results are pieces of the trimmed
// path, and the name and directory split it at one point.
#include <cstdlib>
#include <string>

#include "kestrum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string path;
    for (size_t i = 0; i + 1 < size; i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        path += unit;
    }
    CString trimmed(path);
    trimmed.Trim();
    const CString name = ks_GetNameFromPath(path.c_str());
    const CString directory = ks_GetLastDirectoryFromPath(path.c_str());
    const CString stem = ks_GetNameFormPathNoEx(path.c_str());
    const CString extension = ks_GetExternNameFromPath(path.c_str());
    if (directory.GetLength() > 0 && !(directory + name == trimmed)) abort();
    if (stem.GetLength() > name.GetLength() || extension.GetLength() > name.GetLength()) abort();
    return 0;
}
