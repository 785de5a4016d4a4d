#include <gtest/gtest.h>

#include <sstream>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "pages/import_page.h"
#include "pages/page_catalog.h"
#include "platform/error_text.h"
#include "support/pe_tables.h"
#include "support/read_faults.h"

namespace {

constexpr uint32_t kImportRva = 0x3000;

ImportTableSpec ThreeDlls() {
    ImportTableSpec plan;
    plan.dlls = {
        {"KERNEL32.dll", {{"ExitProcess", 0x120}, {"GetLastError", 0x1b2}}, 0xFFFFFFFF},
        {"WS2_32.dll", {ImportFunction::ByOrdinal(16), {"recv", 7}, ImportFunction::ByOrdinal(0xFFFF)}},
        {"user32.dll", {{"MessageBoxW", 0x285}}},
    };
    return plan;
}

// A code section, then the import section (section 1).
PeBuilder Builder(const SectionLayout& imports, bool pe32Plus = false) {
    PeBuilder b;
    b.Pe32Plus(pe32Plus)
        .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(imports.section)
        .Directory(1, imports.directoryRva, imports.directorySize);
    return b;
}

Bytes Build(const SectionLayout& imports, bool pe32Plus = false) { return Builder(imports, pe32Plus).Build(); }

TEST(ImportPage, ListsEachDllAndTheFunctionsOfTheFirst) {
    OpenedPages opened(Build(LayImports(ThreeDlls(), kImportRva)), PAGE_IMPORTS);
    const CRows dlls = {{u"No:1", u"KERNEL32.dll"}, {u"No:2", u"WS2_32.dll"}, {u"No:3", u"user32.dll"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST), dlls);
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT), u"3");
    EXPECT_EQ(opened.Document().LastRow(PAGE_IMPORTS), 0);
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_MODULE), u"KERNEL32.dll");
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_FORWARDER), u"0xffffffff");
    const CRows functions = {{u"No:1", u"0x120", u"ExitProcess"}, {u"No:2", u"0x1b2", u"GetLastError"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST), functions);
}

// Rows stop at the descriptors the file holds whole from the table on: a
// descriptor the end of the file cuts is no row, whatever Size says.
TEST(ImportPage, RowCountIsBoundByWhereTheTableLies) {
    ImportTableSpec plan = ThreeDlls();
    plan.terminator = false;
    SectionLayout layout = LayImports(plan, kImportRva);
    layout.directorySize = 0xFFFFFFF0u;
    const PeBuilder b = Builder(layout);
    Bytes bytes = b.Build();
    bytes.resize(b.RawPointer(1) + 2 * 20 + 10);
    OpenedPages opened(bytes, PAGE_IMPORTS);
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST).size(), 2u);
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT), u"2");
}

TEST(ImportPage, SelectingARowShowsThatDllOrdinalsIncluded) {
    OpenedPages opened(Build(LayImports(ThreeDlls(), kImportRva)), PAGE_IMPORTS);
    opened.ShowDetail(PAGE_IMPORTS, 1);
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_MODULE), u"WS2_32.dll");
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_FORWARDER), u"0x0");
    const CRows functions = {
        {u"No:1", u"0x10", u"<按序号导入>"}, {u"No:2", u"0x7", u"recv"}, {u"No:3", u"0xffff", u"<按序号导入>"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST), functions);

    // Rows outside the list show nothing.
    for (int index : {3, -1, 1000}) {
        opened.ShowDetail(PAGE_IMPORTS, 2);
        opened.ShowDetail(PAGE_IMPORTS, index);
        EXPECT_TRUE(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST).empty()) << index;
        EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_MODULE), u"") << index;
        EXPECT_TRUE(opened.Written(PAGE_IMPORTS, IDC_IMPORT_FORWARDER));
        EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_FORWARDER), u"") << index;
    }
}

// The list ends at the all-zero descriptor, or after Size / 20 - 1 rows,
// whichever comes first.
TEST(ImportPage, RowCountFollowsTheTerminatorAndTheStatedSize) {
    const struct { bool terminator; uint32_t size; int rows; } cases[] = {
        {true, 80, 3},          {true, 100, 3},         {true, 0x10000, 3}, {true, 0xFFFFFFF0u, 3},
        {false, 80, 3},         {false, 60, 2},         {true, 40, 1},      {true, 39, 0},
        {true, 20, 0},          {true, 19, 0},          {true, 0, 0},
    };
    for (const auto& c : cases) {
        ImportTableSpec plan = ThreeDlls();
        plan.terminator = c.terminator;
        SectionLayout layout = LayImports(plan, kImportRva);
        layout.directorySize = c.size;
        OpenedPages opened(Build(layout), PAGE_IMPORTS);
        const CRows rows = opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST);
        EXPECT_EQ(rows.size(), size_t(c.rows)) << c.size;
        EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT), CString::Formatted(u"%d", c.rows)) << c.size;
        EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_MODULE), c.rows ? u"KERNEL32.dll" : u"") << c.size;
        if (c.rows == 3) {
            EXPECT_EQ(rows[2][1], u"user32.dll");
        }
    }
}

