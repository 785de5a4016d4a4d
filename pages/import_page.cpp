#include "pages/import_page.h"

#include <algorithm>

#include "pages/address_translation.h"
#include "pages/formats.h"
#include "platform/widen.h"

namespace {

namespace descriptor {
constexpr int kSize = 20;
constexpr int kOriginalFirstThunk = 0;
constexpr int kForwarderChain = 8;
constexpr int kName = 12;
constexpr int kFirstThunk = 16;
}  // namespace descriptor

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

bool IsTerminator(const Descriptor& d) {
    return std::all_of(d.begin(), d.end(), [](uint8_t b) { return b == 0; });
}

// The most rows the table may have: Size / 20 - 1, and no more descriptors
// than the file could hold.
int64_t DescriptorLimit(CDocument& document, uint32_t size) {
    const int64_t stated = int64_t{size} / descriptor::kSize - 1;
    const int64_t inFile = static_cast<int64_t>(document.Bytes().Length() / descriptor::kSize);
    return std::max<int64_t>(0, std::min(stated, inFile));
}

// The DLL's name as a new cell: the bytes at nameRva up to the first zero,
// at most 255; empty where the address lies in no section.
void AddDllName(CDocument& document, CRows& rows, uint32_t nameRva) {
    const int32_t at = RvaToFileOffset(document, nameRva);
    if (at <= 0) {
        rows.AddCell(0);
        return;
    }
    uint8_t copy[kDllNameBytes];  // zero past the end of the file
    AddWidenedCell(rows, document.Bytes().View(at, sizeof copy, copy), kDllNameShown);
}

CRows DllRows(CDocument& document, uint32_t table, int64_t limit) {
    CRows rows;
    for (int64_t i = 0; i < limit; ++i) {
        const Descriptor d = ReadDescriptor(document, table, i);
        if (IsTerminator(d)) break;
        rows.AddRow();
        AddRowNumberCell(rows, i);
        AddDllName(document, rows, LeU32(d.data() + descriptor::kName));
    }
    return rows;
}

// The hint and name at nameRva as two new cells; "0x0" and nothing where
// the address lies in no section.
void AddHintAndName(CDocument& document, CRows& rows, uint32_t nameRva) {
    const int32_t at = RvaToFileOffset(document, nameRva);
    if (at <= 0) {
        AddHexCell(rows, 0u);
        rows.AddCell(0);
        return;
    }
    uint8_t copy[kHintBytes + kFunctionNameBytes];
    const uint8_t* entry = document.Bytes().View(at, sizeof copy, copy);
    AddHexCell(rows, LeU16(entry));
    AddWidenedCell(rows, entry + kHintBytes, kFunctionNameBytes);
}

// The thunk array at offset, up to its zero thunk; the end of the file
// reads as that zero.
CRows FunctionRows(CDocument& document, uint32_t thunks, bool pe32Plus) {
    const size_t width = pe32Plus ? 8 : 4;
    const int ordinalBit = pe32Plus ? 63 : 31;
    CRows rows;
    int64_t at = thunks;
    for (int64_t k = 0;; ++k, at += static_cast<int64_t>(width)) {
        uint8_t b[8] = {};
        document.Bytes().Read(at, b, width);
        const uint64_t thunk = pe32Plus ? LeU64(b) : LeU32(b);
        if (thunk == 0) break;
        rows.AddRow();
        AddRowNumberCell(rows, k);
        if ((thunk >> ordinalBit) & 1) {
            AddHexCell(rows, static_cast<uint16_t>(thunk));
            rows.AddCell(u"<按序号导入>");
        } else {
            AddHintAndName(document, rows, static_cast<uint32_t>(thunk));
        }
    }
    return rows;
}

}  // namespace

void FillImportDllList(CDocument& document, CPageView& page) {
    if (!page.HasWindow()) return;
    page.SetRows(IDC_IMPORT_DLL_LIST, {});
    CString count;
    if (document.IsOpen()) {
        const DataDirectory directory = document.NtHeaders().Directory(kDirectoryImport);
        if (directory.VirtualAddress == 0) {
            count = u"暂无信息";
        } else {
            const int32_t table = RvaToFileOffset(document, directory.VirtualAddress);
            if (table == -1) {
                // Nothing of an earlier file may stay on show.
                page.SetRows(IDC_IMPORT_FUNCTION_LIST, {});
                page.SetText(IDC_IMPORT_DLL_COUNT, CString());
                page.SetText(IDC_IMPORT_FORWARDER, CString());
                page.SetText(IDC_IMPORT_MODULE, CString());
                return;
            }
            CRows rows = DllRows(document, static_cast<uint32_t>(table), DescriptorLimit(document, directory.Size));
            count = Decimal(static_cast<int>(rows.size()));
            page.SetRows(IDC_IMPORT_DLL_LIST, std::move(rows));
        }
    }
    g_lastDllRow = 0;
    ShowImportFunctions(document, 0);
    page.SetText(IDC_IMPORT_DLL_COUNT, count);
}

void ShowImportFunctions(CDocument& document, int index) {
    CPageView* page = g_pages[PAGE_IMPORTS].page;
    if (!page || !page->HasWindow()) return;
    page->SetRows(IDC_IMPORT_FUNCTION_LIST, {});
    CString forwarder;
    // A row the DLL list holds lies before the table's terminator.
    const bool listed = index >= 0 && !page->ItemText(IDC_IMPORT_DLL_LIST, index, 0).IsEmpty();
    if (document.IsOpen() && listed) {
        const CNtHeaders headers = document.NtHeaders();
        const DataDirectory directory = headers.Directory(kDirectoryImport);
        const int32_t table = directory.VirtualAddress ? RvaToFileOffset(document, directory.VirtualAddress) : -1;
        if (table != -1 && index < DescriptorLimit(document, directory.Size)) {
            const Descriptor d = ReadDescriptor(document, static_cast<uint32_t>(table), index);
            forwarder = Hex(LeU32(d.data() + descriptor::kForwarderChain));
            const uint32_t original = LeU32(d.data() + descriptor::kOriginalFirstThunk);
            const uint32_t thunkRva = original ? original : LeU32(d.data() + descriptor::kFirstThunk);
            const int32_t thunks = RvaToFileOffset(document, thunkRva);
            if (thunks != -1)
                page->SetRows(IDC_IMPORT_FUNCTION_LIST,
                              FunctionRows(document, static_cast<uint32_t>(thunks), headers.IsPe32Plus()));
        }
    }
    page->SetText(IDC_IMPORT_FORWARDER, forwarder);
    page->SetText(IDC_IMPORT_MODULE, page->ItemText(IDC_IMPORT_DLL_LIST, index, 1));
}
