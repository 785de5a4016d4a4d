/*
 * Reads with pread, starting again when a signal interrupts it; error is written only on failure,
 * and a short read is returned as it is.
 */
#include "platform/system_read.h"

#include <errno.h>
#include <unistd.h>

int64_t SystemReadAt(CFile::Handle handle, void* buffer, size_t count, int64_t offset, int& error) {
    for (;;) {
        const ssize_t n = pread(static_cast<int>(handle), buffer, count, offset);
        if (n >= 0) return n;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}
