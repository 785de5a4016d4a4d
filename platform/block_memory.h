// Memory for the byte cache's blocks, in whole pieces of kBlockMemoryPiece
// bytes aligned to that size, uninitialised. Where the system can, a piece
// is backed by huge pages, so filling it costs a page fault or two instead
// of one per 4 KiB; elsewhere it is ordinary memory. Internal: not
// installed.
#pragma once

#include <cstddef>

constexpr size_t kBlockMemoryPiece = size_t{2} << 20;

// bytes, a multiple of kBlockMemoryPiece; throws std::bad_alloc.
void* AllocateBlockMemory(size_t bytes);
// Gives back what AllocateBlockMemory(bytes) returned.
void FreeBlockMemory(void* memory, size_t bytes) noexcept;
