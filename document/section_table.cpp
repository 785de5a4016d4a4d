#include "document/section_table.h"

#include <algorithm>
#include <queue>

void CSectionTable::Load(CFileBytes& bytes, uint32_t lfanew, uint16_t count, uint16_t sizeOfOptionalHeader) {
    Reset();
    m_count = count;
    // The headers lie side by side. Those the file holds are read in one
    // run (the last one perhaps cut by the end of the file); the rest read
    // as zeros and are not kept. Where the offsets would wrap past 2^32
    // (they never reach that far in a file a 32-bit e_lfanew opens), all
    // are read as the rule gives them.
    static_assert(sizeof(SectionHeader) == section::kSize);
    const uint32_t base = lfanew + 24u + sizeOfOptionalHeader;
    const uint64_t end = base + uint64_t{section::kSize} * count;
    if (end <= (uint64_t{1} << 32)) {
        const uint64_t length = bytes.Length();
        const uint64_t inFile = base < length ? (length - base + section::kSize - 1) / section::kSize : 0;
        m_headers.resize(static_cast<size_t>(std::min<uint64_t>(count, inFile)));
        bytes.Read(base, reinterpret_cast<uint8_t*>(m_headers.data()), m_headers.size() * section::kSize);
    } else {
        m_headers.resize(count);
        for (uint32_t i = 0; i < count; ++i) bytes.Read(static_cast<uint32_t>(base + 40u * i), m_headers[i].data(), section::kSize);
    }
    const uint32_t held = static_cast<uint32_t>(m_headers.size());

    // Cut the address space into segments, each owned by the lowest-numbered
    // header whose range [VirtualAddress, VirtualAddress + SizeOfRawData)
    // covers it. A range whose end wraps past 2^32 holds nothing, as the
    // unsigned comparison of the rule never succeeds for it.
    struct Range { uint32_t start; uint64_t end; int32_t index; };
    CTableVector<Range> ranges;
    CTableVector<uint64_t> bounds;
    ranges.reserve(held);
    bounds.reserve(2 * size_t{held});
    for (uint32_t i = 0; i < held; ++i) {
        const uint32_t va = LeU32(m_headers[i].data() + section::kVirtualAddress);
        const uint32_t raw = LeU32(m_headers[i].data() + section::kSizeOfRawData);
        const uint64_t end = uint64_t{va} + raw;
        if (raw == 0 || end >= (uint64_t{1} << 32)) continue;
        ranges.push_back({va, end, static_cast<int32_t>(i)});
        bounds.push_back(va);
        bounds.push_back(end);
    }
    // Tables usually list their sections in address order: then the
    // ranges are in order already, and the bounds nearly so.
    const auto byStart = [](const Range& a, const Range& b) { return a.start < b.start; };
    if (!std::is_sorted(ranges.begin(), ranges.end(), byStart)) std::sort(ranges.begin(), ranges.end(), byStart);
    if (!std::is_sorted(bounds.begin(), bounds.end())) std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    m_segments.reserve(bounds.size());

    using Active = std::pair<int32_t, uint64_t>;  // index, end
    std::priority_queue<Active, CTableVector<Active>, std::greater<>> active;
    size_t next = 0;
    for (uint64_t at : bounds) {
        while (next < ranges.size() && ranges[next].start == at) {
            active.push({ranges[next].index, ranges[next].end});
            ++next;
        }
        while (!active.empty() && active.top().second <= at) active.pop();
        const int32_t owner = active.empty() ? -1 : active.top().first;
        if (m_segments.empty() || m_segments.back().owner != owner)
            m_segments.push_back({static_cast<uint32_t>(at), owner});
    }
    m_loaded = true;
}

int32_t CSectionTable::Translate(uint32_t rva) const {
    auto after = std::upper_bound(m_segments.begin(), m_segments.end(), rva,
                                  [](uint32_t value, const Segment& s) { return value < s.start; });
    if (after == m_segments.begin()) return -1;
    const Segment& segment = *(after - 1);
    if (segment.owner < 0) return -1;
    const uint8_t* h = m_headers[static_cast<size_t>(segment.owner)].data();
    const uint32_t offset = LeU32(h + section::kPointerToRawData) + (rva - LeU32(h + section::kVirtualAddress));
    return static_cast<int32_t>(offset);
}

CTranslationSpan CSectionTable::SpanOf(uint32_t rva) const {
    auto after = std::upper_bound(m_segments.begin(), m_segments.end(), rva,
                                  [](uint32_t value, const Segment& s) { return value < s.start; });
    CTranslationSpan span;
    span.end = after == m_segments.end() ? uint64_t{1} << 32 : after->start;
    if (after == m_segments.begin()) return span;
    const Segment& segment = *(after - 1);
    span.start = segment.start;
    if (segment.owner < 0) return span;
    const uint8_t* h = m_headers[static_cast<size_t>(segment.owner)].data();
    span.bias = LeU32(h + section::kPointerToRawData) - LeU32(h + section::kVirtualAddress);
    span.mapped = true;
    return span;
}
