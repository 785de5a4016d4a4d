// All reading of the open file's bytes: "count bytes at offset", zero-filled
// where the file ends, served from a cache of small blocks. Little-endian
// decoding lives beside it.
//
// The cache holds at most kMaxBlocks blocks of kBlockSize bytes and, when
// full, gives up the block used least recently, so a table scattered over
// the file costs one small read per block it touches, not one per entry.
// A miss that continues a scan (right after the previous miss, or after a
// block in the cache) reads ahead, so a scan through the file, or several
// taking turns, reads it in large pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/block_memory.h"
#include "platform/cfile.h"

inline uint16_t LeU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LeU32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
inline uint64_t LeU64(const uint8_t* p) { return uint64_t{LeU32(p)} | (uint64_t{LeU32(p + 4)} << 32); }

class CFileBytes {
public:
    explicit CFileBytes(const CFile& file) : m_file(file) {}

    // Copies count bytes at offset into out, zero-filling what lies past
    // the end of the file; returns how many bytes the file had. A negative
    // offset or an I/O error raises the file layer's exception.
    size_t Read(int64_t offset, uint8_t* out, size_t count);

    // The count bytes at offset exactly as Read gives them: a pointer into
    // the cache when they lie within one block of the file, else into
    // scratch (count bytes) after a Read. Valid until the next call.
    const uint8_t* View(int64_t offset, size_t count, uint8_t* scratch);

    // Where the byte at offset lies in the cache, or null when its block
    // is not held: for a hint to the processor; nothing is read, and the
    // order of use stays.
    const uint8_t* Cached(int64_t offset) const {
        if (offset < 0) return nullptr;
        const uint64_t at = static_cast<uint64_t>(offset);
        auto found = m_slotOf.find(at / kBlockSize);
        if (found == m_slotOf.end()) return nullptr;
        const uint32_t slot = found->second;
        return m_storage[slot / kSlotsPerSlab].get() + (slot % kSlotsPerSlab) * kBlockSize + at % kBlockSize;
    }

    // The 16- and 32-bit little-endian values at offset (zero past the end).
    uint16_t U16(int64_t offset);
    uint32_t U32(int64_t offset);

    // The file's length, asked of the file once per open.
    uint64_t Length();
    // How many entries of width bytes the file holds whole from offset on:
    // the most rows a table there can have.
    uint64_t EntriesFrom(int64_t offset, size_t width) {
        const uint64_t length = Length();
        if (offset < 0 || static_cast<uint64_t>(offset) >= length) return 0;
        return (length - static_cast<uint64_t>(offset)) / width;
    }

    // Forgets every cached block and the length, and gives their memory
    // back (a file was opened, closed or found changed).
    void Reset();

    // How many reads reached the file itself; for tests and benchmarks.
    uint64_t FileReads() const { return m_fileReads; }

    static constexpr size_t kBlockSize = 4 * 1024;
    static constexpr size_t kMaxBlocks = 16 * 1024;  // 64 MiB of cache at most
    static constexpr size_t kMaxRun = 16;            // blocks read at once when reading ahead

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        uint64_t index = 0;  // the file block held
        size_t size = 0;     // fewer than kBlockSize at the end of the file
        uint32_t older = kNone, newer = kNone;
    };
    struct Block {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
    };

    // The block at index; the one fetched last is found without a search.
    Block Fetch(uint64_t index) {
        const Recent& last = m_recent[m_lastRecent];
        return last.index == index ? last.block : FetchAny(index);
    }
    Block FetchAny(uint64_t index);
    // Reads blocks index.. (up to run of them, none cached) into slots.
    void Load(uint64_t index, size_t run);
    uint32_t TakeSlot();
    void AddSlab();
    void Unlink(uint32_t slot);
    void MakeNewest(uint32_t slot);
    uint8_t* SlotBytes(uint32_t slot) { return m_storage[slot / kSlotsPerSlab].get() + (slot % kSlotsPerSlab) * kBlockSize; }

    // Block memory comes a piece at a time (2 MiB, huge pages where there
    // are): a page fault per 4 KiB block filled cost more than reading it.
    static constexpr size_t kSlotsPerSlab = kBlockMemoryPiece / kBlockSize;
    static_assert(kMaxBlocks % kSlotsPerSlab == 0);
    struct SlabFree {
        void operator()(uint8_t* slab) const noexcept { FreeBlockMemory(slab, kBlockMemoryPiece); }
    };

    const CFile& m_file;
    std::unordered_map<uint64_t, uint32_t> m_slotOf;  // file block -> slot
    std::vector<Slot> m_slots;
    std::vector<std::unique_ptr<uint8_t, SlabFree>> m_storage;
    uint32_t m_oldest = kNone, m_newest = kNone;
    uint64_t m_length = 0;
    bool m_lengthKnown = false;
    // The blocks of the last few fetches: reads come in runs over a few
    // blocks (a table, the names it points to). Found here, a block is
    // not looked up nor moved in the order of use.
    static constexpr size_t kRecent = 4;
    struct Recent {
        uint64_t index = UINT64_MAX;
        Block block;
    };
    void ForgetRecent();
    Recent m_recent[kRecent];
    size_t m_nextRecent = 0;
    size_t m_lastRecent = 0;  // the one fetched last
    // Where the last miss's run ended, and that run's length: a miss there
    // continues a scan.
    uint64_t m_runEnd = UINT64_MAX;
    size_t m_runLength = 0;
    std::vector<uint8_t> m_runBuffer;
    uint64_t m_fileReads = 0;
};
