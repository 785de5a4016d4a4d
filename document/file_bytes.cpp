/*
 * Serves reads at any offset from cached file blocks. Read and View split an offset into block and
 * position and ask Fetch, which tries the recent blocks, then FetchAny the slot map, and on a miss
 * Load reads a run from the file. Slots are linked from oldest to newest use; once the cache is
 * full, TakeSlot reuses the oldest. Everything here describes one state of the file, so Reset must
 * run whenever that state changes.
 */
#include "document/file_bytes.h"

#include <algorithm>

#include "platform/error_text.h"

uint32_t CFileBytes::TakeSlot() {
    if (m_slots.size() < kMaxBlocks) {
        // True when the existing slabs are all used up. Load may already have added the slab for a
        // direct read, and then this adds no second one.
        if (m_storage.size() * kSlotsPerSlab == m_slots.size()) AddSlab();
        m_slots.emplace_back();
        return static_cast<uint32_t>(m_slots.size() - 1);
    }
    const uint32_t slot = m_oldest;  // full: give up the least recently used
    Unlink(slot);
    // The map entry is erased while the slot still holds its old block index, which Load
    // overwrites next.
    m_slotOf.erase(m_slots[slot].index);
    return slot;
}

void CFileBytes::AddSlab() {
    std::unique_ptr<uint8_t, SlabFree> slab(static_cast<uint8_t*>(AllocateBlockMemory(kBlockMemoryPiece)));
    m_storage.push_back(std::move(slab));
}

// A slot not yet in the list has no neighbours and is neither end, so unlinking it changes
// nothing. MakeNewest relies on this for fresh slots.
void CFileBytes::Unlink(uint32_t slot) {
    Slot& s = m_slots[slot];
    if (s.older != kNone) m_slots[s.older].newer = s.newer;
    else if (m_oldest == slot) m_oldest = s.newer;
    if (s.newer != kNone) m_slots[s.newer].older = s.older;
    else if (m_newest == slot) m_newest = s.older;
    s.older = s.newer = kNone;
}

void CFileBytes::MakeNewest(uint32_t slot) {
    if (m_newest == slot) return;
    // With slots 3, 5, 7 from oldest to newest, moving 3 first makes 5 the oldest, then links 3
    // after 7: 5, 7, 3.
    Unlink(slot);
    Slot& s = m_slots[slot];
    s.older = m_newest;
    if (m_newest != kNone) m_slots[m_newest].newer = slot;
    m_newest = slot;
    if (m_oldest == kNone) m_oldest = slot;
}

void CFileBytes::Load(uint64_t index, size_t run) {
    // Rounded up to count a partial last block: 10000 bytes make 3 blocks, the last holding 1808.
    const uint64_t fileBlocks = (Length() + kBlockSize - 1) / kBlockSize;
    // The run stops at the end of the file or at a block already cached, so no block ever holds
    // two slots. The caller has checked that index itself is not cached.
    size_t n = 1;
    while (n < run && index + n < fileBlocks && !m_slotOf.count(index + n)) ++n;
    ForgetRecent();  // a slot taken below may be one they point into

    const int64_t at = static_cast<int64_t>(index * kBlockSize);
    // While the cache grows, the run's slots are the next ones, side by
    // side in one slab: the file is read straight into them. Otherwise it
    // goes through a buffer, so a failed read costs no block.
    const size_t next = m_slots.size();
    // Separate slabs are not adjacent in memory, so a run that would cross into the next one
    // cannot be read directly.
    const bool direct = next + n <= kMaxBlocks && next % kSlotsPerSlab + n <= kSlotsPerSlab;
    uint8_t* target = nullptr;
    if (direct) {
        if (m_storage.size() * kSlotsPerSlab == next) AddSlab();
        target = SlotBytes(static_cast<uint32_t>(next));
    } else {
        m_runBuffer.resize(kMaxRun * kBlockSize);
        target = m_runBuffer.data();
    }
    ++m_fileReads;
    const size_t got = m_file.ReadAt(at, target, n * kBlockSize);
    for (size_t k = 0; k < n; ++k) {
        const size_t first = k * kBlockSize;
        // A short read is shared out in order: 5000 bytes over three blocks give sizes 4096, 904
        // and 0.
        const size_t size = got > first ? std::min(kBlockSize, got - first) : 0;
        const uint32_t slot = TakeSlot();
        if (!direct) std::memcpy(SlotBytes(slot), target + first, size);
        m_slots[slot].index = index + k;
        m_slots[slot].size = size;
        m_slotOf[index + k] = slot;
        MakeNewest(slot);
    }
}

