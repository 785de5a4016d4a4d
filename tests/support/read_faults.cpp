// Linked into a test program, this definition of the platform's positioned
// read is the one its file layer calls: the program's own symbol comes
// before the shared platform library's, and a static platform library's
// copy is then never pulled in. It asks the fault first, then reads as the
// platform does.
#include "support/read_faults.h"

#include "platform/system_read.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <unistd.h>
#endif

namespace {

ReadFault g_fault = nullptr;

}  // namespace

void SetReadFaultForTesting(ReadFault fault) { g_fault = fault; }

int64_t SystemReadAt(CFile::Handle handle, void* buffer, size_t count, int64_t offset, int& error) {
    if (g_fault) {
        if (const int code = g_fault(offset, count)) {
            error = code;
            return -1;
        }
    }
#if defined(_WIN32)
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset));
    where.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
    DWORD got = 0;
    const DWORD want = count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(count);
    if (ReadFile(reinterpret_cast<HANDLE>(handle), buffer, want, &got, &where)) return got;
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    error = static_cast<int>(GetLastError());
    return -1;
#else
    for (;;) {
        const ssize_t n = pread(static_cast<int>(handle), buffer, count, offset);
        if (n >= 0) return n;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
#endif
}
