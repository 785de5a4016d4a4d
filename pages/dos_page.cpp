/*
 * Turns the DOS header into label and value rows and puts them in the page's list. A constant
 * table gives each row its label, offset and form, and Value reads and formats the field
 * accordingly.
 */
#include "pages/dos_page.h"

#include "pages/formats.h"
#include "platform/widen.h"

namespace {

enum class Form { magic, decimal, hex, words4, words10, hex32 };

struct DosRow {
    const char16_t* label;
    int offset;
    Form form;
};

// The order here is the order on the page. The form also sets how much is read: 2 bytes for most,
// 4 for hex32, 8 for words4 and 20 for words10.
constexpr DosRow kRows[] = {
    {u"头部标识", dos::kMagic, Form::magic},
    {u"最后页字节数", dos::kCblp, Form::decimal},
    {u"页数", dos::kCp, Form::decimal},
    {u"重定义元素个数", dos::kCrlc, Form::decimal},
    {u"头部尺寸", dos::kCparhdr, Form::hex},
    {u"所需的最小附加段", dos::kMinalloc, Form::decimal},
    {u"所需的最大附加段", dos::kMaxalloc, Form::decimal},
    {u"初始SS值", dos::kSs, Form::hex},
    {u"初始SP值", dos::kSp, Form::hex},
    {u"校验和", dos::kCsum, Form::hex},
    {u"初始IP值", dos::kIp, Form::hex},
    {u"初始CS值", dos::kCs, Form::hex},
    {u"重分配表文件地址", dos::kLfarlc, Form::hex},
    {u"覆盖号", dos::kOvno, Form::hex},
    {u"保留字", dos::kRes, Form::words4},
    {u"OEM标识符", dos::kOemid, Form::hex},
    {u"OEM信息", dos::kOeminfo, Form::hex},
    {u"保留字2", dos::kRes2, Form::words10},
    {u"exe头部的文件地址", dos::kLfanew, Form::hex32},
};

// "0x%x, " per word, without the last ", ".
CString WordList(const uint8_t* words, int count) {
    CString out;
    for (int i = 0; i < count; ++i) out += CString::Formatted(u"0x%x, ", LeU16(words + 2 * i));
    // Words 0 and 1 build "0x0, 0x1, " and lose the last two characters; the cut relies on count
    // being at least 1.
    return out.Left(out.GetLength() - 2);
}

CString Value(const uint8_t* h, const DosRow& row) {
    const uint8_t* p = h + row.offset;
    switch (row.form) {
    case Form::magic: return WidenBytes(p, 2);
    case Form::decimal: return Decimal(LeU16(p));
    case Form::hex: return Hex(LeU16(p));
    case Form::words4: return WordList(p, 4);
    case Form::words10: return WordList(p, 10);
    case Form::hex32: return Hex(LeU32(p));
    }
    return CString();
}

}  // namespace

// No length is checked, so dosHeader must cover every field in kRows.
CRows DosHeaderRows(const uint8_t* dosHeader) {
    CRows rows;
    rows.reserve(std::size(kRows));
    for (const DosRow& row : kRows) rows.push_back({row.label, Value(dosHeader, row)});
    return rows;
}

void FillDosHeaderPage(CDocument& document, CPageView& page) {
    // Emptying the list first keeps an earlier file's rows from staying when no file is open.
    page.SetList(IDC_DOS_LIST, StoredRows());
    if (!document.IsOpen()) return;
    page.SetList(IDC_DOS_LIST, StoredRows(DosHeaderRows(document.DosHeader())));
}