// Without a terminator the rows go on through whatever follows the table,
// up to the stated size: here DLL 0's lookup and address tables, whose
// fifth word is the RVA of the hint/name entry of ExitProcess.
TEST(ImportPage, TableWithoutTerminatorListsTheStatedRows) {
    ImportTableSpec plan = ThreeDlls();
    plan.terminator = false;
    SectionLayout layout = LayImports(plan, kImportRva);
    layout.directorySize = 20 * 5;
    const PeBuilder b = Builder(layout);
    Bytes bytes = b.Build();
    PutU32(bytes, b.RawPointer(1) + 20 * 1 + 12, 0x9000);  // DLL 1's name lies in no section
    OpenedPages opened(bytes, PAGE_IMPORTS);
    const CRows rows = {{u"No:1", u"KERNEL32.dll"}, {u"No:2", u""}, {u"No:3", u"user32.dll"},
                        {u"No:4", u" \u0001ExitProcess"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST), rows);
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT), u"4");
    opened.ShowDetail(PAGE_IMPORTS, 1);
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST).size(), 3u);
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_MODULE), u"");
}

TEST(ImportPage, FirstThunkAloneAndBoundAddresses) {
    ImportTableSpec plan = ThreeDlls();
    plan.dlls[0].noOriginalFirstThunk = true;
    plan.dlls[2].noOriginalFirstThunk = true;
    plan.dlls[2].boundAddresses = {0x7FF81234};
    OpenedPages opened(Build(LayImports(plan, kImportRva)), PAGE_IMPORTS);
    const CRows first = {{u"No:1", u"0x120", u"ExitProcess"}, {u"No:2", u"0x1b2", u"GetLastError"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST), first);
    opened.ShowDetail(PAGE_IMPORTS, 2);
    const CRows bound = {{u"No:1", u"0x0", u""}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST), bound);
}

TEST(ImportPage, NoImportDirectory) {
    PeBuilder b;
    b.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)});
    OpenedPages opened(b.Build(), PAGE_IMPORTS);
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT), u"暂无信息");
    EXPECT_TRUE(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST).empty());
    EXPECT_TRUE(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST).empty());
    EXPECT_TRUE(opened.Written(PAGE_IMPORTS, IDC_IMPORT_MODULE));
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_MODULE), u"");
    EXPECT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_FORWARDER), u"");
}

// Filled on a tab switch after another file was shown: nothing of that
// file may stay.
TEST(ImportPage, DirectoryInNoSectionClearsThePage) {
    const Bytes good = Build(LayImports(ThreeDlls(), kImportRva));
    SectionLayout stray = LayImports(ThreeDlls(), kImportRva);
    stray.directoryRva = 0x9000;
    const Bytes bad = Build(stray);

    OpenedPages opened(good, PAGE_IMPORTS);
    ASSERT_EQ(opened.Text(PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT), u"3");
    opened.Select(PAGE_HOME);
    TempFile other(bad);
    opened.Document().OpenPath(CString::FromUtf8(other.Path()));
    opened.Select(PAGE_IMPORTS);
    EXPECT_TRUE(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST).empty());
    EXPECT_TRUE(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST).empty());
    for (int id : {IDC_IMPORT_DLL_COUNT, IDC_IMPORT_FORWARDER, IDC_IMPORT_MODULE})
        EXPECT_EQ(opened.Text(PAGE_IMPORTS, id), u"") << id;
}

TEST(ImportPage, NamesAreCutAtTheirLimitsAndAtTheEndOfTheFile) {
    ImportTableSpec plan = ThreeDlls();
    plan.dlls[0].name = std::string(300, 'k');
    plan.dlls[0].functions[0].name = std::string(300, 'f');
    plan.dlls[2].name = "last.dll";
    PeBuilder b;
    const SectionLayout layout = LayImports(plan, kImportRva);
    b.Section(layout.section).Directory(1, layout.directoryRva, layout.directorySize);
    Bytes bytes = b.Build();
    // The file ends inside the last DLL name, before its terminating zero.
    bytes.resize(b.RawPointer(0) + layout.nameOffsets[2] + 4);
    OpenedPages opened(bytes, PAGE_IMPORTS);
    const CRows rows = opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], CString(std::u16string(255, u'k')));
    EXPECT_EQ(rows[2][1], u"last");
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST)[0][2], CString(std::u16string(256, u'f')));
}

