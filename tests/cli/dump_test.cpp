#if defined(_WIN32)
#define NOMINMAX
#include <windows.h>
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include <random>
#include <regex>

#include "cli/arguments.h"
#include "cli/field_labels.h"
#include "cli/page_walker.h"
#include "pages/page_catalog.h"
#include "platform/error_text.h"
#include "support/pe_builder.h"
#include "support/pe_tables.h"
#include "support/read_faults.h"

namespace {

struct DumpRun {
    int status;
    std::string out;
    std::string err;
};

DumpRun Dump(const std::vector<std::string>& args) {
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(args, options, error)) return {kDumpUsage, "", error};
    std::ostringstream out, err;
    const int status = RunDump(options, out, err);
    return {status, out.str(), err.str()};
}

TEST(Dump, JsonDosPageOfABuiltProgram) {
    TempFile file(PeBuilder().Build());
    const DumpRun run = Dump({"--json", "--page", "dos", file.Path()});
    EXPECT_EQ(run.status, kDumpShown);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"dos\": {\"1043\": [[\"头部标识\",\"MZ\"],[\"最后页字节数\",\"144\"],"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("[\"exe头部的文件地址\",\"0x80\"]]}"), std::string::npos);
    EXPECT_EQ(run.out.find("\"home\""), std::string::npos);
}

