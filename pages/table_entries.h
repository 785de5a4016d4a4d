// The entries of a table in the open file (2-, 4- or 8-byte little-endian
// values) as a list reads them: row after row. They are copied a cache
// block's worth at a time, at the moment the block would have been read
// for the first of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "document/file_bytes.h"

class CTableEntries {
public:
    // Entry i lies at table + width * i; with wrap32, in unsigned 32-bit
    // arithmetic (past 2^32 it starts over at 0). No table: every entry is
    // zero.
    CTableEntries(std::optional<uint32_t> table, uint32_t width, bool wrap32)
        : m_table(table), m_width(width), m_wrap32(wrap32) {}

    // The width bytes of entry row, valid until the next call. end: the
    // rows the list has, where it knows them; no entry from there on is
    // copied.
    const uint8_t* At(CFileBytes& bytes, uint64_t row, uint64_t end = UINT64_MAX) {
        if (!m_table) return kZeros;
        if (row - m_first >= m_count) Load(bytes, row, end);  // below m_first too
        return m_bytes + (row - m_first) * m_width;
    }

    // The entry of row when it is at hand already, else null: nothing is
    // read.
    const uint8_t* Peek(uint64_t row) const {
        if (!m_table) return kZeros;
        return row - m_first < m_count ? m_bytes + (row - m_first) * m_width : nullptr;
    }

private:
    static constexpr uint64_t kBlock = CFileBytes::kBlockSize;
    static constexpr uint8_t kZeros[8] = {};

    // The entries from row's on to the end of its block, and no further
    // than where the offsets start over or the list ends; at least row's.
    void Load(CFileBytes& bytes, uint64_t row, uint64_t end) {
        uint64_t at = *m_table + m_width * row;
        uint64_t count = std::max<uint64_t>(1, (kBlock - at % kBlock) / m_width);
        if (end > row) count = std::min(count, end - row);
        if (m_wrap32) {
            at = static_cast<uint32_t>(at);
            count = std::min(count, std::max<uint64_t>(1, ((uint64_t{1} << 32) - at) / m_width));
        }
        m_count = count;
        bytes.Read(static_cast<int64_t>(at), m_bytes, static_cast<size_t>(m_count * m_width));
        m_first = row;
    }

    std::optional<uint32_t> m_table;
    uint32_t m_width;
    bool m_wrap32;
    uint64_t m_first = 0;
    uint64_t m_count = 0;
    uint8_t m_bytes[kBlock];
};
