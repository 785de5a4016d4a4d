// The large-buffer allocator of big_alloc.h on Windows: plain operator new.
#include "platform/big_alloc.h"

void* AllocateBig(size_t bytes) { return ::operator new(bytes); }

void FreeBig(void* p, size_t) noexcept { ::operator delete(p); }
