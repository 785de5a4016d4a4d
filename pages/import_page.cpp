#include "pages/import_page.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pages/address_translation.h"
#include "pages/document_rows.h"
#include "pages/formats.h"
#include "pages/table_entries.h"
#include "platform/widen.h"

namespace {

constexpr size_t kDllNameBytes = 259;  // kept bytes; the rest of a longer name is not read
constexpr size_t kDllNameShown = 255;
constexpr size_t kHintBytes = 2;
constexpr size_t kFunctionNameBytes = 256;

using Descriptor = std::array<uint8_t, descriptor::kSize>;

// Descriptor i of the table at offset (unsigned 32-bit arithmetic).
Descriptor ReadDescriptor(CDocument& document, uint32_t table, int64_t i) {
    Descriptor d{};
    const uint32_t at = table + static_cast<uint32_t>(descriptor::kSize * i);
    document.Bytes().Read(at, d.data(), d.size());
    return d;
}

// The most rows the table may have: Size / 20 - 1, and no more descriptors
// than the file holds from the table on.
int64_t DescriptorLimit(CDocument& document, uint32_t table, uint32_t size) {
    const int64_t stated = int64_t{size} / descriptor::kSize - 1;
    return std::max<int64_t>(0, std::min(stated, static_cast<int64_t>(document.Bytes().EntriesFrom(table, descriptor::kSize))));
}

bool IsZero(const uint8_t* p, size_t n) {
    return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
}

// The fill counts the DLL rows this far; a table with more shows this
// many and a "+" in the count field, and the list counts the rest only as
// far as a reader asks.
constexpr size_t kCountedDlls = 10000;

// The DLL's name as bytes: those at nameRva up to the first zero, at most
// 255, where they lie in the cache or copied into scratch (kDllNameBytes,
// zero past the end of the file); empty where the address lies in no
// section.
std::string_view DllNameBytes(CDocument& document, uint32_t nameRva, uint8_t* scratch) {
    const int32_t at = RvaToFileOffset(document, nameRva);
    if (at <= 0) return {};
    const uint8_t* bytes = document.Bytes().View(at, kDllNameBytes, scratch);
    return {reinterpret_cast<const char*>(bytes), WidenedLength(bytes, kDllNameShown)};
}

// The same name widened.
CString DllName(CDocument& document, uint32_t nameRva) {
    uint8_t copy[kDllNameBytes];
    const std::string_view name = DllNameBytes(document, nameRva, copy);
    return WidenBytes(reinterpret_cast<const uint8_t*>(name.data()), name.size());
}

// One row per descriptor before the all-zero one, at most limit rows
// (Size / 20 - 1, and no more than the file holds). A table of non-zero
// descriptors may run as long as the file: it is counted only as far as a
// reader asks, and no further once the document's bytes have changed.
class CDllRows final : public CDocumentRows {
public:
    CDllRows(CDocument& document, uint32_t table, int64_t limit)
        : CDocumentRows(document, 0, 2), m_table(table), m_limit(static_cast<uint64_t>(limit)),
          m_generation(document.Generation()) {}

    size_t Count() const override { return CountUpTo(SIZE_MAX); }
    bool CountsByReading() const override { return true; }
    size_t Bound() const override { return static_cast<size_t>(std::min<uint64_t>(m_limit, SIZE_MAX)); }

    size_t CountUpTo(size_t limit) const override {
        while (!m_ended && m_known < limit && m_document.Generation() == m_generation) {
            uint8_t scratch[descriptor::kSize];
            const uint32_t at = m_table + static_cast<uint32_t>(descriptor::kSize * m_known);
            if (m_known == m_limit || IsZero(m_document.Bytes().View(at, sizeof scratch, scratch), sizeof scratch))
                m_ended = true;
            else
                ++m_known;
        }
        return static_cast<size_t>(std::min<uint64_t>(m_known, limit));
    }

private:
    void Compute(size_t row, CRow& cells) const override {
        const Descriptor d = ReadDescriptor(m_document, m_table, static_cast<int64_t>(row));
        cells[0].Assign(RowNumber(static_cast<int64_t>(row)).Text());
        cells[1] = DllName(m_document, LeU32(d.data() + descriptor::kName));
    }
    // The same cells as bytes, the name where it lies in the cache.
    void ComputeBytes(size_t row, CByteRow& cells) const override {
        const Descriptor d = ReadDescriptor(m_document, m_table, static_cast<int64_t>(row));
        cells.Begin(2);
        PutRowNumberCell(cells, 0, static_cast<int64_t>(row));
        char* copy = cells.Room(kDllNameBytes);
        const std::string_view name =
            DllNameBytes(m_document, LeU32(d.data() + descriptor::kName), reinterpret_cast<uint8_t*>(copy));
        if (name.data() == copy) cells.Commit(1, copy, copy + name.size());
        else cells.SetBytes(1, name);
    }
    uint32_t m_table;
    uint64_t m_limit;
    uint64_t m_generation;
    mutable uint64_t m_known = 0;  // descriptors before the zero one, so far
    mutable bool m_ended = false;
};

// The thunk array at offset up to its zero thunk, one row per thunk the
// file holds whole. An array may run as long as the file: it is counted
// only as far as a reader asks, and no further once the document's bytes
// have changed.
class CFunctionRows final : public CDocumentRows {
public:
    CFunctionRows(CDocument& document, uint32_t thunks, bool pe32Plus)
        : CDocumentRows(document, 0, 3), m_thunks(thunks), m_width(pe32Plus ? 8 : 4),
          m_inFile(document.Bytes().EntriesFrom(thunks, m_width)), m_generation(document.Generation()) {}

