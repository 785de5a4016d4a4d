/*
 * Keeps the program's dialogs as constant tables and answers two lookups on them. Each dialog has
 * an array of controls with their kind, id, text, style and rectangle, and kTemplates ties that
 * array to a template id, title, size and window style. FindTemplate hands out a pointer to such a
 * row, while LinkTarget searches kLinks, which is kept apart from the controls. Nothing here
 * changes at run time, so neither lookup depends on an earlier call. A new dialog needs its array
 * and a row in kTemplates, plus a row in kLinks for each link with a target.
 */
#include "res/templates.h"

namespace {

using K = ControlKind;

// A read-only value field.
constexpr unsigned kField = kReadOnly | kAutoHScroll | kBorder | kTabStop;
// A read-only multi-line text with a vertical scroll bar.
constexpr unsigned kTextBox = kField | kMultiLine | kVScroll;
// The DOS page's list spells out its own flags because it goes without the border that this set
// includes.
constexpr unsigned kList = kReport | kAlignLeft | kBorder | kTabStop;

// The icon's text is its resource id in decimal, so "129" must stay equal to IDI_MAINFRAME. The
// link carries only its label here; its target comes from kLinks under IDD_ABOUTBOX and
// IDC_ABOUT_LINK.
constexpr DlgControl kAbout[] = {
    {K::Icon, IDC_STATIC, u"129", kStyleNone, 14, 14, 20, 20},
    {K::Static, IDC_STATIC, u"Zelvic V1.0", kNoPrefix, 42, 14, 114, 8},
    {K::Static, IDC_STATIC, u"PE 文件结构查看器, 只读不写。", kStyleNone, 42, 28, 114, 8},
    {K::PushButton, IDC_ABOUT_OK, u"返回", kDefaultButton | kTabStop, 127, 41, 36, 14},
    {K::Static, IDC_STATIC, u"官方首页", kStyleNone, 15, 40, 28, 8},
    {K::Link, IDC_ABOUT_LINK, u"使用说明", kTabStop, 45, 39, 78, 11},
};

// The main dialog: the start-up code replaces these positions.
constexpr DlgControl kMain[] = {
    {K::Static, IDC_TITLE, u"标题", kTransparent, 0, 0, 0, 0},
    {K::Static, IDC_SUMMARY, u"文件信息:", kStyleNone, 0, 0, 0, 0},
    {K::TabControl, IDC_TAB, u"", kBorder | kTransparent, 0, 0, 0, 0},
};

// The close button starts disabled and the open button enabled. Widths are tight in the top row:
// the path field ends at 32 + 186 = 218 and the open button starts at 225, so WidenedControls
// finds 7 free units there. Asked for a field of 200, it takes those 7, then moves what starts at
// 225 or beyond by the other 7 and stretches what spans that edge, such as the right-hand group
// box.
constexpr DlgControl kHome[] = {
    {K::Static, IDC_STATIC, u"文件:", kStyleNone, 7, 21, 20, 8},
    {K::Edit, IDC_HOME_PATH, u"", kField, 32, 18, 186, 14},
    {K::PushButton, IDC_HOME_OPEN, u"打开", kTabStop, 225, 17, 24, 14},
    {K::PushButton, IDC_HOME_CLOSE, u"关闭", kTabStop | kDisabled, 254, 17, 24, 14},
    {K::GroupBox, IDC_STATIC, u"文件信息", kStyleNone, 7, 42, 147, 128},
    {K::Static, IDC_STATIC, u"标识:", kStyleNone, 9, 63, 20, 8},
    {K::Edit, IDC_HOME_IDENTIFIER, u"", kField, 38, 60, 56, 13},
    {K::Static, IDC_STATIC, u"大小:", kStyleNone, 9, 80, 20, 8},
    {K::Edit, IDC_HOME_SIZE, u"", kField, 38, 77, 56, 13},
    {K::Static, IDC_STATIC, u"Bytes", kStyleNone, 101, 79, 19, 8},
    {K::Static, IDC_STATIC, u"属性:", kStyleNone, 9, 97, 20, 8},
    {K::Edit, IDC_HOME_ATTRIBUTES, u"", kField, 38, 95, 106, 13},
    {K::Static, IDC_STATIC, u"创建日期:", kStyleNone, 9, 114, 36, 8},
    {K::Edit, IDC_HOME_CREATED, u"", kField, 63, 113, 81, 13},
    {K::Static, IDC_STATIC, u"最后修改日期:", kStyleNone, 9, 131, 52, 8},
    {K::Edit, IDC_HOME_MODIFIED, u"", kField, 63, 130, 81, 13},
    {K::Static, IDC_STATIC, u"最后访问日期:", kStyleNone, 9, 148, 52, 8},
    {K::Edit, IDC_HOME_ACCESSED, u"", kField, 63, 147, 81, 13},
    {K::GroupBox, IDC_STATIC, u"Zelvic", kStyleNone, 201, 44, 148, 98},
    {K::Static, IDC_STATIC, u"查看 PE 文件的结构:\r\nDOS 头部、PE 头部、\r\n节表、导入表和导出表。\r\n文件只读打开, 从不写入。",
     kStyleNone, 209, 60, 106, 43},
    {K::Link, IDC_HOME_GUIDE_LINK, u"使用说明", kTabStop, 207, 109, 138, 11},
    {K::Link, IDC_HOME_LINK_1, u"", kTabStop, 207, 122, 138, 11},
    {K::Link, IDC_HOME_LINK_2, u"", kTabStop, 217, 145, 104, 12},
    {K::Link, IDC_HOME_LINK_3, u"", kTabStop, 264, 162, 77, 14},
};

constexpr DlgControl kDos[] = {
    {K::ListView, IDC_DOS_LIST, u"", kReport | kAlignLeft | kTabStop, 28, 6, 237, 170},
};

// Two group boxes share one title, so tell them apart by position. The image size field ends at
// 180 + 36 = 216, just where its unit label begins, so it has no free room: to widen it,
// WidenedControls must open a column at 216. The headers size field below ends at 216 too and
// grows with it, which keeps the two aligned.
constexpr DlgControl kPe[] = {
    {K::GroupBox, IDC_STATIC, u"版本信息", kStyleNone, 0, 41, 117, 88},
    {K::GroupBox, IDC_STATIC, u"段信息", kStyleNone, 0, 132, 117, 47},
    {K::GroupBox, IDC_STATIC, u"段信息", kStyleNone, 121, 41, 119, 137},
    {K::GroupBox, IDC_STATIC, u"数据目录", kStyleNone, 246, 41, 124, 136},
    {K::Static, IDC_STATIC, u"标识:", kStyleNone, 0, 9, 20, 8},
    {K::Edit, IDC_PE_SIGNATURE, u"", kField, 24, 6, 26, 14},
    {K::Static, IDC_STATIC, u"处理器平台:", kStyleNone, 57, 9, 44, 8},
    {K::Edit, IDC_PE_MACHINE, u"", kField, 104, 6, 85, 14},
    {K::Static, IDC_STATIC, u"段数目:", kStyleNone, 197, 9, 28, 8},
    {K::Edit, IDC_PE_SECTION_COUNT, u"", kField, 227, 6, 40, 14},
    {K::Static, IDC_STATIC, u"可选头部大小:", kStyleNone, 274, 9, 52, 8},
    {K::Edit, IDC_PE_OPTIONAL_SIZE, u"", kField, 330, 6, 40, 14},
    {K::Static, IDC_STATIC, u"信息:", kStyleNone, 0, 26, 20, 8},
    {K::Edit, IDC_PE_CHARACTERISTICS, u"", kField, 22, 23, 348, 14},
    {K::Static, IDC_STATIC, u"程序版本:", kStyleNone, 3, 55, 36, 8},
    {K::Edit, IDC_PE_IMAGE_VERSION, u"", kField, 49, 51, 62, 14},
    {K::Static, IDC_STATIC, u"系统版本:", kStyleNone, 3, 68, 36, 8},
    {K::Edit, IDC_PE_OS_VERSION, u"", kField, 49, 66, 62, 14},
    {K::Static, IDC_STATIC, u"连接器版本:", kStyleNone, 3, 83, 44, 8},
    {K::Edit, IDC_PE_LINKER_VERSION, u"", kField, 49, 81, 62, 14},
    {K::Static, IDC_STATIC, u"子系统版本:", kStyleNone, 3, 98, 44, 8},
    {K::Edit, IDC_PE_SUBSYSTEM_VERSION, u"", kField, 49, 96, 62, 14},
    {K::Static, IDC_STATIC, u"子系统类型:", kStyleNone, 4, 114, 44, 8},
    {K::Edit, IDC_PE_SUBSYSTEM, u"", kField, 49, 111, 62, 14},
    {K::Static, IDC_STATIC, u"代码大小:", kStyleNone, 125, 53, 36, 8},
    {K::Edit, IDC_PE_SIZE_OF_CODE, u"", kField, 165, 51, 43, 12},
    {K::Static, IDC_STATIC, u"已初始化:", kStyleNone, 1, 149, 36, 8},
    {K::Edit, IDC_PE_INITIALIZED, u"", kField, 41, 146, 40, 14},
    {K::Static, IDC_STATIC, u"未初始化:", kStyleNone, 1, 163, 36, 8},
    {K::Edit, IDC_PE_UNINITIALIZED, u"", kField, 42, 161, 40, 14},
    {K::Static, IDC_STATIC, u"入口地址:", kStyleNone, 125, 67, 36, 8},
    {K::Edit, IDC_PE_ENTRY_POINT, u"", kField, 165, 66, 43, 12},
    {K::Static, IDC_STATIC, u"代码段基址:", kStyleNone, 125, 82, 44, 8},
    {K::Edit, IDC_PE_BASE_OF_CODE, u"", kField, 169, 80, 40, 12},
    {K::Static, IDC_STATIC, u"数据段基址:", kStyleNone, 125, 96, 44, 8},
    {K::Edit, IDC_PE_BASE_OF_DATA, u"", kField, 170, 94, 40, 12},
    {K::Static, IDC_STATIC, u"优先装载地址:", kStyleNone, 125, 111, 52, 8},
    {K::Edit, IDC_PE_IMAGE_BASE, u"", kField, 179, 108, 50, 12},
    {K::Static, IDC_STATIC, u"校整(内存):", kStyleNone, 126, 124, 41, 8},
    {K::Edit, IDC_PE_SECTION_ALIGNMENT, u"", kField, 180, 122, 50, 12},
    {K::Static, IDC_STATIC, u"校整(文件):", kStyleNone, 126, 138, 41, 8},
    {K::Edit, IDC_PE_FILE_ALIGNMENT, u"", kField, 180, 135, 50, 12},
    {K::Static, IDC_STATIC, u"内存映像大小:", kStyleNone, 126, 151, 52, 8},
    {K::Edit, IDC_PE_SIZE_OF_IMAGE, u"", kField, 180, 148, 36, 12},
    {K::Static, IDC_STATIC, u"所有头部大小:", kStyleNone, 126, 164, 52, 8},
    {K::Edit, IDC_PE_SIZE_OF_HEADERS, u"", kField, 180, 162, 36, 12},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 212, 53, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 88, 149, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 88, 162, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 216, 150, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 216, 163, 24, 8},
    {K::Static, IDC_STATIC, u"RVA", kStyleNone, 212, 67, 14, 8},
    {K::Static, IDC_STATIC, u"RVA", kStyleNone, 212, 82, 14, 8},
    {K::Static, IDC_STATIC, u"RVA", kStyleNone, 212, 95, 14, 8},
    {K::ListView, IDC_PE_DIRECTORY_LIST, u"", kList, 250, 51, 117, 123},
};

