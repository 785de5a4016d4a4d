#include "platform/block_memory.h"

#include <new>

// Large pages need a privilege that programs do not hold: ordinary memory.
void* AllocateBlockMemory(size_t bytes) { return ::operator new(bytes, std::align_val_t{kBlockMemoryPiece}); }

void FreeBlockMemory(void* memory, size_t) noexcept { ::operator delete(memory, std::align_val_t{kBlockMemoryPiece}); }
