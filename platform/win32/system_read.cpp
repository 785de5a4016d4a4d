/*
 * Reads at an offset passed in OVERLAPPED, so the start does not depend on the system's file
 * pointer.
 */
#include "platform/system_read.h"

#include <windows.h>

#include <climits>

int64_t SystemReadAt(CFile::Handle handle, void* buffer, size_t count, int64_t offset, int& error) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset));
    where.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
    // ReadFile takes a 32-bit count, so a larger request becomes a short read.
    const DWORD want = count > UINT_MAX ? UINT_MAX : static_cast<DWORD>(count);
    DWORD got = 0;
    if (ReadFile(reinterpret_cast<HANDLE>(handle), buffer, want, &got, &where)) return got;
    const DWORD code = GetLastError();
    // A read starting at or past the end reports this error, which callers see as 0 bytes.
    if (code == ERROR_HANDLE_EOF) return 0;
    error = static_cast<int>(code);
    return -1;
}
