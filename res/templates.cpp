#include "res/templates.h"

namespace {

using K = ControlKind;

// A read-only value field.
constexpr unsigned kField = kReadOnly | kAutoHScroll | kBorder | kTabStop;
// A read-only multi-line text with a vertical scroll bar.
constexpr unsigned kTextBox = kField | kMultiLine | kVScroll;
constexpr unsigned kList = kReport | kAlignLeft | kBorder | kTabStop;

constexpr DlgControl kAbout[] = {
    {K::Icon, IDC_STATIC, u"129", kStyleNone, 14, 14, 20, 20},
    {K::Static, IDC_STATIC, u"Zelvic V1.0", kNoPrefix, 42, 14, 114, 8},
    {K::Static, IDC_STATIC, u"PE 文件结构查看器, 只读不写。", kStyleNone, 42, 28, 114, 8},
    {K::PushButton, 1, u"返回", kDefaultButton | kTabStop, 127, 41, 36, 14},
    {K::Static, IDC_STATIC, u"官方首页", kStyleNone, 15, 40, 28, 8},
    {K::Link, 1000, u"使用说明", kTabStop, 45, 39, 78, 11},
};

// The main dialog: the start-up code replaces these positions.
constexpr DlgControl kMain[] = {
    {K::Static, 1017, u"标题", kTransparent, 0, 0, 0, 0},
    {K::Static, 1018, u"文件信息:", kStyleNone, 0, 0, 0, 0},
    {K::TabControl, 1014, u"", kBorder | kTransparent, 0, 0, 0, 0},
};

constexpr DlgControl kHome[] = {
    {K::Static, IDC_STATIC, u"文件:", kStyleNone, 7, 21, 20, 8},
    {K::Edit, 1028, u"", kField, 32, 18, 186, 14},
    {K::PushButton, 32780, u"打开", kTabStop, 225, 17, 24, 14},
    {K::PushButton, 32781, u"关闭", kTabStop | kDisabled, 254, 17, 24, 14},
    {K::GroupBox, IDC_STATIC, u"文件信息", kStyleNone, 7, 42, 147, 128},
    {K::Static, IDC_STATIC, u"标识:", kStyleNone, 9, 63, 20, 8},
    {K::Edit, 1031, u"", kField, 38, 60, 56, 13},
    {K::Static, IDC_STATIC, u"大小:", kStyleNone, 9, 80, 20, 8},
    {K::Edit, 1033, u"", kField, 38, 77, 56, 13},
    {K::Static, IDC_STATIC, u"Bytes", kStyleNone, 101, 79, 19, 8},
    {K::Static, IDC_STATIC, u"属性:", kStyleNone, 9, 97, 20, 8},
    {K::Edit, 1032, u"", kField, 38, 95, 106, 13},
    {K::Static, IDC_STATIC, u"创建日期:", kStyleNone, 9, 114, 36, 8},
    {K::Edit, 1034, u"", kField, 63, 113, 81, 13},
    {K::Static, IDC_STATIC, u"最后修改日期:", kStyleNone, 9, 131, 52, 8},
    {K::Edit, 1035, u"", kField, 63, 130, 81, 13},
    {K::Static, IDC_STATIC, u"最后访问日期:", kStyleNone, 9, 148, 52, 8},
    {K::Edit, 1036, u"", kField, 63, 147, 81, 13},
    {K::GroupBox, IDC_STATIC, u"Zelvic", kStyleNone, 201, 44, 148, 98},
    {K::Static, IDC_STATIC, u"查看 PE 文件的结构:\r\nDOS 头部、PE 头部、\r\n节表、导入表和导出表。\r\n文件只读打开, 从不写入。",
     kStyleNone, 209, 60, 106, 43},
    {K::Link, 1038, u"使用说明", kTabStop, 207, 109, 138, 11},
    {K::Link, 1037, u"", kTabStop, 207, 122, 138, 11},
    {K::Link, 1039, u"", kTabStop, 217, 145, 104, 12},
    {K::Link, 1040, u"", kTabStop, 264, 162, 77, 14},
};

constexpr DlgControl kDos[] = {
    {K::ListView, 1043, u"", kReport | kAlignLeft | kTabStop, 28, 6, 237, 170},
};

constexpr DlgControl kPe[] = {
    {K::GroupBox, IDC_STATIC, u"版本信息", kStyleNone, 0, 41, 117, 88},
    {K::GroupBox, IDC_STATIC, u"段信息", kStyleNone, 0, 132, 117, 47},
    {K::GroupBox, IDC_STATIC, u"段信息", kStyleNone, 121, 41, 119, 137},
    {K::GroupBox, IDC_STATIC, u"数据目录", kStyleNone, 246, 41, 124, 136},
    {K::Static, IDC_STATIC, u"标识:", kStyleNone, 0, 9, 20, 8},
    {K::Edit, 1044, u"", kField, 24, 6, 26, 14},
    {K::Static, IDC_STATIC, u"处理器平台:", kStyleNone, 57, 9, 44, 8},
    {K::Edit, 1045, u"", kField, 104, 6, 85, 14},
    {K::Static, IDC_STATIC, u"段数目:", kStyleNone, 197, 9, 28, 8},
    {K::Edit, 1046, u"", kField, 227, 6, 40, 14},
    {K::Static, IDC_STATIC, u"可选头部大小:", kStyleNone, 274, 9, 52, 8},
    {K::Edit, 1047, u"", kField, 330, 6, 40, 14},
    {K::Static, IDC_STATIC, u"信息:", kStyleNone, 0, 26, 20, 8},
    {K::Edit, 1048, u"", kField, 22, 23, 348, 14},
    {K::Static, IDC_STATIC, u"程序版本:", kStyleNone, 3, 55, 36, 8},
    {K::Edit, 1049, u"", kField, 49, 51, 62, 14},
    {K::Static, IDC_STATIC, u"系统版本:", kStyleNone, 3, 68, 36, 8},
    {K::Edit, 1050, u"", kField, 49, 66, 62, 14},
    {K::Static, IDC_STATIC, u"连接器版本:", kStyleNone, 3, 83, 44, 8},
    {K::Edit, 1051, u"", kField, 49, 81, 62, 14},
    {K::Static, IDC_STATIC, u"子系统版本:", kStyleNone, 3, 98, 44, 8},
    {K::Edit, 1052, u"", kField, 49, 96, 62, 14},
    {K::Static, IDC_STATIC, u"子系统类型:", kStyleNone, 4, 114, 44, 8},
    {K::Edit, 1053, u"", kField, 49, 111, 62, 14},
    {K::Static, IDC_STATIC, u"代码大小:", kStyleNone, 125, 53, 36, 8},
    {K::Edit, 1055, u"", kField, 165, 51, 43, 12},
    {K::Static, IDC_STATIC, u"已初始化:", kStyleNone, 1, 149, 36, 8},
    {K::Edit, 1056, u"", kField, 41, 146, 40, 14},
    {K::Static, IDC_STATIC, u"未初始化:", kStyleNone, 1, 163, 36, 8},
    {K::Edit, 1057, u"", kField, 42, 161, 40, 14},
    {K::Static, IDC_STATIC, u"入口地址:", kStyleNone, 125, 67, 36, 8},
    {K::Edit, 1058, u"", kField, 165, 66, 43, 12},
    {K::Static, IDC_STATIC, u"代码段基址:", kStyleNone, 125, 82, 44, 8},
    {K::Edit, 1059, u"", kField, 169, 80, 40, 12},
    {K::Static, IDC_STATIC, u"数据段基址:", kStyleNone, 125, 96, 44, 8},
    {K::Edit, 1060, u"", kField, 170, 94, 40, 12},
    {K::Static, IDC_STATIC, u"优先装载地址:", kStyleNone, 125, 111, 52, 8},
    {K::Edit, 1061, u"", kField, 179, 108, 50, 12},
    {K::Static, IDC_STATIC, u"校整(内存):", kStyleNone, 126, 124, 41, 8},
    {K::Edit, 1062, u"", kField, 180, 122, 50, 12},
    {K::Static, IDC_STATIC, u"校整(文件):", kStyleNone, 126, 138, 41, 8},
    {K::Edit, 1063, u"", kField, 180, 135, 50, 12},
    {K::Static, IDC_STATIC, u"内存映像大小:", kStyleNone, 126, 151, 52, 8},
    {K::Edit, 1064, u"", kField, 180, 148, 36, 12},
    {K::Static, IDC_STATIC, u"所有头部大小:", kStyleNone, 126, 164, 52, 8},
    {K::Edit, 1065, u"", kField, 180, 162, 36, 12},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 212, 53, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 88, 149, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 88, 162, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 216, 150, 24, 8},
    {K::Static, IDC_STATIC, u"Byte(s)", kStyleNone, 216, 163, 24, 8},
    {K::Static, IDC_STATIC, u"RVA", kStyleNone, 212, 67, 14, 8},
    {K::Static, IDC_STATIC, u"RVA", kStyleNone, 212, 82, 14, 8},
    {K::Static, IDC_STATIC, u"RVA", kStyleNone, 212, 95, 14, 8},
    {K::ListView, 1066, u"", kList, 250, 51, 117, 123},
};

