#include "document/file_bytes.h"

#include <algorithm>
#include <cerrno>

const CFileBytes::Block& CFileBytes::Fetch(uint64_t index) {
    if (m_last && m_lastIndex == index) return *m_last;
    auto found = m_blocks.find(index);
    if (found == m_blocks.end()) {
        if (m_blocks.size() >= kMaxBlocks) {
            m_blocks.clear();
            m_last = nullptr;
        }
        Block block;
        block.bytes = std::make_unique_for_overwrite<uint8_t[]>(kBlockSize);
        ++m_fileReads;
        block.size = m_file.ReadAt(static_cast<int64_t>(index * kBlockSize), block.bytes.get(), kBlockSize);
        if (block.size == 0) block.bytes.reset();  // past the end: nothing to keep
        found = m_blocks.emplace(index, std::move(block)).first;
    }
    m_lastIndex = index;
    m_last = &found->second;
    return *m_last;
}

size_t CFileBytes::Read(int64_t offset, uint8_t* out, size_t count) {
    if (offset < 0) throw CFileException(CFileException::seek, EINVAL, m_file.GetFilePath());
    size_t had = 0;
    size_t done = 0;
    uint64_t at = static_cast<uint64_t>(offset);
    while (done < count) {
        const Block& block = Fetch(at / kBlockSize);
        const size_t within = static_cast<size_t>(at % kBlockSize);
        const size_t want = std::min(count - done, kBlockSize - within);
        const size_t have = within < block.size ? std::min(want, block.size - within) : 0;
        if (have) std::memcpy(out + done, block.bytes.get() + within, have);
        had += have;
        if (have < want) {
            std::memset(out + done + have, 0, count - done - have);  // the file ends here
            break;
        }
        done += want;
        at += want;
    }
    return had;
}

uint16_t CFileBytes::U16(int64_t offset) {
    uint8_t b[2];
    Read(offset, b, 2);
    return LeU16(b);
}

uint32_t CFileBytes::U32(int64_t offset) {
    uint8_t b[4];
    Read(offset, b, 4);
    return LeU32(b);
}

void CFileBytes::Reset() {
    m_blocks.clear();
    m_last = nullptr;
}
