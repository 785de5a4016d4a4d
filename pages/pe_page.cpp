/*
 * Turns the NT headers into the texts and the directory rows of the page. The work is driven by
 * kFields: each entry names a control, an offset and a Form, and Value reads and formats the bytes
 * accordingly. PeHeaderContentOf collects these texts by control id together with the data
 * directories in use, without touching a page, and FillPeHeaderPage then copies the result to the
 * controls. A new field of an existing form therefore needs just a new kFields entry.
 */
#include "pages/pe_page.h"

#include <array>
#include <utility>

#include "pages/formats.h"
#include "pages/name_table.h"
#include "platform/widen.h"

namespace {

// Searched by exact value through LookupName, so the order has no effect; a value not listed shows
// as "未知!".
constexpr NameEntry kMachines[] = {
    {0x014c, u"Inter I386"},
    {0x0162, u"MIPS little-endian, 0x160 big-endian"},
    {0x0166, u"MIPS little-endian"},
    {0x0168, u"MIPS little-endian"},
    {0x0169, u"MIPS little-endian WCE v2"},
    {0x0184, u"Alpha_AXP"},
    {0x01a2, u"SH3 little-endian"},
    {0x01a4, u"SH3E little-endian"},
    {0x01a6, u"SH4 little-endian"},
    {0x01a8, u"SH5"},
    {0x01c0, u"ARM Little-Endian"},
    {0x01f0, u"IBM PowerPC Little-Endian"},
    {0x0200, u"Intel 64"},
    {0x0266, u"MIPS"},
    {0x0284, u"Alpha 64"},
    {0x0366, u"MIPS"},
    {0x0466, u"MIPS"},
    {0x0520, u"Infineon(西门子)"},
    {0x0ebc, u"EFI Byte Code(Inter 可扩展固件接口)"},
    {0x8664, u"AMD 64 (K8)"},
    {0x9041, u"M32R little-endian(瑞萨 M32R单片机)"},
};

// Display order, not bit order.
constexpr FlagEntry kCharacteristics[] = {
    {0x0002, u"[可执行文件]"},
    {0x2000, u"[DLL文件]"},
    {0x0100, u"[32位]"},
    {0x1000, u"[系统映像文件]"},
    {0x0004, u"[无编号的COFF]"},
    {0x0008, u"[COFF引入符号表]"},
    {0x0010, u"[已处理工作区]"},
    {0x0020, u"[大内存支持(2GB)]"},
    {0x0001, u"[无重定位信息]"},
    {0x8080, u"[字节倒置]"},
    {0x0200, u"[调试信息不在该文本中]"},
    {0x0400, u"[如果在可移动设备上先复制到本地再运行]"},
    {0x0800, u"[如果在网络上先复制到本地再运行]"},
    {0x4000, u"[只运行在单片机上]"},
};

constexpr NameEntry kSubsystems[] = {
    {1, u"无须子系统[设备驱动程序或本地系统进程]"},
    {2, u"GUI 图形窗口"},
    {3, u"CUI 控制台窗口"},
    {5, u"OS/2 CUI"},
    {7, u"POSIX CUI"},
    {9, u"Windows CE"},
    {10, u"可扩展固件接口程序[EFI]"},
    {11, u"可扩展固件接口程序[EFI] 驱动引导服务"},
    {12, u"可扩展固件接口程序[EFI] 驱动运行服务"},
    {13, u"可扩展固件接口程序[EFI] ROM 映像文件"},
    {14, u"微软游戏机[Xbox]"},
    {16, u"引导程序"},
};

// Indexed by directory slot, so the position is the meaning: slot 1 is "导入表", slot 12 "引入地址表". The
// length must match the 16 slots PeHeaderContentOf scans.
constexpr const char16_t* kDirectoryNames[16] = {
    u"导出表", u"导入表", u"资源表", u"异常表", u"数字签名", u"重定位信息", u"调试信息", u"开发商信息",
    u"全局寄存器", u"TLS表", u"本地配置信息", u"绑定输入表", u"引入地址表", u"延迟加载表", u"保留表", u"保留表",
};

// How a field's value is read and shown.
enum class Form {
    signature,   // the first two bytes, up to the first zero
    machine,     // 16-bit, by kMachines
    decimal16,   // "%d"
    hex16,       // "0x%x"
    flags,       // 16-bit, by kCharacteristics
    version16,   // "V %d.%d" of two 16-bit values
    version8,    // "V %d.%d" of two bytes
    subsystem,   // 16-bit, by kSubsystems
    hex32,       // "0x%x", at the same place in both layouts
    baseOfData,  // "0x%x"; PE32+ has none
    imageBase,   // "0x%x", 64-bit in PE32+
};

// One field of the page: its control, where its value lies (and, for a
// version, its minor part), and its form. The order is the page's.
struct PeField {
    int id;
    int offset;
    Form form;
    // Read for version16 and version8 alone; entries of other forms leave it at 0.
    int minor = 0;
};

constexpr PeField kFields[] = {
    {IDC_PE_SIGNATURE, nt::kSignature, Form::signature},
    {IDC_PE_MACHINE, nt::kMachine, Form::machine},
    {IDC_PE_SECTION_COUNT, nt::kNumberOfSections, Form::decimal16},
    {IDC_PE_OPTIONAL_SIZE, nt::kSizeOfOptionalHeader, Form::hex16},
    {IDC_PE_CHARACTERISTICS, nt::kCharacteristics, Form::flags},
    {IDC_PE_IMAGE_VERSION, nt::kMajorImageVersion, Form::version16, nt::kMinorImageVersion},
    {IDC_PE_OS_VERSION, nt::kMajorOperatingSystemVersion, Form::version16, nt::kMinorOperatingSystemVersion},
    {IDC_PE_LINKER_VERSION, nt::kMajorLinkerVersion, Form::version8, nt::kMinorLinkerVersion},
    {IDC_PE_SUBSYSTEM_VERSION, nt::kMajorSubsystemVersion, Form::version16, nt::kMinorSubsystemVersion},
    {IDC_PE_SUBSYSTEM, nt::kSubsystem, Form::subsystem},
    {IDC_PE_SIZE_OF_CODE, nt::kSizeOfCode, Form::hex32},
    {IDC_PE_INITIALIZED, nt::kSizeOfInitializedData, Form::hex32},
    {IDC_PE_UNINITIALIZED, nt::kSizeOfUninitializedData, Form::hex32},
    {IDC_PE_ENTRY_POINT, nt::kAddressOfEntryPoint, Form::hex32},
    {IDC_PE_BASE_OF_CODE, nt::kBaseOfCode, Form::hex32},
    {IDC_PE_BASE_OF_DATA, nt::kBaseOfData, Form::baseOfData},
    {IDC_PE_IMAGE_BASE, nt::kImageBase32, Form::imageBase},
    {IDC_PE_SECTION_ALIGNMENT, nt::kSectionAlignment, Form::hex32},
    {IDC_PE_FILE_ALIGNMENT, nt::kFileAlignment, Form::hex32},
    {IDC_PE_SIZE_OF_IMAGE, nt::kSizeOfImage, Form::hex32},
    {IDC_PE_SIZE_OF_HEADERS, nt::kSizeOfHeaders, Form::hex32},
};

// Derived from kFields at compile time, so the ids FillPeHeaderPage writes cannot drift from the
// fields Value formats.
constexpr auto kFieldIds = [] {
    std::array<int, std::size(kFields)> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = kFields[i].id;
    return ids;
}();

CString Value(const CNtHeaders& h, const PeField& field) {
    switch (field.form) {
    case Form::signature: return WidenBytes(h.Bytes() + field.offset, 2);
    // Two bytes are enough: the four-byte signature of a PE file is "PE" followed by two zeros.
    case Form::machine: return LookupName(kMachines, h.U16(field.offset), u"未知!");
    case Form::decimal16: return Decimal(h.U16(field.offset));
    case Form::hex16: return Hex(h.U16(field.offset));
    // 0x2102 gives "[可执行文件][DLL文件][32位]": the table's order decides, not the bits'. The entry with
    // mask 0x8080 shows once even when both its bits are set.
    case Form::flags: return FlagTexts(kCharacteristics, h.U16(field.offset));
    case Form::version16: return Version(h.U16(field.offset), h.U16(field.minor));
    // Each part is a single byte here, so bytes 14 and 0 give "V 14.0"; reading 16 bits would mix
    // the minor part into the major one.
    case Form::version8: return Version(h.U8(field.offset), h.U8(field.minor));
    case Form::subsystem: return LookupName(kSubsystems, h.U16(field.offset), u"未知");
    case Form::hex32: return Hex(h.U32(field.offset));
    // PE32+ has no BaseOfData; its ImageBase is 64 bits where PE32 keeps both.
    case Form::baseOfData: return h.IsPe32Plus() ? CString() : CString(Hex(h.U32(field.offset)));
    // For PE32+ the entry's own offset is not used: the 64-bit value starts at kImageBase64, and
    // the 32-bit offset would give only part of it.
    case Form::imageBase: return h.IsPe32Plus() ? Hex(LeU64(h.Bytes() + nt::kImageBase64)) : Hex(h.U32(field.offset));
    }
    // Each Form has a case that returns, so this is reached only by a value outside the
    // enumeration.
    return CString();
}

}  // namespace