constexpr DlgControl kSections[] = {
    {K::ListView, 1067, u"", kList, 0, 0, 75, 183},
    {K::GroupBox, IDC_STATIC, u"所选节信息", kStyleNone, 87, 3, 139, 172},
    {K::Static, IDC_STATIC, u"节名:", kStyleNone, 94, 18, 20, 8},
    {K::Edit, 1068, u"", kField, 146, 15, 70, 14},
    {K::Static, IDC_STATIC, u"文件地址:", kStyleNone, 94, 33, 36, 8},
    {K::Edit, 1069, u"", kField, 146, 30, 70, 14},
    {K::Static, IDC_STATIC, u"虚拟地址:", kStyleNone, 94, 50, 36, 8},
    {K::Edit, 1070, u"", kField, 146, 47, 70, 14},
    {K::Static, IDC_STATIC, u"节处理后大小:", kStyleNone, 94, 66, 52, 8},
    {K::Edit, 1071, u"", kField, 146, 63, 70, 14},
    {K::Static, IDC_STATIC, u"节数据地址:", kStyleNone, 94, 81, 44, 8},
    {K::Edit, 1072, u"", kField, 146, 78, 70, 14},
    {K::Static, IDC_STATIC, u"重定位入口:", kStyleNone, 94, 97, 44, 8},
    {K::Edit, 1073, u"", kField, 146, 94, 70, 14},
    {K::Static, IDC_STATIC, u"编号地址:", kStyleNone, 94, 127, 41, 8},
    {K::Edit, 1074, u"", kField, 146, 125, 70, 14},
    {K::Static, IDC_STATIC, u"编号数量:", kStyleNone, 95, 142, 59, 8},
    {K::Edit, 1075, u"", kField, 146, 141, 70, 14},
    {K::Static, IDC_STATIC, u"重定位数量:", kStyleNone, 94, 113, 44, 8},
    {K::Edit, 1076, u"", kField, 146, 110, 70, 14},
    {K::Edit, 1077, u"", kTextBox, 242, 17, 123, 154},
    {K::GroupBox, IDC_STATIC, u"该节具体信息:", kStyleNone, 236, 3, 134, 172},
};

