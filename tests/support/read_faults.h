// Read faults for tests: read_faults.cpp, linked into a test program, takes
// the place of the platform's positioned read, so a test can make any read
// of the file layer fail (or watch it) while production code carries no
// hook at all.
#pragma once

#include <cstddef>
#include <cstdint>

// Asked before every read of the file layer; a non-zero result fails the
// read with that system error code. Null: every read goes to the system.
using ReadFault = int (*)(int64_t offset, size_t count);
void SetReadFaultForTesting(ReadFault fault);
