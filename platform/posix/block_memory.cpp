#include "platform/block_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

void* AllocateBlockMemory(size_t bytes) {
    if (bytes > SIZE_MAX - kBlockMemoryPiece) throw std::bad_alloc();
    // One piece more than asked for, so that an aligned run lies inside;
    // the ends around it are given back at once.
    const size_t mapped = bytes + kBlockMemoryPiece;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t first = reinterpret_cast<uintptr_t>(start);
    const uintptr_t aligned = (first + kBlockMemoryPiece - 1) & ~uintptr_t{kBlockMemoryPiece - 1};
    if (aligned > first) munmap(start, aligned - first);
    if (const uintptr_t tail = first + mapped - (aligned + bytes)) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
#ifdef MADV_HUGEPAGE
    // Advice only: without huge pages the memory works page by page.
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void FreeBlockMemory(void* memory, size_t bytes) noexcept {
    if (memory) munmap(memory, bytes);
}