void CFileBytes::ForgetRecent() {
    for (Recent& recent : m_recent) recent.index = UINT64_MAX;
}

CFileBytes::Block CFileBytes::FetchAny(uint64_t index) {
    for (size_t i = 0; i < kRecent; ++i) {
        if (m_recent[i].index == index) {
            m_lastRecent = i;
            return m_recent[i].block;
        }
    }
    Block block;
    if (index < (Length() + kBlockSize - 1) / kBlockSize) {  // past the end: nothing to keep
        auto found = m_slotOf.find(index);
        if (found == m_slotOf.end()) {
            // A scan: the miss follows the last one's run, or the block
            // before is cached (scans of several tables take turns).
            size_t run = 1;
            // Each miss that continues the scan doubles the run up to kMaxRun. Reading from block
            // 0 of an empty cache, the misses load block 0, then 1-2, then 3-6.
            if (index == m_runEnd) run = std::min(kMaxRun, std::max<size_t>(2, m_runLength * 2));
            else if (index > 0 && m_slotOf.count(index - 1)) run = kMaxRun;
            Load(index, run);
            found = m_slotOf.find(index);
            m_runLength = run;
            // The next miss of this scan falls on the first block after the run that is not
            // cached, so m_runEnd is moved there.
            m_runEnd = index + 1;
            while (m_slotOf.count(m_runEnd) && m_runEnd < index + run) ++m_runEnd;
        } else {
            MakeNewest(found->second);
        }
        block = {SlotBytes(found->second), m_slots[found->second].size};
    }
    // The recent entries are replaced in turn. An empty block past the end is remembered too.
    m_lastRecent = m_nextRecent++ % kRecent;
    m_recent[m_lastRecent] = {index, block};
    return block;
}

size_t CFileBytes::Read(int64_t offset, uint8_t* out, size_t count) {
    if (offset < 0) throw CFileException(CFileException::seek, SystemErrorCode(CSystemError::invalidSeek), m_file.GetFilePath());
    size_t had = 0;
    size_t done = 0;
    uint64_t at = static_cast<uint64_t>(offset);
    while (done < count) {
        const Block block = Fetch(at / kBlockSize);
        const size_t within = static_cast<size_t>(at % kBlockSize);
        const size_t want = std::min(count - done, kBlockSize - within);
        const size_t have = within < block.size ? std::min(want, block.size - within) : 0;
        if (have) std::memcpy(out + done, block.bytes + within, have);
        // In a 10-byte file, reading 4 bytes at offset 8 copies 2, zeroes 2 and returns 2.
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
        const Block block = Fetch(at / kBlockSize);
        if (within < block.size && count <= block.size - within) return block.bytes + within;
    }
    // Reached when the bytes cross a block or the end of the file, and for a negative offset, on
    // which Read throws.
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
        m_length = m_file.IsOpen() ? m_file.GetLength() : 0;
        // Set only after GetLength returns, so if that throws, the next call asks again.
        m_lengthKnown = true;
    }
    return m_length;
}

void CFileBytes::Reset() {
    m_lengthKnown = false;
    // Swapped out, not cleared: the memory goes back now.
    std::unordered_map<uint64_t, uint32_t>().swap(m_slotOf);
    std::vector<Slot>().swap(m_slots);
    std::vector<std::unique_ptr<uint8_t, SlabFree>>().swap(m_storage);
    std::vector<uint8_t>().swap(m_runBuffer);
    m_oldest = m_newest = kNone;
    ForgetRecent();
    m_runEnd = UINT64_MAX;
    m_runLength = 0;
}