constexpr DlgControl kImports[] = {
    {K::GroupBox, IDC_STATIC, u"引用的DLL文件", kStyleNone, 0, 4, 116, 172},
    {K::ListView, 1069, u"", kList, 3, 16, 108, 156},
    {K::GroupBox, IDC_STATIC, u"导入信息", kStyleNone, 120, 4, 254, 56},
    {K::GroupBox, IDC_STATIC, u"引用函数", kStyleNone, 120, 61, 254, 115},
    {K::ListView, 1070, u"", kList, 124, 71, 245, 100},
    {K::Static, IDC_STATIC, u"共引用外部模块:", kStyleNone, 126, 44, 60, 8},
    {K::Edit, 1071, u"", kField, 188, 41, 47, 13},
    {K::Static, IDC_STATIC, u"正向链接索引:", kStyleNone, 126, 31, 52, 8},
    {K::Edit, 1072, u"", kField, 188, 27, 47, 13},
    {K::Static, IDC_STATIC, u"模块:", kStyleNone, 126, 18, 20, 8},
    {K::Edit, 1073, u"", kField, 188, 12, 104, 13},
};

constexpr DlgControl kExports[] = {
    {K::GroupBox, IDC_STATIC, u"导出表信息", kStyleNone, 2, 1, 83, 178},
    {K::GroupBox, IDC_STATIC, u"导出函数", kStyleNone, 88, 1, 289, 178},
    {K::ListView, 1073, u"", kList, 91, 12, 283, 164},
    {K::Static, IDC_STATIC, u"导出函数个数:", kStyleNone, 6, 16, 52, 8},
    {K::Edit, 1074, u"", kField, 8, 25, 70, 12},
    {K::Static, IDC_STATIC, u"按名称导出:", kStyleNone, 6, 40, 44, 8},
    {K::Edit, 1075, u"", kField, 8, 49, 70, 12},
    {K::Static, IDC_STATIC, u"版本号:", kStyleNone, 6, 64, 28, 8},
    {K::Edit, 1076, u"", kField, 8, 73, 70, 12},
    {K::Static, IDC_STATIC, u"基数:", kStyleNone, 6, 88, 20, 8},
    {K::Edit, 1077, u"", kField, 8, 97, 70, 12},
    {K::Static, IDC_STATIC, u"内部名称:", kStyleNone, 6, 112, 36, 8},
    {K::Edit, 1078, u"", kField, 8, 121, 70, 12},
    // The only writable edit: every fill empties it.
    {K::Edit, 1079, u"", kMultiLine | kAutoHScroll | kVScroll | kBorder | kTabStop, 2, 138, 80, 42},
};

constexpr unsigned kPage = kChild;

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

struct LinkEntry {
    unsigned templateId;
    int controlId;
    const char16_t* target;
};

constexpr LinkEntry kLinks[] = {
    {IDD_ABOUTBOX, 1000, u"README.md"},
    {IDD_HOME_PAGE, 1038, u"README.md"},
};

}  // namespace

const DlgTemplate* FindTemplate(unsigned id) {
    for (const DlgTemplate& t : kTemplates)
        if (t.id == id) return &t;
    return nullptr;
}

const char16_t* LinkTarget(unsigned templateId, int controlId) {
    for (const LinkEntry& link : kLinks)
        if (link.templateId == templateId && link.controlId == controlId) return link.target;
    return u"";
}
