// The byte cache's block memory for the fuzz targets, kept from input to
// input: linked in, these definitions take the place of the platform's.
// Every input opens a file twice, and memory fresh from the system for
// each (mapped, faulted in and zeroed a huge page at a time, unmapped)
// cost more than the rest of the input's work. A piece handed back is
// poisoned until it is handed out again, so a use after a reset is still
// caught; the system's memory is never handed back.
#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/block_memory.h"

namespace {

// Pieces handed back (bytes, memory); never destroyed, so that they stay
// reachable, not leaked, when the process ends.
std::vector<std::pair<size_t, void*>>& g_free = *new std::vector<std::pair<size_t, void*>>;

}  // namespace

void* AllocateBlockMemory(size_t bytes) {
    for (auto it = g_free.begin(); it != g_free.end(); ++it) {
        if (it->first != bytes) continue;
        void* memory = it->second;
        g_free.erase(it);
        ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
        return memory;
    }
    void* memory = std::aligned_alloc(kBlockMemoryPiece, bytes);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void FreeBlockMemory(void* memory, size_t bytes) noexcept {
    if (!memory) return;
    ASAN_POISON_MEMORY_REGION(memory, bytes);
    try {
        g_free.emplace_back(bytes, memory);
    } catch (const std::bad_alloc&) {
        ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
        std::free(memory);
    }
}