// Control ids are unique only within one template: 1073 is IDC_SECTION_RELOCATIONS here,
// IDC_IMPORT_MODULE on the import page and IDC_EXPORT_LIST on the export page. A control must
// therefore be looked up in its own page. The array's order is not the screen's order either: the
// relocation count, at y 110, comes after the fields at 125 and 141.
constexpr DlgControl kSections[] = {
    {K::ListView, IDC_SECTION_LIST, u"", kList, 0, 0, 75, 183},
    {K::GroupBox, IDC_STATIC, u"所选节信息", kStyleNone, 87, 3, 139, 172},
    {K::Static, IDC_STATIC, u"节名:", kStyleNone, 94, 18, 20, 8},
    {K::Edit, IDC_SECTION_NAME, u"", kField, 146, 15, 70, 14},
    {K::Static, IDC_STATIC, u"文件地址:", kStyleNone, 94, 33, 36, 8},
    {K::Edit, IDC_SECTION_VIRTUAL_SIZE, u"", kField, 146, 30, 70, 14},
    {K::Static, IDC_STATIC, u"虚拟地址:", kStyleNone, 94, 50, 36, 8},
    {K::Edit, IDC_SECTION_VIRTUAL_ADDRESS, u"", kField, 146, 47, 70, 14},
    {K::Static, IDC_STATIC, u"节处理后大小:", kStyleNone, 94, 66, 52, 8},
    {K::Edit, IDC_SECTION_RAW_SIZE, u"", kField, 146, 63, 70, 14},
    {K::Static, IDC_STATIC, u"节数据地址:", kStyleNone, 94, 81, 44, 8},
    {K::Edit, IDC_SECTION_RAW_POINTER, u"", kField, 146, 78, 70, 14},
    {K::Static, IDC_STATIC, u"重定位入口:", kStyleNone, 94, 97, 44, 8},
    {K::Edit, IDC_SECTION_RELOCATIONS, u"", kField, 146, 94, 70, 14},
    {K::Static, IDC_STATIC, u"编号地址:", kStyleNone, 94, 127, 41, 8},
    {K::Edit, IDC_SECTION_LINENUMBERS, u"", kField, 146, 125, 70, 14},
    {K::Static, IDC_STATIC, u"编号数量:", kStyleNone, 95, 142, 59, 8},
    {K::Edit, IDC_SECTION_LINENUMBER_COUNT, u"", kField, 146, 141, 70, 14},
    {K::Static, IDC_STATIC, u"重定位数量:", kStyleNone, 94, 113, 44, 8},
    {K::Edit, IDC_SECTION_RELOCATION_COUNT, u"", kField, 146, 110, 70, 14},
    {K::Edit, IDC_SECTION_CHARACTERISTICS, u"", kTextBox, 242, 17, 123, 154},
    {K::GroupBox, IDC_STATIC, u"该节具体信息:", kStyleNone, 236, 3, 134, 172},
};

