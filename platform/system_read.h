// The file layer's one positioned read from the system, kept apart from
// the rest of the platform so that a test can link a version of its own in
// its place. Internal: not installed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cfile.h"

// Reads up to count bytes at offset without moving any file position: the
// number read (0 at the end of the file), or -1 with the system's error
// code in error.
int64_t SystemReadAt(CFile::Handle handle, void* buffer, size_t count, int64_t offset, int& error);