    size_t Count() const override { return CountUpTo(SIZE_MAX); }
    bool CountsByReading() const override { return true; }
    size_t Bound() const override { return static_cast<size_t>(std::min<uint64_t>(m_inFile, SIZE_MAX)); }

    size_t CountUpTo(size_t limit) const override {
        // The thunks are scanned where they lie in the byte cache, to the
        // end of each block (a thunk across two is copied).
        constexpr uint64_t kBlock = CFileBytes::kBlockSize;
        uint8_t copy[kBlock];
        while (!m_ended && m_known < limit && m_document.Generation() == m_generation) {
            const int64_t at = int64_t{m_thunks} + static_cast<int64_t>(m_known * m_width);
            const uint64_t inBlock = std::max<uint64_t>(1, (kBlock - static_cast<uint64_t>(at) % kBlock) / m_width);
            const uint64_t n = std::min<uint64_t>(inBlock, m_inFile - m_known);
            if (n == 0) {
                m_ended = true;
                break;
            }
            const uint8_t* piece = m_document.Bytes().View(at, n * m_width, copy);
            uint64_t k = 0;
            while (k < n && !IsZero(piece + k * m_width, m_width)) ++k;
            m_known += k;
            m_ended = k < n;
        }
        return static_cast<size_t>(std::min<uint64_t>(m_known, limit));
    }

private:
    uint64_t Thunk(size_t row) const {
        // A DLL's array is often a few thunks: only those counted are copied.
        const uint8_t* p = m_entries.At(m_document.Bytes(), row, m_known);
        return m_width == 8 ? LeU64(p) : LeU32(p);
    }
    bool ByOrdinal(uint64_t thunk) const { return (thunk >> (m_width * 8 - 1)) & 1; }
    // The file offset of a hint and name; they usually lie in one section,
    // whose span is searched for once.
    int32_t NameOffset(uint64_t thunk) const {
        const uint32_t rva = static_cast<uint32_t>(thunk);
        if (!m_span.Holds(rva)) m_span = RvaSpan(m_document, rva);
        return m_span.Translate(rva);
    }

    void Compute(size_t row, CRow& cells) const override {
        const uint64_t thunk = Thunk(row);
        cells[0].Assign(RowNumber(static_cast<int64_t>(row)).Text());
        if (ByOrdinal(thunk)) {
            cells[1].Assign(Hex(static_cast<uint16_t>(thunk)).Text());
            cells[2].Assign(u"<按序号导入>");
            return;
        }
        // The hint and name; "0x0" and nothing where the address lies in
        // no section.
        const int32_t at = NameOffset(thunk);
        if (at <= 0) {
            cells[1].Assign(Hex(0u).Text());
            cells[2].Empty();
            return;
        }
        uint8_t copy[kHintBytes + kFunctionNameBytes];
        const uint8_t* entry = m_document.Bytes().View(at, sizeof copy, copy);
        cells[1].Assign(Hex(LeU16(entry)).Text());
        AssignWidened(cells[2], entry + kHintBytes, kFunctionNameBytes);
    }

