/*
 * Turns the section headers of the open document into list rows and into the ten detail texts of
 * one header. Filling the list hands the page a row source that computes its cells from the
 * document on request, then resets the remembered row and shows the detail of header 0. Both entry
 * points do nothing on a page without a window.
 */
#include "pages/section_page.h"

#include <algorithm>

#include "pages/document_rows.h"
#include "pages/formats.h"
#include "pages/name_table.h"
#include "platform/widen.h"

namespace {

// Table order is the order of the lines in the detail area. The 0x00F00000 entry covers four bits,
// and the detail tests for any common bit, so 0x00500000 gives that line once.
constexpr FlagEntry kCharacteristics[] = {
    {0x00000020, u"代码节\r\n"},
    {0x00000040, u"已初始化数据\r\n"},
    {0x00000080, u"未初始化数据\r\n"},
    {0x00000200, u"含有注释\r\n"},
    {0x00000800, u"OBJ文件内容\r\n"},
    {0x00001000, u"COMDAT数据\r\n"},
    {0x00004000, u"异常处理信息\r\n"},
    {0x00008000, u"全局数据引用\r\n"},
    {0x00F00000, u"OBJ文件数据对齐信息\r\n"},
    {0x01000000, u"扩展重定位信息\r\n"},
    {0x02000000, u"如果不须要可丢弃\r\n"},
    {0x04000000, u"该节不能被缓存\r\n"},
    {0x08000000, u"该节不能被分页\r\n"},
    {0x10000000, u"该节能被共享\r\n"},
    {0x20000000, u"包含可执行代码\r\n"},
    {0x40000000, u"该节可读\r\n"},
    {0x80000000, u"该节可写\r\n"},
};

constexpr size_t kNameBytes = 8;

// The units of every characteristics line together.
constexpr size_t kCharacteristicsRoom = [] {
    // Summed at compile time, so a new table entry enlarges the detail's stack buffer by itself,
    // and a value that matches every entry still fits exactly.
    size_t n = 0;
    for (const FlagEntry& e : kCharacteristics) n += e.text.size();
    return n;
}();

// One row per header of the section table, which the document holds
// whole: "No:%d" and the name. Computed when asked for, the list costs no
// memory of its own (up to 65,535 rows).
class CSectionRows final : public CDocumentRows {
public:
    explicit CSectionRows(CDocument& document)
        : CDocumentRows(document, static_cast<size_t>(document.Sections().Count()), 2) {}

private:
    void Compute(size_t row, CRow& cells) const override {
        cells[0].Assign(RowNumber(static_cast<int64_t>(row)).Text());
        AssignWidened(cells[1], m_document.Sections().Header(static_cast<int>(row)).data() + section::kName, kNameBytes);
    }
    // The name as it lies in the table.
    void ComputeBytes(size_t row, CByteRow& cells) const override {
        cells.Begin(2);
        PutRowNumberCell(cells, 0, static_cast<int64_t>(row));
        const uint8_t* name = m_document.Sections().Header(static_cast<int>(row)).data() + section::kName;
        // A name that fills all eight bytes has no terminating zero, so the view carries an
        // explicit length.
        cells.SetBytes(1, std::string_view(reinterpret_cast<const char*>(name), WidenedLength(name, kNameBytes)));
    }
};

}  // namespace

CString SectionCharacteristicsText(uint32_t characteristics) { return FlagTexts(kCharacteristics, characteristics); }

void FillSectionList(CDocument& document, CPageView& page) {
    if (!page.HasWindow()) return;
    // The pointer is dereferenced below, so both branches must yield a real object, even with no
    // file open.
    const CRowSourcePtr list = document.IsOpen() ? std::make_shared<CSectionRows>(document) : StoredRows();
    page.SetList(IDC_SECTION_LIST, list);
    document.SetLastRow(PAGE_SECTIONS, 0);
    // With an empty section table, index 0 fails the range check there and the texts are cleared.
    ShowSectionDetail(document, page, *list, 0);
}

// The row source stays unused: the header comes from the document by index.
void ShowSectionDetail(CDocument& document, CPageView& page, const CRowSource&, int index) {
    if (!page.HasWindow()) return;

    // The fields in id order, each through one buffer: no text of its own.
    CString text;
    // IsOpen comes first so that the section count is not asked of a closed document.
    const bool shown = document.IsOpen() && index >= 0 && index < document.Sections().Count();
    if (!shown) {
        // This loop relies on the ten control ids being consecutive, from the name to the
        // characteristics.
        for (int id = IDC_SECTION_NAME; id <= IDC_SECTION_CHARACTERISTICS; ++id) page.SetText(id, text);
        return;
    }
    const uint8_t* h = document.Sections().Header(index).data();
    auto set = [&](int id, std::u16string_view value) { page.SetText(id, text.Assign(value)); };
    char16_t name[kNameBytes];
    set(IDC_SECTION_NAME, {name, WidenInto(name, h + section::kName, kNameBytes)});
    set(IDC_SECTION_VIRTUAL_SIZE, Hex(LeU32(h + section::kVirtualSize)).Text());
    set(IDC_SECTION_VIRTUAL_ADDRESS, Hex(LeU32(h + section::kVirtualAddress)).Text());
    set(IDC_SECTION_RAW_SIZE, Hex(LeU32(h + section::kSizeOfRawData)).Text());
    set(IDC_SECTION_RAW_POINTER, Hex(LeU32(h + section::kPointerToRawData)).Text());
    set(IDC_SECTION_RELOCATIONS, Hex(LeU32(h + section::kPointerToRelocations)).Text());
    set(IDC_SECTION_LINENUMBERS, Hex(LeU32(h + section::kPointerToLinenumbers)).Text());
    set(IDC_SECTION_LINENUMBER_COUNT, Decimal(LeU16(h + section::kNumberOfLinenumbers)).Text());
    set(IDC_SECTION_RELOCATION_COUNT, Decimal(LeU16(h + section::kNumberOfRelocations)).Text());
    // The characteristics' lines, gathered on the stack.
    const uint32_t characteristics = LeU32(h + section::kCharacteristics);
    char16_t lines[kCharacteristicsRoom];
    size_t length = 0;
    // For 0x60000020 the masks 0x20, 0x20000000 and 0x40000000 match, giving three lines; 0 gives
    // an empty text.
    for (const FlagEntry& e : kCharacteristics)
        if (characteristics & e.mask) length = static_cast<size_t>(std::copy(e.text.begin(), e.text.end(), lines + length) - lines);
    set(IDC_SECTION_CHARACTERISTICS, {lines, length});
}