// Each list lies wholly inside its group box, which is what Holds in res/template_fit.cpp tests.
// The DLL list ends at 3 + 108 = 111 and its box at 116; less the margin of 2 it can grow by 3
// units before a column has to open.
constexpr DlgControl kImports[] = {
    {K::GroupBox, IDC_STATIC, u"引用的DLL文件", kStyleNone, 0, 4, 116, 172},
    {K::ListView, IDC_IMPORT_DLL_LIST, u"", kList, 3, 16, 108, 156},
    {K::GroupBox, IDC_STATIC, u"导入信息", kStyleNone, 120, 4, 254, 56},
    {K::GroupBox, IDC_STATIC, u"引用函数", kStyleNone, 120, 61, 254, 115},
    {K::ListView, IDC_IMPORT_FUNCTION_LIST, u"", kList, 124, 71, 245, 100},
    {K::Static, IDC_STATIC, u"共引用外部模块:", kStyleNone, 126, 44, 60, 8},
    {K::Edit, IDC_IMPORT_DLL_COUNT, u"", kField, 188, 41, 47, 13},
    {K::Static, IDC_STATIC, u"正向链接索引:", kStyleNone, 126, 31, 52, 8},
    {K::Edit, IDC_IMPORT_FORWARDER, u"", kField, 188, 27, 47, 13},
    {K::Static, IDC_STATIC, u"模块:", kStyleNone, 126, 18, 20, 8},
    {K::Edit, IDC_IMPORT_MODULE, u"", kField, 188, 12, 104, 13},
};