// Every kind of unit a JSON string must escape or encode, in exported
// names and in a file name with a byte that is not UTF-8.
TEST(Dump, JsonEscapesWhatJsonCannotHoldAndEncodesTheRest) {
    ExportSpec plan;
    plan.names = {"plain_name", "q\"q", "b\\b", std::string("c\x01\t\r\n\x1f", 6), "\xE9\xFF", "~\x7f"};
#if defined(_WIN32)
    // A Windows file name holds no quote, and its narrow form is no bytes.
    TempFile file(ExportDll(plan), "ab.dll");
#else
    TempFile file(ExportDll(plan), "a\xFF\"b.dll");
#endif

    const DumpRun run = Dump({"--json", "--page", "home,exports", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    const char* expected[] = {
        "[\"No:1\",\"0x0\",\"plain_name\"]",
        "[\"No:2\",\"0x1\",\"q\\\"q\"]",
        "[\"No:3\",\"0x2\",\"b\\\\b\"]",
        "[\"No:4\",\"0x3\",\"c\\u0001\\t\\r\\n\\u001f\"]",
        "[\"No:5\",\"0x4\",\"\xC3\xA9\xC3\xBF\"]",  // U+00E9 U+00FF
        "[\"No:6\",\"0x5\",\"~\x7f\"]",
#if !defined(_WIN32)
        "a\\udcff\\\"b.dll\"",  // the lone surrogate that keeps byte FF
#endif
    };
    for (const char* text : expected) EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

// Plain text is copied several units at a time: a unit that needs more
// is found at any place in a text of any length, and so is one above 0xFF
// whose low byte alone would look plain or like a quote.
TEST(Dump, JsonFindsEveryUnitThatNeedsMoreWhereverItStands) {
    struct Unit {
        char byte;
        const char* json;
    };
    const Unit units[] = {
        {'"', "\\\""}, {'\\', "\\\\"},   {'\x01', "\\u0001"}, {'\x1f', "\\u001f"},
        {' ', " "},    {'\x7f', "\x7f"}, {'\x80', "\xC2\x80"}, {'\xFF', "\xC3\xBF"},
    };
    ExportSpec plan;
    std::vector<std::string> expected;
    for (const Unit& unit : units)
        for (size_t length = 1; length <= 9; ++length)
            for (size_t at = 0; at < length; ++at) {
                std::string name(length, 'a');
                name[at] = unit.byte;
                std::string json = name.substr(0, at) + unit.json + name.substr(at + 1);
                expected.push_back("[\"No:" + std::to_string(plan.names.size() + 1) + "\",\"0x" +
                                   (std::ostringstream() << std::hex << plan.names.size()).str() + "\",\"" + json +
                                   "\"]");
                plan.names.push_back(name);
            }
#if defined(_WIN32)
    TempFile file(ExportDll(plan), "ab.dll");
#else
    // U+2222, U+5C5C and U+0141: low bytes '"', '\' and 'A'.
    TempFile file(ExportDll(plan), "ab\xE2\x88\xA2\xE5\xB1\x9C\xC5\x81z.dll");
#endif

    const DumpRun run = Dump({"--json", "--page", "home,exports", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    for (const std::string& row : expected) EXPECT_NE(run.out.find(row), std::string::npos) << row;
#if !defined(_WIN32)
    EXPECT_NE(run.out.find("ab\xE2\x88\xA2\xE5\xB1\x9C\xC5\x81z.dll\""), std::string::npos) << run.out;
#endif
}

TEST(Dump, ExitStatusesNameTheFailure) {
    TempFile text(Bytes{'h', 'i'});
    DumpRun run = Dump({text.Path()});
    EXPECT_EQ(run.status, kDumpRejected);
    EXPECT_EQ(run.err, "您所打开的程序目前编辑器还未能正确识别!\n");

    run = Dump({text.InFolder("absent.exe")});
    EXPECT_EQ(run.status, kDumpOpenFailed);
    EXPECT_EQ(run.err.rfind("打开文件失败, 以下是错误信息:\r\n原因", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("文件:" + text.InFolder("absent.exe")), std::string::npos);

    run = Dump({text.Folder()});
    EXPECT_EQ(run.status, kDumpOpenFailed);

    Bytes bytes = PeBuilder().Build();
    PutU32(bytes, 0x3C, 0xFFFFFFF0u);
    TempFile negative(bytes);
    run = Dump({"--page", "dos", negative.Path()});
    EXPECT_EQ(run.status, kDumpFileError);
    EXPECT_NE(run.out.find("0xfffffff0"), std::string::npos);  // the DOS page is shown from the state reached
    EXPECT_FALSE(run.err.empty());

    EXPECT_EQ(Dump({"--page", "nope", text.Path()}).status, kDumpUsage);
    EXPECT_EQ(Dump({}).status, kDumpUsage);
}

// --max-rows ends every list, the master lists' details included, and
// says which lists it cut; lists no longer than the limit are whole.
TEST(Dump, MaxRowsCutsEachListAndSaysSo) {
    ExportSpec plan;
    plan.names = {"Alpha", "Beta", "Gamma"};
    const SectionLayout exports = LayExports(plan, 0x3000);
    PeBuilder b;
    b.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(exports.section)
        .Directory(0, exports.directoryRva, exports.directorySize);
    TempFile file(b.Build());

    DumpRun run = Dump({"--json", "--max-rows", "2", "--page", "exports,sections", file.Path()});
    EXPECT_EQ(run.status, kDumpShown);
    EXPECT_NE(run.out.find("\"1073\": [[\"No:1\",\"0x0\",\"Alpha\"],[\"No:2\",\"0x1\",\"Beta\"]]"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Gamma"), std::string::npos);
    EXPECT_EQ(run.err, "zelvic-dump: list cut after 2 rows: exports 1073\n");

    run = Dump({"--json", "--max-rows", "3", "--page", "exports", file.Path()});
    EXPECT_NE(run.out.find("Gamma"), std::string::npos);
    EXPECT_EQ(run.err, "");

    for (const char* bad : {"-1", "x", "", "2x"}) EXPECT_EQ(Dump({"--max-rows", bad, file.Path()}).status, kDumpUsage) << bad;
}

TEST(Dump, HelpAndVersionNeedNoFile) {
    DumpOptions options;
    std::string error;
    ASSERT_TRUE(ParseDumpArguments({"--help"}, options, error));
    EXPECT_TRUE(options.help);
    ASSERT_TRUE(ParseDumpArguments({"--version"}, options, error));
    EXPECT_NE(DumpVersion().find("zelvic-dump "), std::string::npos);
    // After "--" an option's name is a file's.
    DumpOptions after;
    ASSERT_TRUE(ParseDumpArguments({"--", "--json"}, after, error));
    EXPECT_EQ(after.path, "--json");
    EXPECT_FALSE(after.json);
}

// A DLL with a code section, two imported DLLs and three exports.
Bytes SmallDll() {
    ImportTableSpec imports;
    imports.dlls = {
        {"KERNEL32.dll", {{"ExitProcess", 0x120}, {"GetLastError", 0x1b2}}},
        {"WS2_32.dll", {ImportFunction::ByOrdinal(16)}, 0xFFFFFFFF},
    };
    ExportSpec exports;
    exports.internalName = "small.dll";
    exports.names = {"Alpha", "Beta", "GammaLongName"};
    exports.majorVersion = 1;
    exports.minorVersion = 2;
    PeBuilder b;
    b.Characteristics(0x2102)
        .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(LayImports(imports, 0x3000).section)
        .Section(LayExports(exports, 0x4000).section);
    const SectionLayout i = LayImports(imports, 0x3000), e = LayExports(exports, 0x4000);
    b.Directory(1, i.directoryRva, i.directorySize).Directory(0, e.directoryRva, e.directorySize);
    return b.Build();
}

// What a person reads for SmallDll(), every page but the home page (whose
// path and times depend on the machine).
constexpr const char* kSmallDllText = R"txt(== DOS头部 (dos) ==
说明               值
头部标识           MZ
最后页字节数       144
页数               3
重定义元素个数     0
头部尺寸           0x4
所需的最小附加段   0
所需的最大附加段   65535
初始SS值           0x0
初始SP值           0xb8
校验和             0x0
初始IP值           0x0
初始CS值           0x0
重分配表文件地址   0x40
覆盖号             0x0
保留字             0x0, 0x0, 0x0, 0x0
OEM标识符          0x0
OEM信息            0x0
保留字2            0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0
exe头部的文件地址  0x80

== PE头部 (pe) ==
标识:            PE
处理器平台:      Inter I386
段数目:          3
可选头部大小:    0xe0
信息:            [可执行文件][DLL文件][32位]

版本信息
  程序版本:      V 0.0
  系统版本:      V 5.1
  连接器版本:    V 10.0
  子系统版本:    V 5.1
  子系统类型:    GUI 图形窗口

段信息
  代码大小:      0x200 Byte(s)
  入口地址:      0x1000 RVA
  代码段基址:    0x1000 RVA
  数据段基址:    0x3000 RVA
  优先装载地址:  0x400000
  校整(内存):    0x1000
  校整(文件):    0x200
  内存映像大小:  0x5000 Byte(s)
  所有头部大小:  0x200 Byte(s)

数据目录
  说明    地址    大小
  导出表  0x4000  0x69
  导入表  0x3000  0x3c

段信息
  已初始化:      0x400 Byte(s)
  未初始化:      0x0 Byte(s)

== 节表 (sections) ==
索引  节名
No:1  .text
No:2  .idata
No:3  .edata

-- .text --
  所选节信息
    节名:          .text
    文件地址:      0x200
    虚拟地址:      0x1000
    节处理后大小:  0x200
    节数据地址:    0x200
    重定位入口:    0x0
    重定位数量:    0
    编号地址:      0x0
    编号数量:      0

  该节具体信息:
    代码节
    包含可执行代码
    该节可读

-- .idata --
  所选节信息
    节名:          .idata
    文件地址:      0x99
    虚拟地址:      0x3000
    节处理后大小:  0x200
    节数据地址:    0x400
    重定位入口:    0x0
    重定位数量:    0
    编号地址:      0x0
    编号数量:      0

  该节具体信息:
    已初始化数据
    该节可读
    该节可写

-- .edata --
  所选节信息
    节名:          .edata
    文件地址:      0x69
    虚拟地址:      0x4000
    节处理后大小:  0x200
    节数据地址:    0x600
    重定位入口:    0x0
    重定位数量:    0
    编号地址:      0x0
    编号数量:      0

  该节具体信息:
    已初始化数据
    该节可读

== 导入表 (imports) ==
引用的DLL文件
  索引  DLL名称
  No:1  KERNEL32.dll
  No:2  WS2_32.dll

导入信息
  共引用外部模块:  2

-- KERNEL32.dll --
  导入信息
    模块:          KERNEL32.dll
    正向链接索引:  0x0

  引用函数
    索引  序号   函数名
    No:1  0x120  ExitProcess
    No:2  0x1b2  GetLastError

-- WS2_32.dll --
  导入信息
    模块:          WS2_32.dll
    正向链接索引:  0xffffffff

  引用函数
    索引  序号  函数名
    No:1  0x10  <按序号导入>

== 导出表 (exports) ==
导出表信息
  导出函数个数:  3 个
  按名称导出:    3 个
  版本号:        V 1.2
  基数:          0x1
  内部名称:      small.dll

导出函数
  索引  序号  函数名
  No:1  0x0   Alpha
  No:2  0x1   Beta
  No:3  0x2   GammaLongName

)txt";

TEST(Dump, TextFormOfASmallDll) {
    TempFile file(SmallDll(), "small.dll");
    const DumpRun run = Dump({"--page", "dos,pe,sections,imports,exports", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kSmallDllText);
}

TEST(Dump, TextFormOfTheHomePage) {
    const Bytes bytes = SmallDll();
    TempFile file(bytes, "small.dll");
    const DumpRun run = Dump({"--page", "home", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    // The times depend on the machine; a file system without birth times
    // leaves the creation time empty.
    std::string out = std::regex_replace(run.out, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"),
                                         "<time>");
    out = std::regex_replace(out, std::regex("创建日期:\n"), "创建日期:      <time>\n");
    // The attributes are the system's: a fresh file may carry the archive
    // attribute where the system keeps one.
    out = std::regex_replace(out, std::regex("属性:          \\[存档\\]\n"), "属性:\n");
    EXPECT_EQ(out, "== 主页 (home) ==\n"
                   "文件:            " + file.Path() + "\n"
                   "[关闭]           enabled\n"
                   "\n"
                   "文件信息\n"
                   "  标识:          MZ\n"
                   "  大小:          " + std::to_string(bytes.size()) + " Bytes\n"
                   "  属性:\n"
                   "  创建日期:      <time>\n"
                   "  最后修改日期:  <time>\n"
                   "  最后访问日期:  <time>\n"
                   "\n");
}

// Every field of every page is named in the text form: by the label beside
// it, by the caption of the group it stands in alone, or, for a list, by
// its column headers; the few the page shows without a label are left out
// while empty. A field added to a template without a label fails here, and
// so does a control that a page writes but its template lacks.
TEST(Dump, TextFormNamesEveryFieldOfEveryPage) {
    for (const PageInfo& info : PageCatalog()) {
        const CPageLayout layout(info);
        EXPECT_FALSE(layout.Fields().empty()) << info.name;
        for (const FieldPlace& field : layout.Fields())
            EXPECT_TRUE(layout.Named(field)) << info.name << " " << field.id;
    }

    OpenedPages opened(SmallDll(), PAGE_HOME);
    for (const PageInfo& info : PageCatalog()) {
        opened.Select(info.index);
        if (info.showDetail) opened.ShowDetail(info.index, 1);
        const CPageLayout layout(info);
        for (const auto& item : opened.Page(info.index).Items()) {
            const FieldPlace* field = layout.Find(item.first);
            ASSERT_NE(field, nullptr) << info.name << " " << item.first;
            EXPECT_TRUE(layout.Named(*field)) << info.name << " " << item.first;
        }
    }

    TempFile file(SmallDll(), "small.dll");
    const DumpRun run = Dump({file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    std::smatch id;
    EXPECT_FALSE(std::regex_search(run.out, id, std::regex("(^|\n) *[0-9]{4,5}:"))) << id.str();
}

// Where each label stands decides which field it names: left of the field
// (PE header), above it (export directory), a unit right of it, and the
// rows as the page reads top to bottom, not as the template lists them.
TEST(Dump, LabelsAreFoundByWhereTheyStand) {
    const struct {
        PageIndex page;
        int id;
        const char16_t* label;
        const char16_t* unit;
    } cases[] = {
        {PAGE_HOME, IDC_HOME_PATH, u"文件:", u""},
        {PAGE_HOME, IDC_HOME_SIZE, u"大小:", u"Bytes"},
        {PAGE_HOME, IDC_HOME_CLOSE, u"[关闭]", u""},
        {PAGE_PE, IDC_PE_SIGNATURE, u"标识:", u""},  // the next label is no unit
        {PAGE_PE, IDC_PE_SIZE_OF_IMAGE, u"内存映像大小:", u"Byte(s)"},
        {PAGE_PE, IDC_PE_BASE_OF_DATA, u"数据段基址:", u"RVA"},
        {PAGE_SECTIONS, IDC_SECTION_LINENUMBER_COUNT, u"编号数量:", u""},
        {PAGE_SECTIONS, IDC_SECTION_CHARACTERISTICS, u"", u""},
        {PAGE_EXPORTS, IDC_EXPORT_FUNCTION_COUNT, u"导出函数个数:", u""},
        {PAGE_EXPORTS, IDC_EXPORT_NOTES, u"", u""},
        {PAGE_IMPORTS, IDC_IMPORT_MODULE, u"模块:", u""},
    };
    for (const auto& c : cases) {
        const CPageLayout layout(PageCatalog()[c.page]);
        const FieldPlace* field = layout.Find(c.id);
        ASSERT_NE(field, nullptr) << c.id;
        EXPECT_EQ(CString(field->label), c.label) << c.id;
        EXPECT_EQ(CString(field->unit), c.unit) << c.id;
    }
    EXPECT_TRUE(CPageLayout(PageCatalog()[PAGE_EXPORTS]).Find(IDC_EXPORT_NOTES)->leftOut);
    const CPageLayout sections(PageCatalog()[PAGE_SECTIONS]);
    EXPECT_TRUE(sections.AloneInGroup(*sections.Find(IDC_SECTION_CHARACTERISTICS)));
    EXPECT_FALSE(sections.AloneInGroup(*sections.Find(IDC_SECTION_NAME)));

    std::vector<int> order;
    for (const FieldPlace& f : sections.Fields()) order.push_back(f.id);
    const std::vector<int> expected = {
        IDC_SECTION_LIST,          IDC_SECTION_NAME,          IDC_SECTION_VIRTUAL_SIZE,
        IDC_SECTION_VIRTUAL_ADDRESS, IDC_SECTION_RAW_SIZE,    IDC_SECTION_RAW_POINTER,
        IDC_SECTION_RELOCATIONS,   IDC_SECTION_RELOCATION_COUNT, IDC_SECTION_LINENUMBERS,
        IDC_SECTION_LINENUMBER_COUNT, IDC_SECTION_CHARACTERISTICS,
    };
    EXPECT_EQ(order, expected);
}

// A file's names may hold any byte: control characters are shown as \xNN
// so they neither drive the terminal nor break a column; other bytes show
// as the characters they widen to.
TEST(Dump, TextFormShowsControlCharactersAsEscapes) {
    ExportSpec plan;
    plan.names = {"\x1b[31mred", "tab\there", "\xE9t\xE9"};
    PeBuilder b;
    b.Section({std::string("x\ty"), 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)});
    const SectionLayout exports = LayExports(plan, 0x4000);
    b.Section(exports.section).Directory(0, exports.directoryRva, exports.directorySize);
    TempFile file(b.Build());

    const DumpRun run = Dump({"--page", "sections,exports", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    for (const char* text : {"  No:1  0x0   \\x1b[31mred\n", "  No:2  0x1   tab\\x09here\n",
                             "  No:3  0x2   \xC3\xA9t\xC3\xA9\n", "\n-- x\\x09y --\n", "No:1  x\\x09y\n"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.out.find('\t'), std::string::npos);
}

// A list's columns are as wide as their headers and first rows; a later,
// wider cell keeps the gap to the next column. --max-rows cuts the text
// form as it cuts the others.
TEST(Dump, TextFormListColumnsAndCuts) {
    ExportSpec plan;
    for (int i = 0; i < 300; ++i) plan.names.push_back("f" + std::to_string(i));
    TempFile file(ExportDll(plan));

    DumpRun run = Dump({"--page", "exports", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    for (const char* text : {"\n  索引    序号  函数名\n", "\n  No:1    0x0   f0\n", "\n  No:256  0xff  f255\n",
                             "\n  No:257  0x100  f256\n", "\n  No:300  0x12b  f299\n"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;

    run = Dump({"--page", "exports", "--max-rows", "2", file.Path()});
    EXPECT_NE(run.out.find("\n  No:2  0x1   f1\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("No:3 "), std::string::npos);
    EXPECT_EQ(run.err, "zelvic-dump: list cut after 2 rows: exports 1073\n");
}

// --ids keeps the form with control ids, a field per line and each row of a
// master list's details under its number.
TEST(Dump, IdsFormNamesControlsByTheirIds) {
    TempFile file(SmallDll(), "small.dll");
    const DumpRun run = Dump({"--ids", "--page", "imports", file.Path()});
    ASSERT_EQ(run.status, kDumpShown) << run.err;
    EXPECT_EQ(run.out,
              "== 导入表 (imports) ==\n"
              "  1069:\n"
              "    No:1 | KERNEL32.dll\n"
              "    No:2 | WS2_32.dll\n"
              "  1071: 2\n"
              "  -- row No:1 --\n"
              "    1072: 0x0\n"
              "    1073: KERNEL32.dll\n"
              "    1070:\n"
              "      No:1 | 0x120 | ExitProcess\n"
              "      No:2 | 0x1b2 | GetLastError\n"
              "  -- row No:2 --\n"
              "    1072: 0xffffffff\n"
              "    1073: WS2_32.dll\n"
              "    1070:\n"
              "      No:1 | 0x10 | <按序号导入>\n"
              "\n");
}

// Whether text is one JSON value, white space around it; the dumper
// writes no numbers and no null.
class CJsonCheck {
public:
    static bool Valid(const std::string& text) {
        CJsonCheck check(text);
        return check.Value() && (check.Space(), check.m_at == text.size());
    }

private:
    explicit CJsonCheck(const std::string& text) : m_s(text) {}
    void Space() {
        while (m_at < m_s.size() && (m_s[m_at] == ' ' || m_s[m_at] == '\n')) ++m_at;
    }
    bool Eat(char c) {
        Space();
        if (m_at >= m_s.size() || m_s[m_at] != c) return false;
        ++m_at;
        return true;
    }
    bool Value() {
        if (Eat('{')) return Members('}', true);
        if (Eat('[')) return Members(']', false);
        for (const std::string word : {"true", "false"})
            if (m_s.compare(m_at, word.size(), word) == 0) return (m_at += word.size(), true);
        return String();
    }
    bool Members(char close, bool keyed) {
        if (Eat(close)) return true;
        do {
            if (keyed && !(String() && Eat(':'))) return false;
            if (!Value()) return false;
        } while (Eat(','));
        return Eat(close);
    }
    bool String() {
        if (!Eat('"')) return false;
        for (; m_at < m_s.size(); ++m_at) {
            const unsigned char c = static_cast<unsigned char>(m_s[m_at]);
            if (c == '"') return (++m_at, true);
            if (c < 0x20) return false;
            if (c == '\\' && ++m_at < m_s.size() && m_s[m_at] == 'u') m_at += 4;
        }
        return false;
    }
    const std::string& m_s;
    size_t m_at = 0;
};

// Reads that touch [g_badFrom, g_badTo) fail as a bad sector does.
int64_t g_badFrom = 0, g_badTo = 0;
int FailBadRange(int64_t offset, size_t count) {
    const bool touches = offset < g_badTo && offset + static_cast<int64_t>(count) > g_badFrom;
    return touches ? SystemErrorCode(CSystemError::ioError) : 0;
}

// SmallDll() with a far section, 256 KiB on past the others (further than
// any read-ahead reaches), holding a DLL name and a thunk array.
struct FarSample {
    static constexpr uint32_t kFarRva = 0x100000;
    FarSample() {
        ImportTableSpec imports;
        imports.dlls = {{"KERNEL32.dll", {{"ExitProcess", 0x120}}}, {"user32.dll", {{"MessageBoxW", 0x285}}}};
        layout = LayImports(imports, 0x3000);
        Bytes remote(0x200, 0);
        PutBytes(remote, 0, "far.dll", 8);
        PutU32(remote, 0x10, 0x80000007);  // a thunk: ordinal 7, then the zero one
        builder.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
            .Section(layout.section)
            .Section({".pad", 0x4000, 0, 0x40000040, Bytes(0x40000, 0)})
            .Section({".far", kFarRva, 0, 0x40000040, remote})
            .Directory(1, layout.directoryRva, layout.directorySize);
        bytes = builder.Build();
    }
    // Points field (an offset in a descriptor) of DLL row at the far section.
    void PointFar(int row, int field, uint32_t offsetInFar) {
        PutU32(bytes, builder.RawPointer(1) + 20 * row + field, kFarRva + offsetInFar);
    }
    int64_t FarOffset() const { return builder.RawPointer(3); }

    SectionLayout layout;
    PeBuilder builder;
    Bytes bytes;
};

// A read that fails while the import page is filled, while its DLL list is
// written, or while the functions of one DLL are: the dumper prints what
// it has, closes what is open so that the output stays JSON, names the page
// and the failure on standard error, and exits with 3.
TEST(Dump, JsonStaysJsonWhereverAReadFails) {
    struct Case {
        const char* name;
        int row;
        int field;  // descriptor field pointed at the far section
        uint32_t at;
    };
    const Case cases[] = {
        {"the fill: DLL 0's name", 0, descriptor::kName, 0},
        {"the DLL list: DLL 1's name", 1, descriptor::kName, 0},
        {"the details: DLL 1's thunks", 1, descriptor::kOriginalFirstThunk, 0x10},
    };
    for (const Case& c : cases) {
        FarSample sample;
        sample.PointFar(c.row, c.field, c.at);
        TempFile file(sample.bytes);
        g_badFrom = sample.FarOffset();
        g_badTo = g_badFrom + 0x200;
        SetReadFaultForTesting(FailBadRange);
        const DumpRun run = Dump({"--json", "--page", "sections,imports,exports", file.Path()});
        SetReadFaultForTesting(nullptr);

        EXPECT_EQ(run.status, kDumpFileError) << c.name;
        EXPECT_TRUE(CJsonCheck::Valid(run.out)) << c.name << "\n" << run.out;
        EXPECT_NE(run.out.find("\"sections\": {"), std::string::npos) << c.name;
        EXPECT_EQ(run.out.find("\"exports\""), std::string::npos) << c.name;
        const CString failure = CString::Formatted(u"读取文件时出错: %ws", SystemErrorText(SystemErrorCode(CSystemError::ioError)));
        EXPECT_EQ(run.err.rfind("zelvic-dump: imports: " + failure.ToUtf8(), 0), 0u) << c.name << "\n" << run.err;
    }
    // The parts of a page that were written before the failure stay.
    FarSample sample;
    sample.PointFar(1, descriptor::kOriginalFirstThunk, 0x10);
    TempFile file(sample.bytes);
    SetReadFaultForTesting(FailBadRange);
    const DumpRun run = Dump({"--json", "--page", "imports", file.Path()});
    SetReadFaultForTesting(nullptr);
    EXPECT_NE(run.out.find("\"1069\": [[\"No:1\",\"KERNEL32.dll\"],[\"No:2\",\"user32.dll\"]]"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"1070\": [[\"No:1\",\"0x120\",\"ExitProcess\"]]}, {\"1072\": \"0x0\", \"1073\": \"user32.dll\", "
                           "\"1070\": []}]}\n}\n"),
              std::string::npos)
        << run.out;
}

// Where text (UTF-8, raw bytes kept) holds a character a terminal acts
// on: a C0 control but the line feeds that end the lines, DEL, a C1
// control, encoded or as a raw byte.
std::string ControlsIn(const std::string& text) {
    std::string found;
    const std::u16string units = CString::FromUtf8(text).str();
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        if (u >= 0xDC80 && u <= 0xDCFF) u -= 0xDC00;  // a raw byte
        if ((u < 0x20 && u != u'\n') || (u >= 0x7F && u < 0xA0)) found += "@" + std::to_string(i) + " ";
    }
    return found;
}

// Names that drive a terminal: a window title (OSC 0), a clipboard write
// (OSC 52), a cursor report that types into the user's input (CSI 6 n),
// an 8-bit CSI, BEL, BS, a lone CR, a CR LF and a lone LF. Every text form
// writes them escaped, each name on its own line.
TEST(Dump, TextFormsWriteNoControlByteOfANameOrPath) {
    const std::string dll = "\x1b]0;title\x07" "dll\r\nX\x08\r.dll";
    const std::string function = "\x1b]52;c;aGk=\x07" "f\r\n";
    const std::string exported = "e\r\nx\x9b\x07\n";
    const std::string internal = "in\rternal\x1b[6n";
    const std::string section = "\x1b[6n\x9b\r\n";  // 8 bytes, no terminator
    ImportTableSpec imports;
    imports.dlls = {{dll, {{function, 1}}}};
    ExportSpec exports;
    exports.internalName = internal;
    exports.names = {exported};
    const SectionLayout i = LayImports(imports, 0x3000), e = LayExports(exports, 0x4000);
    PeBuilder b;
    b.Section({section, 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(i.section)
        .Section(e.section)
        .Directory(0, e.directoryRva, e.directorySize)
        .Directory(1, i.directoryRva, i.directorySize);
#if defined(_WIN32)
    const std::string name = "sample.exe";  // a Windows name holds no control character
#else
    const std::string name = "n\x1b]0;t\x07\r\n\x9b.exe";
#endif
    TempFile file(b.Build(), name);

    const std::string shownDll = "\\x1b]0;title\\x07dll\\x0d\\x0aX\\x08\\x0d.dll";
    const std::string shownFunction = "\\x1b]52;c;aGk=\\x07f\\x0d\\x0a";
    const std::string shownExported = "e\\x0d\\x0ax\\x9b\\x07\\x0a";
    const std::string shownInternal = "in\\x0dternal\\x1b[6n";
    const std::string shownSection = "\\x1b[6n\\x9b\\x0d\\x0a";
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> lines;  // each a whole line of the output
    } forms[] = {
        {{},
         {"  No:1  " + shownDll, "    模块:          " + shownDll, "    No:1  0x1   " + shownFunction,
          "  No:1  0x0   " + shownExported, "  内部名称:      " + shownInternal, "No:1  " + shownSection,
          "    节名:          " + shownSection, "-- " + shownDll + " --"}},
        {{"--ids"},
         {"    No:1 | " + shownDll, "    1073: " + shownDll, "      No:1 | 0x1 | " + shownFunction,
          "    No:1 | 0x0 | " + shownExported, "  1078: " + shownInternal, "    No:1 | " + shownSection,
          "    1068: " + shownSection}},
    };
    for (const auto& form : forms) {
        std::vector<std::string> args = form.options;
        args.push_back(file.Path());
        const DumpRun run = Dump(args);
        ASSERT_EQ(run.status, kDumpShown) << run.err;
        EXPECT_EQ(ControlsIn(run.out), "") << run.out;
        for (const std::string& line : form.lines)
            EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos) << line << "\n" << run.out;
#if !defined(_WIN32)
        EXPECT_NE(run.out.find("n\\x1b]0;t\\x07\\x0d\\x0a\\x9b.exe\n"), std::string::npos) << run.out;
#endif
    }
    // JSON escapes what it must and stays one value.
    const DumpRun json = Dump({"--json", file.Path()});
    ASSERT_EQ(json.status, kDumpShown) << json.err;
    EXPECT_TRUE(CJsonCheck::Valid(json.out));
    EXPECT_NE(json.out.find("\"1073\": \"\\u001b]0;title\\u0007dll\\r\\nX\\u0008\\r.dll\""), std::string::npos) << json.out;

#if !defined(_WIN32)
    // A path in a message: its control characters escaped, CR LF among
    // them; the message's own line breaks stay.
    const DumpRun missing = Dump({file.InFolder("m\x1b[6n\r\n\x9b.exe")});
    EXPECT_EQ(missing.status, kDumpOpenFailed);
    EXPECT_NE(missing.err.find("\r\n文件:" + file.InFolder("m\\x1b[6n\\x0d\\x0a\\x9b.exe") + "\n"), std::string::npos)
        << missing.err;
    EXPECT_EQ(ControlsIn(std::regex_replace(missing.err, std::regex("\r\n"), "\n")), "") << missing.err;
#endif
}

// A file whose times lie where the C library has no local time, in a
// folder of a file system that keeps such times: past the year 3000 that
// Windows's run-time converts (NTFS; under Wine, tmpfs through drive Z:),
// past what a tm holds for Linux's (tmpfs). Path() is empty where no file
// system here keeps one.
class FarTimedFile {
public:
    explicit FarTimedFile(const Bytes& bytes) {
#if defined(_WIN32)
        const std::string folders[] = {std::filesystem::temp_directory_path().string(), "Z:\\dev\\shm"};
#else
        const std::string folders[] = {"/dev/shm"};
#endif
        for (const std::string& folder : folders) {
            std::error_code error;
            const std::filesystem::path made =
                std::filesystem::path(folder) / ("zelvic-far-" + std::to_string(std::random_device{}()));
            if (!std::filesystem::create_directory(made, error)) continue;
            m_folder = made.string();
            m_path = (made / "far.exe").string();
            std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
            if (SetFarTimes()) return;
            Remove();
        }
    }
    ~FarTimedFile() { Remove(); }
    const std::string& Path() const { return m_path; }

private:
    void Remove() {
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
        m_folder.clear();
        m_path.clear();
    }
#if defined(_WIN32)
    bool SetFarTimes() {
        constexpr int64_t kFar = 32550854400;  // 3001-07-01 00:00:00 UTC
        const uint64_t ticks = static_cast<uint64_t>(kFar + 11644473600) * 10000000;
        FILETIME later{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)}, back{};
        const std::wstring path = std::filesystem::path(m_path).wstring();
        HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        const bool set = SetFileTime(h, &later, &later, &later) && GetFileTime(h, nullptr, nullptr, &back);
        CloseHandle(h);
        return set && back.dwLowDateTime == later.dwLowDateTime && back.dwHighDateTime == later.dwHighDateTime;
    }
#else
    bool SetFarTimes() {
        timespec times[2] = {};
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(int64_t{1} << 62);
        struct stat st {};
        return utimensat(AT_FDCWD, m_path.c_str(), times, 0) == 0 && stat(m_path.c_str(), &st) == 0 &&
               st.st_mtime == times[1].tv_sec;
    }
#endif
    std::string m_folder;
    std::string m_path;
};

// A time stamp the C library cannot convert is an empty field; the rest of
// the home page and every other page are shown as usual.
TEST(Dump, AFileTimeWithoutALocalTimeShowsEmpty) {
    FarTimedFile timed(SmallDll());
    if (timed.Path().empty()) GTEST_SKIP() << "no file system here keeps a time that far ahead";
    const DumpRun run = Dump({"--json", timed.Path()});
    EXPECT_EQ(run.status, kDumpShown) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"1033\": \"" + std::to_string(SmallDll().size()) + "\""), std::string::npos) << run.out;
    // The access time the reads may have moved.
    EXPECT_NE(run.out.find("\"1035\": \"\", \"1036\": "), std::string::npos) << run.out;
    for (const char* page : {"dos", "pe", "sections", "imports", "exports"})
        EXPECT_NE(run.out.find("\"" + std::string(page) + "\": {"), std::string::npos) << page;
    EXPECT_NE(run.out.find("\"GammaLongName\""), std::string::npos);
}

#if !defined(_WIN32)
// A value longer than the output buffer holds before its first write (a
// path of 3,000 bytes, up to 18,000 in JSON), then a long output after it.
TEST(Dump, JsonHoldsAValueLongerThanTheFirstWrite) {
    TempFile file(PeBuilder().Build());
    std::filesystem::path deep = file.Folder();
    const std::string part(250, 'd');
    for (int i = 0; i < 12; ++i) deep /= part + "\x01\"";
    std::filesystem::create_directories(deep);
    const std::filesystem::path copy = deep / "sample.exe";
    std::filesystem::copy_file(file.Path(), copy);
    const DumpRun run = Dump({"--json", copy.string()});
    std::filesystem::remove_all(std::filesystem::path(file.Folder()) / (part + "\x01\""));
    EXPECT_EQ(run.status, kDumpShown) << run.err;
    std::string escaped;
    for (char c : copy.string()) escaped += c == '\x01' ? "\\u0001" : c == '"' ? "\\\"" : std::string(1, c);
    EXPECT_NE(run.out.find("\"1028\": \"" + escaped + "\""), std::string::npos);
    EXPECT_EQ(run.out.substr(run.out.size() - 3), "\n}\n");
    EXPECT_NE(run.out.find("\"exports\": {"), std::string::npos);
}

// On Windows the test script runs the program itself, under Wine.
// A full disk is a failure of its own, not a success.
TEST(Dump, AnOutputThatCannotBeWrittenGivesStatusFour) {
    TempFile file(PeBuilder().Build());
    const std::string command = std::string(ZELVIC_DUMP_BINARY) + " --json '" + file.Path() + "' >/dev/full 2>/dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), kDumpWriteFailed);
}

TEST(Dump, BinaryReportsTheSameStatus) {
    TempFile text(Bytes{'M'});
    const std::string command = std::string(ZELVIC_DUMP_BINARY) + " '" + text.Path() + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), kDumpRejected);
}
#endif

}  // namespace