const std::span<const int> kPeFieldIds = kFieldIds;

// The digit count for a control with a hexadecimal form, four bits to a digit: a hex16 field has
// 4. It is 0 both for the other forms and for an id that is not in kFields, so a caller cannot
// tell those two apart.
int PeHexDigits(int id) {
    for (const PeField& field : kFields)
        if (field.id == id) switch (field.form) {
            case Form::hex16: return 4;
            case Form::hex32:
            case Form::baseOfData:
            case Form::imageBase: return 8;
            default: return 0;
            }
    return 0;
}

PeHeaderContent PeHeaderContentOf(const CNtHeaders& h) {
    PeHeaderContent c;
    for (const PeField& field : kFields) c.texts[field.id] = Value(h, field);

    // Every slot is scanned, whatever NumberOfRvaAndSizes says; a zero
    // address means an absent entry, a zero size does not.
    for (int i = 0; i < 16; ++i) {
        const DataDirectory entry = h.Directory(i);
        // Skipped slots leave no gap, so a row's position is not its slot number: with only slots
        // 1 and 12 in use the list has two rows, and the name tells them apart.
        if (entry.VirtualAddress == 0) continue;
        c.directory.push_back({kDirectoryNames[i], Hex(entry.VirtualAddress), Hex(entry.Size)});
    }
    return c;
}

void FillPeHeaderPage(CDocument& document, CPageView& page) {
    PeHeaderContent content;
    // With no document open, content stays as constructed and the page is still written in full,
    // which clears what an earlier file left.
    if (document.IsOpen()) content = PeHeaderContentOf(document.NtHeaders());
    // The rows are moved out of content; the loop below reads only texts, a separate member the
    // move does not touch.
    page.SetList(IDC_PE_DIRECTORY_LIST, StoredRows(std::move(content.directory)));
    for (int id : kPeFieldIds) page.SetText(id, content.texts[id]);
}
