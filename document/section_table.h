// The section headers of the open file, read once per open on first use,
// and the translation of RVAs to file offsets over them.
//
// Header i lies at e_lfanew + 24 + SizeOfOptionalHeader + 40 * i, in
// unsigned 32-bit arithmetic; headers the file does not hold read as zeros.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "document/file_bytes.h"
#include "platform/block_memory.h"

namespace section {
constexpr int kSize = 40;
constexpr int kName = 0;  // 8 bytes
constexpr int kVirtualSize = 8;
constexpr int kVirtualAddress = 12;
constexpr int kSizeOfRawData = 16;
constexpr int kPointerToRawData = 20;
constexpr int kPointerToRelocations = 24;
constexpr int kPointerToLinenumbers = 28;
constexpr int kNumberOfRelocations = 32;
constexpr int kNumberOfLinenumbers = 34;
constexpr int kCharacteristics = 36;
}  // namespace section

using SectionHeader = std::array<uint8_t, section::kSize>;

// A run of RVAs that translate alike: each RVA in [start, end) to itself
// plus bias (modulo 2^32, as a signed value), or all to -1.
struct CTranslationSpan {
    uint32_t start = 0;
    uint64_t end = 0;
    uint32_t bias = 0;
    bool mapped = false;

    bool Holds(uint32_t rva) const { return rva >= start && rva < end; }
    int32_t Translate(uint32_t rva) const { return mapped ? static_cast<int32_t>(rva + bias) : -1; }
};

// The section table's arrays hold up to 65,535 entries: one of 256 KiB
// or more takes block memory, filled at a page fault or two, not one per
// 4 KiB page.
template <class T>
struct CTableAllocator {
    using value_type = T;
    static constexpr size_t kFromBytes = size_t{256} << 10;

    CTableAllocator() = default;
    template <class U>
    CTableAllocator(const CTableAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T) - kBlockMemoryPiece) throw std::bad_array_new_length();
        const size_t bytes = n * sizeof(T);
        if (bytes < kFromBytes) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(AllocateBlockMemory(Pieces(bytes)));
    }
    void deallocate(T* p, size_t n) noexcept {
        const size_t bytes = n * sizeof(T);
        if (bytes < kFromBytes) ::operator delete(p);
        else FreeBlockMemory(p, Pieces(bytes));
    }
    friend bool operator==(const CTableAllocator&, const CTableAllocator&) { return true; }

private:
    static size_t Pieces(size_t bytes) { return (bytes + kBlockMemoryPiece - 1) / kBlockMemoryPiece * kBlockMemoryPiece; }
};
template <class T>
using CTableVector = std::vector<T, CTableAllocator<T>>;

class CSectionTable {
public:
    // Drops what was read; the next use reads the table of the file now open.
    void Reset() { m_loaded = false; m_count = 0; m_headers.clear(); m_segments.clear(); }

    // The table of the open file; read on first use after a Reset.
    void Load(CFileBytes& bytes, uint32_t lfanew, uint16_t count, uint16_t sizeOfOptionalHeader);

    int Count() const { return m_count; }
    // Header index (below Count()); all zeros past the end of the file.
    const SectionHeader& Header(int index) const {
        static constexpr SectionHeader kPastTheEnd{};
        return static_cast<size_t>(index) < m_headers.size() ? m_headers[static_cast<size_t>(index)] : kPastTheEnd;
    }
    bool IsLoaded() const { return m_loaded; }

    // The file offset of rva: PointerToRawData + (rva - VirtualAddress) of
    // the first header, in table order, with VirtualAddress <= rva <
    // VirtualAddress + SizeOfRawData (unsigned, modulo 2^32), taken as a
    // signed 32-bit value; -1 when no header holds it.
    int32_t Translate(uint32_t rva) const;
    // The run around rva that translates as rva does: a table's entries
    // are then translated with one search, not one each.
    CTranslationSpan SpanOf(uint32_t rva) const;

private:
    struct Segment {
        uint32_t start;  // the segment runs to the next segment's start
        int32_t owner;   // the first header holding it, or -1
    };

    bool m_loaded = false;
    int m_count = 0;
    CTableVector<SectionHeader> m_headers;  // those the file holds, up to 65,535
    CTableVector<Segment> m_segments;
};
