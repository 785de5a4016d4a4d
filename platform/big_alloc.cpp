#include "platform/big_alloc.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVIC_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ZELVIC_ASAN)
// Under AddressSanitizer every buffer comes from operator new, where an
// access past its end is caught.
constexpr size_t kBigFrom = static_cast<size_t>(-1);
#else
constexpr size_t kBigFrom = size_t{1} << 20;
#endif
constexpr size_t kHugePage = size_t{2} << 20;

size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* AllocateBig(size_t bytes) {
    if (bytes < kBigFrom) return ::operator new(bytes);
    const size_t size = MappedSize(bytes);
    if (size < bytes || size + kHugePage < size) throw std::bad_alloc();
    // Map one huge page more than needed and keep the aligned part.
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const uintptr_t tail = start + kHugePage - aligned) munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only advice: where huge pages are off, the buffer works page by page.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeBig(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kBigFrom) {
        ::operator delete(p);
        return;
    }
    munmap(p, MappedSize(bytes));
}
