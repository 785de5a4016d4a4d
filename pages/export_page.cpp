#include "pages/export_page.h"

#include <algorithm>
#include <cstring>

#include "pages/address_translation.h"
#include "pages/formats.h"
#include "platform/widen.h"

namespace {

namespace exports {
constexpr int kSize = 40;
constexpr int kMajorVersion = 8;
constexpr int kMinorVersion = 10;
constexpr int kName = 12;
constexpr int kBase = 16;
constexpr int kNumberOfFunctions = 20;
constexpr int kNumberOfNames = 24;
constexpr int kAddressOfNames = 32;
constexpr int kAddressOfNameOrdinals = 36;
}  // namespace exports

constexpr size_t kInternalNameBytes = 260;
constexpr size_t kNameBytes = 256;
constexpr uint32_t kBlockEntries = 80;

// count bytes of a table at offset + skip (unsigned 32-bit); a table that
// lies in no section reads as zeros.
void ReadTable(CDocument& document, int32_t table, uint32_t skip, uint8_t* out, size_t count) {
    if (table == -1) {
        std::memset(out, 0, count);
        return;
    }
    document.Bytes().Read(static_cast<uint32_t>(table) + skip, out, count);
}

// The name at nameRva as a new cell: the 256 bytes there up to the first
// zero, or "获取失败(0x%x)" of the row where the address lies in no section.
void AddExportedName(CDocument& document, CRows& rows, uint32_t nameRva, uint32_t row) {
    const int32_t at = RvaToFileOffset(document, nameRva);
    if (at <= 0) {
        rows.AddCell(CString::Formatted(u"获取失败(0x%x)", row).str());
        return;
    }
    uint8_t copy[kNameBytes];
    AddWidenedCell(rows, document.Bytes().View(at, kNameBytes, copy), kNameBytes);
}

// One row per name pointer, at most one per four bytes of the file.
CRows NameRows(CDocument& document, const uint8_t* directory) {
    const uint64_t inFile = document.Bytes().Length() / 4;
    const uint32_t count =
        static_cast<uint32_t>(std::min<uint64_t>(LeU32(directory + exports::kNumberOfNames), inFile));
    const int32_t names = RvaToFileOffset(document, LeU32(directory + exports::kAddressOfNames));
    const int32_t ordinals = RvaToFileOffset(document, LeU32(directory + exports::kAddressOfNameOrdinals));

    CRows rows;
    // A stated count the names may not bear out reserves no more than a
    // million rows; the text is reserved once the first names are known.
    const size_t reserved = std::min<uint32_t>(count, 1u << 20);
    rows.reserve(reserved, 3);
    uint8_t nameBlock[4 * kBlockEntries];
    uint8_t ordinalBlock[2 * kBlockEntries];
    for (uint32_t first = 0; first < count; first += kBlockEntries) {
        const uint32_t k = std::min(kBlockEntries, count - first);
        ReadTable(document, names, 4 * first, nameBlock, 4 * k);
        ReadTable(document, ordinals, 2 * first, ordinalBlock, 2 * k);
        for (uint32_t e = 0; e < k; ++e) {
            const uint32_t row = first + e;
            rows.AddRow();
            AddRowNumberCell(rows, row);
            AddHexCell(rows, LeU16(ordinalBlock + 2 * e));
            AddExportedName(document, rows, LeU32(nameBlock + 4 * e), row);
        }
        // Room for the rest at the first block's length per row, plus the
        // longer row numbers and ordinals to come, so the text is seldom
        // moved.
        if (first == 0 && k < count) rows.reserve(reserved, 3, rows.TextUnits() * 9 / 8 / k + 10);
    }
    return rows;
}

}  // namespace

void FillExportPage(CDocument& document, CPageView& page) {
    if (!page.HasWindow()) return;
    page.SetRows(IDC_EXPORT_LIST, {});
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
            page.SetRows(IDC_EXPORT_LIST, NameRows(document, d));
        }
    }
    for (int id = kFirst; id <= IDC_EXPORT_NOTES; ++id) page.SetText(id, texts[id - kFirst]);
}