// Labels stand above their fields here, not beside them: each field starts 9 units below its
// label, whose height is 8, so the two never count as one row and a label can widen over its
// field. The first label ends at 58 and its box at 85, which leaves it 25 units after the margin.
// The notes edit lists its flags singly because kTextBox would make it read-only.
constexpr DlgControl kExports[] = {
    {K::GroupBox, IDC_STATIC, u"导出表信息", kStyleNone, 2, 1, 83, 178},
    {K::GroupBox, IDC_STATIC, u"导出函数", kStyleNone, 88, 1, 289, 178},
    {K::ListView, IDC_EXPORT_LIST, u"", kList, 91, 12, 283, 164},
    {K::Static, IDC_STATIC, u"导出函数个数:", kStyleNone, 6, 16, 52, 8},
    {K::Edit, IDC_EXPORT_FUNCTION_COUNT, u"", kField, 8, 25, 70, 12},
    {K::Static, IDC_STATIC, u"按名称导出:", kStyleNone, 6, 40, 44, 8},
    {K::Edit, IDC_EXPORT_NAME_COUNT, u"", kField, 8, 49, 70, 12},
    {K::Static, IDC_STATIC, u"版本号:", kStyleNone, 6, 64, 28, 8},
    {K::Edit, IDC_EXPORT_VERSION, u"", kField, 8, 73, 70, 12},
    {K::Static, IDC_STATIC, u"基数:", kStyleNone, 6, 88, 20, 8},
    {K::Edit, IDC_EXPORT_BASE, u"", kField, 8, 97, 70, 12},
    {K::Static, IDC_STATIC, u"内部名称:", kStyleNone, 6, 112, 36, 8},
    {K::Edit, IDC_EXPORT_INTERNAL_NAME, u"", kField, 8, 121, 70, 12},
    // The only writable edit: every fill empties it.
    {K::Edit, IDC_EXPORT_NOTES, u"", kMultiLine | kAutoHScroll | kVScroll | kBorder | kTabStop, 2, 138, 80, 42},
};

