// All reading of the open file's bytes: "count bytes at offset", zero-filled
// where the file ends, served from a cache of blocks. The file is held
// exclusively while open, so cached bytes are the file's bytes.
// Little-endian decoding lives beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/big_alloc.h"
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

    // The 16- and 32-bit little-endian values at offset (zero past the end).
    uint16_t U16(int64_t offset);
    uint32_t U32(int64_t offset);

    // The file's length, asked of the file once per open.
    uint64_t Length();

    // Forgets every cached block and the length (a file was opened or closed).
    void Reset();

    // How many reads reached the file itself; for tests and benchmarks.
    uint64_t FileReads() const { return m_fileReads; }

    static constexpr size_t kBlockSize = 64 * 1024;
    static constexpr size_t kMaxBlocks = 1024;  // 64 MiB of cache at most

private:
    struct Block {
        const uint8_t* bytes = nullptr;
        size_t size = 0;  // fewer than kBlockSize at the end of the file
    };
    const Block& Fetch(uint64_t index);
    uint8_t* NewBlockStorage();

    // Block storage comes in slabs of up to 32 blocks, no larger than the
    // file needs: one allocation instead of one per block.
    static constexpr size_t kMaxBlocksPerSlab = 32;

    const CFile& m_file;
    std::unordered_map<uint64_t, Block> m_blocks;
    std::vector<CBigBytes> m_slabs;
    size_t m_slabBlocksFree = 0;  // in the last slab
    uint64_t m_length = 0;
    bool m_lengthKnown = false;
    // The block of the last fetch: reads come in runs over one block.
    uint64_t m_lastIndex = 0;
    const Block* m_last = nullptr;
    uint64_t m_fileReads = 0;
};