    // The same cells as bytes, the name where it lies in the cache.
    void ComputeBytes(size_t row, CByteRow& cells) const override {
        const uint64_t thunk = Thunk(row);
        cells.Begin(3);
        PutRowNumberCell(cells, 0, static_cast<int64_t>(row));
        if (ByOrdinal(thunk)) {
            PutHexCell(cells, 1, static_cast<uint16_t>(thunk));
            cells.WideCell(2).Assign(u"<按序号导入>");
            return;
        }
        const int32_t at = NameOffset(thunk);
        if (at <= 0) {
            PutHexCell(cells, 1, 0u);
            return;
        }
        char* copy = cells.Room(kHintBytes + kFunctionNameBytes);
        const uint8_t* entry =
            m_document.Bytes().View(at, kHintBytes + kFunctionNameBytes, reinterpret_cast<uint8_t*>(copy));
        const char* name = reinterpret_cast<const char*>(entry) + kHintBytes;
        const size_t length = WidenedLength(entry + kHintBytes, kFunctionNameBytes);
        if (entry == reinterpret_cast<const uint8_t*>(copy)) cells.Commit(2, name, name + length);
        else cells.SetBytes(2, std::string_view(name, length));
        PutHexCell(cells, 1, LeU16(entry));
    }

    uint32_t m_thunks;
    size_t m_width;
    uint64_t m_inFile;           // thunks the file holds whole from the array on
    uint64_t m_generation;
    mutable uint64_t m_known = 0;  // thunks before the zero one, so far
    mutable bool m_ended = false;
    mutable CTranslationSpan m_span;  // holds nothing at first
    mutable CTableEntries m_entries{m_thunks, static_cast<uint32_t>(m_width), false};
};

}  // namespace

void FillImportDllList(CDocument& document, CPageView& page) {
    if (!page.HasWindow()) return;
    CRowSourcePtr dlls = StoredRows();
    page.SetList(IDC_IMPORT_DLL_LIST, dlls);
    CString count;
    if (document.IsOpen()) {
        const DataDirectory directory = document.NtHeaders().Directory(kDirectoryImport);
        if (directory.VirtualAddress == 0) {
            count = u"暂无信息";
        } else {
            const int32_t table = RvaToFileOffset(document, directory.VirtualAddress);
            if (table == -1) {
                // Nothing of an earlier file may stay on show.
                page.SetList(IDC_IMPORT_FUNCTION_LIST, StoredRows());
                page.SetText(IDC_IMPORT_DLL_COUNT, CString());
                page.SetText(IDC_IMPORT_FORWARDER, CString());
                page.SetText(IDC_IMPORT_MODULE, CString());
                return;
            }
            const uint32_t at = static_cast<uint32_t>(table);
            auto rows = std::make_shared<CDllRows>(document, at, DescriptorLimit(document, at, directory.Size));
            const size_t n = rows->CountUpTo(kCountedDlls + 1);
            count = Decimal(static_cast<int>(std::min(n, kCountedDlls)));
            if (n > kCountedDlls) count += u'+';
            dlls = std::move(rows);
            page.SetList(IDC_IMPORT_DLL_LIST, dlls);
        }
    }
    document.SetLastRow(PAGE_IMPORTS, 0);
    ShowImportFunctions(document, page, *dlls, 0);
    page.SetText(IDC_IMPORT_DLL_COUNT, count);
}

void ShowImportFunctions(CDocument& document, CPageView& page, const CRowSource& dlls, int index) {
    if (!page.HasWindow()) return;
    CRowSourcePtr functions = StoredRows();
    CString forwarder, module;
    // dlls is the list of this table's descriptors: the row's module is the
    // name its descriptor points to.
    if (index >= 0 && dlls.CountUpTo(static_cast<size_t>(index) + 1) > static_cast<size_t>(index)) {
        const CNtHeaders headers = document.NtHeaders();
        const DataDirectory directory = headers.Directory(kDirectoryImport);
        const int32_t table =
            document.IsOpen() && directory.VirtualAddress ? RvaToFileOffset(document, directory.VirtualAddress) : -1;
        if (table != -1 && index < DescriptorLimit(document, static_cast<uint32_t>(table), directory.Size)) {
            const Descriptor d = ReadDescriptor(document, static_cast<uint32_t>(table), index);
            module = DllName(document, LeU32(d.data() + descriptor::kName));
            forwarder = Hex(LeU32(d.data() + descriptor::kForwarderChain));
            const uint32_t original = LeU32(d.data() + descriptor::kOriginalFirstThunk);
            const uint32_t thunkRva = original ? original : LeU32(d.data() + descriptor::kFirstThunk);
            const int32_t thunks = RvaToFileOffset(document, thunkRva);
            if (thunks != -1)
                functions = std::make_shared<CFunctionRows>(document, static_cast<uint32_t>(thunks), headers.IsPe32Plus());
        }
    }
    page.SetList(IDC_IMPORT_FUNCTION_LIST, std::move(functions));
    page.SetText(IDC_IMPORT_FORWARDER, forwarder);
    page.SetText(IDC_IMPORT_MODULE, module);
}