// Pages are child windows, unlike the About box and the main dialog, which are popups.
constexpr unsigned kPage = kChild;

// The first row with a given id wins in FindTemplate, so a second row with the same id would never
// be found. The order has no other effect on the lookup. A control array without a row here cannot
// be reached from outside, since the arrays are local to this file.
constexpr DlgTemplate kTemplates[] = {
    {IDD_ABOUTBOX, u"关于 Zelvic", 170, 62, 9, kPopup | kCaption | kSysMenu | kModalFrame, kAbout},
    {IDD_ZELVIC_DIALOG, u"Zelvic", 351, 230, 9, kPopup | kCaption | kSysMenu | kMinimizeBox | kModalFrame, kMain},
    {IDD_HOME_PAGE, u"", 373, 199, 8, kPage | kTransparentDialog, kHome},
    {IDD_DOS_PAGE, u"", 383, 183, 8, kPage | kCaption | kSizingFrame | kMinimizeBox | kMaximizeBox, kDos},
    {IDD_PE_PAGE, u"", 376, 182, 8, kPage, kPe},
    {IDD_EXPORT_PAGE, u"", 377, 180, 8, kPage, kExports},
    {IDD_IMPORT_PAGE, u"", 376, 182, 8, kPage, kImports},
    {IDD_SECTION_PAGE, u"", 379, 183, 8, kPage, kSections},
};

// The two ids form the key together, because a control id alone may recur in another template.
struct LinkEntry {
    unsigned templateId;
    int controlId;
    const char16_t* target;
};

// Only links with a target have a row. IDC_HOME_LINK_1 to IDC_HOME_LINK_3 have none, so LinkTarget
// falls through to its default for them.
constexpr LinkEntry kLinks[] = {
    {IDD_ABOUTBOX, IDC_ABOUT_LINK, u"README.md"},
    {IDD_HOME_PAGE, IDC_HOME_GUIDE_LINK, u"README.md"},
};

}  // namespace

// Scans the rows in order and returns the address of the table's own entry, which lives as long as
// the program and must not be freed. For IDD_PE_PAGE, 160, it passes four rows and returns the
// fifth.
const DlgTemplate* FindTemplate(unsigned id) {
    // The loop variable has to be a reference: the address of a copy would dangle once the
    // function returns.
    for (const DlgTemplate& t : kTemplates)
        if (t.id == id) return &t;
    // An id that names no dialog, such as IDR_MENU, ends here, so the caller must check for null
    // before using the result.
    return nullptr;
}

// Both ids must match, so IDC_ABOUT_LINK asked for with IDD_HOME_PAGE finds nothing. The target
// comes back exactly as the table has it, a bare file name with no folder; turning it into a full
// path is up to the caller.
const char16_t* LinkTarget(unsigned templateId, int controlId) {
    for (const LinkEntry& link : kLinks)
        if (link.templateId == templateId && link.controlId == controlId) return link.target;
    // An unlisted link yields an empty string and not null, unlike FindTemplate, so the result can
    // always be read as a string and emptiness means there is no target.
    return u"";
}
