#include "document/file_bytes.h"

#include <algorithm>

#include "platform/error_text.h"

uint8_t* CFileBytes::NewBlockStorage() {
    if (m_slabBlocksFree == 0) {
        const uint64_t fileBlocks = (Length() + kBlockSize - 1) / kBlockSize;
        const size_t blocks = static_cast<size_t>(std::clamp<uint64_t>(fileBlocks, 1, kMaxBlocksPerSlab));
        m_slabs.emplace_back(blocks * kBlockSize);
        m_slabBlocksFree = blocks;
    }
    const CBigBytes& slab = m_slabs.back();
    return slab.data() + slab.size() - kBlockSize * m_slabBlocksFree--;
}

const CFileBytes::Block& CFileBytes::Fetch(uint64_t index) {
    if (m_last && m_lastIndex == index) return *m_last;
    auto found = m_blocks.find(index);
    if (found == m_blocks.end()) {
        if (m_blocks.size() >= kMaxBlocks) Reset();
        uint8_t* storage = NewBlockStorage();
        Block block;
        ++m_fileReads;
        block.size = m_file.ReadAt(static_cast<int64_t>(index * kBlockSize), storage, kBlockSize);
        if (block.size == 0) {
            ++m_slabBlocksFree;  // past the end: nothing to keep
        } else {
            block.bytes = storage;
        }
        found = m_blocks.emplace(index, block).first;
    }
    m_lastIndex = index;
    m_last = &found->second;
    return *m_last;
}

size_t CFileBytes::Read(int64_t offset, uint8_t* out, size_t count) {
    if (offset < 0) throw CFileException(CFileException::seek, SystemErrorCode(CSystemError::invalidSeek), m_file.GetFilePath());
    size_t had = 0;
    size_t done = 0;
    uint64_t at = static_cast<uint64_t>(offset);
    while (done < count) {
        const Block& block = Fetch(at / kBlockSize);
        const size_t within = static_cast<size_t>(at % kBlockSize);
        const size_t want = std::min(count - done, kBlockSize - within);
        const size_t have = within < block.size ? std::min(want, block.size - within) : 0;
        if (have) std::memcpy(out + done, block.bytes + within, have);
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

const uint8_t* CFileBytes::View(int64_t offset, size_t count, uint8_t* scratch) {
    if (offset >= 0) {
        const uint64_t at = static_cast<uint64_t>(offset);
        const size_t within = static_cast<size_t>(at % kBlockSize);
        const Block& block = Fetch(at / kBlockSize);
        if (within < block.size && count <= block.size - within) return block.bytes + within;
    }
    Read(offset, scratch, count);
    return scratch;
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

uint64_t CFileBytes::Length() {
    if (!m_lengthKnown) {
        m_length = m_file.GetLength();
        m_lengthKnown = true;
    }
    return m_length;
}

void CFileBytes::Reset() {
    m_lengthKnown = false;
    m_blocks.clear();
    m_slabs.clear();
    m_slabBlocksFree = 0;
    m_last = nullptr;
}
