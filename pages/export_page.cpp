#include "pages/export_page.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "pages/address_translation.h"
#include "pages/document_rows.h"
#include "pages/formats.h"
#include "pages/table_entries.h"
#include "platform/widen.h"

namespace {

constexpr size_t kInternalNameBytes = 260;
constexpr size_t kNameBytes = 256;
constexpr size_t kAhead = 16;  // rows

// One row per name pointer: "No:%d", the ordinal from the ordinal table,
// the name. A table that lies in no section reads as zeros.
class CNameRows final : public CDocumentRows {
public:
    CNameRows(CDocument& document, uint32_t count, int32_t names, int32_t ordinals)
        : CDocumentRows(document, count, 3), m_names(Table(names), 4, true), m_ordinals(Table(ordinals), 2, true) {}

private:
    // A table that lies in no section (-1) reads as zeros.
    static std::optional<uint32_t> Table(int32_t at) {
        if (at == -1) return std::nullopt;
        return static_cast<uint32_t>(at);
    }
    uint32_t NamePointer(size_t row) const { return LeU32(m_names.At(m_document.Bytes(), row)); }
    uint16_t Ordinal(size_t row) const { return LeU16(m_ordinals.At(m_document.Bytes(), row)); }

    // The file offset of a name's RVA. The names usually lie in one
    // section, whose span is searched for once.
    int32_t NameOffset(uint32_t rva) const {
        if (!m_span.Holds(rva)) m_span = RvaSpan(m_document, rva);
        return m_span.Translate(rva);
    }

    void Compute(size_t row, CRow& cells) const override {
        cells[0].Assign(RowNumber(static_cast<int64_t>(row)).Text());
        cells[1].Assign(Hex(Ordinal(row)).Text());
        // The 256 bytes at the name's address up to the first zero, or
        // "获取失败(0x%x)" of the row where the address lies in no section.
        const int32_t at = NameOffset(NamePointer(row));
        if (at <= 0) {
            cells[2] = CString::Formatted(u"获取失败(0x%x)", static_cast<uint32_t>(row));
            return;
        }
        uint8_t copy[kNameBytes];
        AssignWidened(cells[2], m_document.Bytes().View(at, kNameBytes, copy), kNameBytes);
    }

    // The same cells as bytes, the name where it lies in the cache.
    void ComputeBytes(size_t row, CByteRow& cells) const override {
        // Names that lie out of order wait on memory: while they do, the
        // one some rows ahead is asked for now, if its pointer and its
        // block are at hand (nothing is read for it).
        if (m_scattered)
            if (const uint8_t* pointer = m_names.Peek(row + kAhead)) {
                const int32_t ahead = NameOffset(LeU32(pointer));
                if (ahead > 0)
                    if (const uint8_t* p = m_document.Bytes().Cached(ahead)) __builtin_prefetch(p);
            }
        cells.Begin(3);
        PutRowNumberCell(cells, 0, static_cast<int64_t>(row));
        PutHexCell(cells, 1, Ordinal(row));
        const int32_t at = NameOffset(NamePointer(row));
        if (at <= 0) {
            cells.WideCell(2).Format(u"获取失败(0x%x)", static_cast<uint32_t>(row));
            return;
        }
        m_scattered = at < m_lastName || at - m_lastName > static_cast<int32_t>(kNameBytes);
        m_lastName = at;
        char* copy = cells.Room(kNameBytes);
        const uint8_t* name = m_document.Bytes().View(at, kNameBytes, reinterpret_cast<uint8_t*>(copy));
        const size_t length = WidenedLength(name, kNameBytes);
        if (name == reinterpret_cast<const uint8_t*>(copy)) cells.Commit(2, copy + length);
        else cells.SetBytes(2, std::string_view(reinterpret_cast<const char*>(name), length));
    }

    mutable CTableEntries m_names;
    mutable CTableEntries m_ordinals;
    mutable CTranslationSpan m_span;  // holds nothing at first
    mutable int32_t m_lastName = 0;   // where the last row's name lay
    mutable bool m_scattered = false;  // and it lay away from the one before
};

// The name rows: NumberOfNames, at most one per name pointer the file holds
// from the table on (one per four bytes of the file for a table that lies
// in no section).
CRowSourcePtr NameRows(CDocument& document, const uint8_t* directory) {
    const int32_t names = RvaToFileOffset(document, LeU32(directory + exports::kAddressOfNames));
    const int32_t ordinals = RvaToFileOffset(document, LeU32(directory + exports::kAddressOfNameOrdinals));
    const uint64_t inFile = document.Bytes().EntriesFrom(names == -1 ? 0 : static_cast<uint32_t>(names), 4);
    const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(LeU32(directory + exports::kNumberOfNames), inFile));
    return std::make_shared<CNameRows>(document, count, names, ordinals);
}

}  // namespace

void FillExportPage(CDocument& document, CPageView& page) {
    if (!page.HasWindow()) return;
    page.SetList(IDC_EXPORT_LIST, StoredRows());
    constexpr int kFirst = IDC_EXPORT_FUNCTION_COUNT;
    CString texts[IDC_EXPORT_NOTES - kFirst + 1];
    if (document.IsOpen()) {
        texts[IDC_EXPORT_INTERNAL_NAME - kFirst] = u"暂无信息";
        texts[IDC_EXPORT_FUNCTION_COUNT - kFirst] = u"没有找到";
        const DataDirectory directory = document.NtHeaders().Directory(kDirectoryExport);
        const int32_t at = directory.VirtualAddress ? RvaToFileOffset(document, directory.VirtualAddress) : -1;
        if (at > 0) {
            uint8_t d[exports::kSize];
            document.Bytes().Read(at, d, sizeof d);
            texts[IDC_EXPORT_FUNCTION_COUNT - kFirst] = Count(LeU32(d + exports::kNumberOfFunctions));
            texts[IDC_EXPORT_NAME_COUNT - kFirst] = Count(LeU32(d + exports::kNumberOfNames));
            texts[IDC_EXPORT_VERSION - kFirst] = Version(LeU16(d + exports::kMajorVersion), LeU16(d + exports::kMinorVersion));
            texts[IDC_EXPORT_BASE - kFirst] = Hex(LeU32(d + exports::kBase));
            const int32_t name = RvaToFileOffset(document, LeU32(d + exports::kName));
            if (name > 0) {
                uint8_t internal[kInternalNameBytes];
                document.Bytes().Read(name, internal, sizeof internal);
                texts[IDC_EXPORT_INTERNAL_NAME - kFirst] = WidenBytes(internal, sizeof internal);
            }
            page.SetList(IDC_EXPORT_LIST, NameRows(document, d));
        }
    }
    for (int id = kFirst; id <= IDC_EXPORT_NOTES; ++id) page.SetText(id, texts[id - kFirst]);
}