TEST(ImportPage, ThunkArrayAtTheEndOfTheFileEndsTheList) {
    ImportTableSpec plan;
    plan.dlls = {{"a.dll", {{"one", 1}, {"two", 2}}}};
    PeBuilder b;
    SectionLayout layout = LayImports(plan, kImportRva);
    b.Section(layout.section).Directory(1, layout.directoryRva, layout.directorySize);
    Bytes bytes = b.Build();
    // Point the lookup table at the section's last four bytes and fill them.
    const uint32_t last = static_cast<uint32_t>(bytes.size()) - 4;
    PutU32(bytes, b.RawPointer(0), kImportRva + (last - b.RawPointer(0)));
    PutU32(bytes, last, 0x80000005);
    OpenedPages opened(bytes, PAGE_IMPORTS);
    const CRows functions = {{u"No:1", u"0x5", u"<按序号导入>"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST), functions);
}

// PE32+: the directory comes from the PE32+ data directory and thunks are
// 64-bit, bit 63 marking an ordinal.
TEST(ImportPage, Pe32PlusThunks) {
    ImportTableSpec plan;
    plan.thunks64 = true;
    plan.dlls = {{"KERNEL32.dll", {{"Sleep", 0x582}, ImportFunction::ByOrdinal(0x2a)}}, {"msvcrt.dll", {{"free", 0x3be}}}};
    plan.dlls[1].noOriginalFirstThunk = true;
    // Bit 31 alone is a name RVA above every section, not an ordinal.
    plan.dlls[1].boundAddresses = {0x80000010};
    OpenedPages opened(Build(LayImports(plan, kImportRva), true), PAGE_IMPORTS);
    const CRows dlls = {{u"No:1", u"KERNEL32.dll"}, {u"No:2", u"msvcrt.dll"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST), dlls);
    const CRows first = {{u"No:1", u"0x582", u"Sleep"}, {u"No:2", u"0x2a", u"<按序号导入>"}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST), first);
    opened.ShowDetail(PAGE_IMPORTS, 1);
    const CRows second = {{u"No:1", u"0x0", u""}};
    EXPECT_EQ(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST), second);
}

// Long thunk arrays are counted block by block of the byte cache, and the
// dumper takes each name where it lies, or copied where it straddles two
// blocks: every row as the window shows it, in both thunk widths.
TEST(ImportPage, LongArraysAndNamesWhereverTheyLie) {
    for (bool wide : {false, true})
        for (size_t length : {1u, 8u, 255u, 300u}) {
            ImportTableSpec plan;
            plan.thunks64 = wide;
            std::vector<ImportFunction> functions;
            for (int k = 0; k < 1500; ++k) {
                if (k % 7 == 3) functions.push_back(ImportFunction::ByOrdinal(static_cast<uint16_t>(k)));
                else functions.emplace_back(std::string(length, static_cast<char>('a' + k % 26)) + std::to_string(k), k);
            }
            plan.dlls = {{"a.dll", functions}, {"b.dll", {{"only", 1}}}};
            OpenedPages opened(Build(LayImports(plan, kImportRva), wide), PAGE_IMPORTS);
            const CRowSource* rows = opened.Page(PAGE_IMPORTS).List(IDC_IMPORT_FUNCTION_LIST);
            ASSERT_NE(rows, nullptr);
            const CRows shown = opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST);
            ASSERT_EQ(shown.size(), 1500u) << wide << " " << length;
            EXPECT_EQ(shown[1499][2], CString::FromUtf8(std::string(length, static_cast<char>('a' + 1499 % 26)) + "1499").Left(256));
            EXPECT_EQ(ByteRowsWidened(*rows), shown) << wide << " " << length;
        }
}

TEST(ImportPage, CloseEmptiesEverything) {
    OpenedPages opened(Build(LayImports(ThreeDlls(), kImportRva)), PAGE_IMPORTS);
    opened.Document().CloseDocument();
    EXPECT_TRUE(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST).empty());
    EXPECT_TRUE(opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST).empty());
    for (int id : {IDC_IMPORT_DLL_COUNT, IDC_IMPORT_FORWARDER, IDC_IMPORT_MODULE}) {
        EXPECT_TRUE(opened.Written(PAGE_IMPORTS, id)) << id;
        EXPECT_EQ(opened.Text(PAGE_IMPORTS, id), u"") << id;
    }
    EXPECT_EQ(opened.Document().LastRow(PAGE_IMPORTS), 0);
}

// Reads from g_failFrom on fail, as a bad sector does.
int64_t g_failFrom = INT64_MAX;
int FailFrom(int64_t offset, size_t count) {
    return offset + static_cast<int64_t>(count) > g_failFrom ? SystemErrorCode(CSystemError::ioError) : 0;
}

class LongImportTable : public ::testing::Test {
protected:
    // 30,000 descriptors of 'A' bytes (names and thunks in no section),
    // then the terminator; Size as large as it goes.
    static constexpr size_t kDescriptors = 30000;
    void SetUp() override {
        Bytes table(kDescriptors * 20, 'A');
        table.resize(table.size() + 20, 0);
        PeBuilder b;
        b.Section({".idata", kImportRva, 0, 0xC0000040, table}).Directory(1, kImportRva, 0xFFFFFFFF);
        bytes = b.Build();
        // Past the first 12,000 descriptors and a read-ahead, reads fail.
        g_failFrom = b.RawPointer(0) + 12000 * 20 + 0x10000;
    }
    void TearDown() override { SetReadFaultForTesting(nullptr); }
    Bytes bytes;
};

// The fill counts the first 10,000 rows and no further: the page shows at
// once however long the table runs, and the count says there are more.
TEST_F(LongImportTable, TheFillCountsOnlyTheFirstRows) {
    TempFile file(bytes);
    FakeWindow window;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    window.selected = PAGE_IMPORTS;
    SetReadFaultForTesting(FailFrom);
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
    const CRecordedPage& page = pages[PAGE_IMPORTS];
    EXPECT_EQ(page.Text(IDC_IMPORT_DLL_COUNT), u"10000+");
    const CRowSource* dlls = page.List(IDC_IMPORT_DLL_LIST);
    ASSERT_NE(dlls, nullptr);
    EXPECT_EQ(dlls->CountUpTo(5000), 5000u);
    document.ShowDetail(PAGE_IMPORTS, *dlls, 9999);
    EXPECT_EQ(page.Text(IDC_IMPORT_FORWARDER), u"0x41414141");

    // The list counts on as far as it is asked.
    SetReadFaultForTesting(nullptr);
    EXPECT_EQ(dlls->CountUpTo(20000), 20000u);
    EXPECT_EQ(dlls->Count(), kDescriptors);
    CRow last;
    dlls->Row(kDescriptors - 1, last);
    EXPECT_EQ(last, (CRow{u"No:30000", u""}));
}

// --max-rows bounds the count too: one row is printed, without a read of
// the rest of the table.
TEST_F(LongImportTable, MaxRowsBoundsTheDumpersCount) {
    TempFile file(bytes);
    DumpOptions options;
    std::string error;
    ASSERT_TRUE(ParseDumpArguments({"--json", "--max-rows", "1", "--page", "imports", file.Path()}, options, error));
    SetReadFaultForTesting(FailFrom);
    std::ostringstream out, err;
    EXPECT_EQ(RunDump(options, out, err), kDumpShown) << err.str();
    EXPECT_NE(out.str().find("\"1069\": [[\"No:1\",\"\"]], \"1071\": \"10000+\""), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "zelvic-dump: list cut after 1 rows: imports 1069\n");
}

// A list of a file since closed or opened again counts no further: its
// rows are another generation's, and a view may still ask it.
TEST(ImportPage, AListOfAnEarlierOpenCountsNoFurther) {
    ImportTableSpec plan;
    plan.dlls = {{"a.dll", std::vector<ImportFunction>(10000, ImportFunction::ByOrdinal(1))}};
    TempFile file(Build(LayImports(plan, kImportRva)));
    FakeWindow window;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    window.selected = PAGE_IMPORTS;
    for (bool reopen : {true, false}) {
        ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
        const CRowSourcePtr functions = std::get<CRowSourcePtr>(pages[PAGE_IMPORTS].Items().at(IDC_IMPORT_FUNCTION_LIST));
        const CRowSourcePtr dlls = std::get<CRowSourcePtr>(pages[PAGE_IMPORTS].Items().at(IDC_IMPORT_DLL_LIST));
        EXPECT_EQ(functions->CountUpTo(10), 10u);
        if (reopen) document.OpenPath(CString::FromUtf8(file.Path()));
        else document.CloseDocument();
        EXPECT_LT(functions->Count(), 10000u) << reopen;
        EXPECT_EQ(dlls->Count(), 1u) << reopen;
    }
}

}  // namespace
