/*
 * Checks the export page, its summary fields and its list of names, against images built in
 * memory. An ExportSpec is laid out at a fixed RVA, wrapped in a PE image and opened with the
 * export page selected; tests then read back what the page wrote. Some tests patch the built bytes
 * before opening them, to reach tables and counts that a regular layout would not give.
 */
#include <gtest/gtest.h>

#include "pages/address_translation.h"
#include "pages/export_page.h"
#include "support/pe_tables.h"

namespace {

constexpr uint32_t kExportRva = 0x4000;
// ExpectFields pairs its texts with these by position: function count, name count, version, Base
// and internal name come first.
constexpr int kFieldIds[] = {1074, 1075, 1076, 1077, 1078, 1079};

// .text is section 0 and the export data section 1, so RawPointer(1) finds the export data in the
// file. Data directory 0 is the export directory.
PeBuilder Builder(const SectionLayout& exports, bool pe32Plus = false) {
    PeBuilder b;
    b.Pe32Plus(pe32Plus)
        .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(exports.section)
        .Directory(0, exports.directoryRva, exports.directorySize);
    return b;
}

OpenedPages Open(const ExportSpec& plan, bool pe32Plus = false) {
    return OpenedPages(Builder(LayExports(plan, kExportRva), pe32Plus).Build(), PAGE_EXPORTS);
}

// Leaves ordinals and the function count unset; the tests below then see each name's own index as
// its ordinal and as many functions as names.
ExportSpec WithNames(int count) {
    ExportSpec plan;
    for (int i = 0; i < count; ++i) plan.names.push_back("fn_" + std::to_string(i));
    return plan;
}

void ExpectFields(const OpenedPages& opened, const std::vector<const char16_t*>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
        // Asked apart from the text, so a field the page never wrote fails whatever it reads as.
        EXPECT_TRUE(opened.Written(PAGE_EXPORTS, kFieldIds[i])) << kFieldIds[i];
        EXPECT_EQ(opened.Text(PAGE_EXPORTS, kFieldIds[i]), texts[i]) << kFieldIds[i];
    }
}

TEST(ExportPage, DirectoryFieldsAndNames) {
    ExportSpec plan;
    plan.internalName = "zlib1.dll";
    plan.base = 1;
    plan.majorVersion = 2;
    plan.minorVersion = 65535;
    plan.numberOfFunctions = 4;
    plan.names = {"adler32", "crc32", "deflate"};
    // Four functions but three names, so swapped counts would show. Entry 3 must appear as 0x3;
    // with Base 1 added it would be 0x4.
    plan.ordinals = {0, 3, 1};
    OpenedPages opened = Open(plan);
    ExpectFields(opened, {u"4 个", u"3 个", u"V 2.65535", u"0x1", u"zlib1.dll", u""});
    // The ordinal column holds the stored entry: Base is not added.
    const CRows rows = {{u"No:1", u"0x0", u"adler32"}, {u"No:2", u"0x3", u"crc32"}, {u"No:3", u"0x1", u"deflate"}};
    EXPECT_EQ(opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST), rows);
}

TEST(ExportPage, NoExportsAndNoFile) {
    PeBuilder b;
    b.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)});
    OpenedPages opened(b.Build(), PAGE_EXPORTS);
    ExpectFields(opened, {u"没有找到", u"", u"", u"", u"暂无信息", u""});
    EXPECT_TRUE(opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST).empty());

    // A directory whose RVA lies in no section, or translates to offset 0.
    for (uint32_t rva : {0x9000u, 0x2000u}) {
        // The only section starts at RVA 0x2000 with file offset 0. So 0x9000 translates to -1 and
        // 0x2000 to 0, and both must look like an image without exports.
        PeBuilder zero;
        zero.Section({".zero", 0x2000, 0, 0x40000040, Bytes(0x200, 1), UINT32_MAX, 0}).Directory(0, rva, 40);
        OpenedPages stray(zero.Build(), PAGE_EXPORTS);
        ExpectFields(stray, {u"没有找到", u"", u"", u"", u"暂无信息", u""});
    }

    // Three names are loaded first, so the empty list after closing shows that the old rows are
    // gone.
    OpenedPages closed = Open(WithNames(3));
    closed.Document().CloseDocument();
    ExpectFields(closed, {u"", u"", u"", u"", u"", u""});
    EXPECT_TRUE(closed.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST).empty());
}

TEST(ExportPage, EveryRowAcrossBlocksShowsItsOwnEntries) {
    // The counts lie on both sides of 80 and one past 160, where rows fetched in blocks of 80
    // would change block.
    for (int count : {0, 1, 79, 80, 81, 161}) {
        ExportSpec plan = WithNames(count);
        // Ordinals run backwards: with 81 names, row 0 holds 0x50 and row 80 holds 0x0. An ordinal
        // taken from the row index or from a neighbouring row would not match.
        for (int j = 0; j < count; ++j) plan.ordinals.push_back(static_cast<uint16_t>(count - 1 - j));
        OpenedPages opened = Open(plan);
        const CRows rows = opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST);
        ASSERT_EQ(rows.size(), size_t(count));
        for (int j = 0; j < count; ++j) {
            const CRow expected = {CString::Formatted(u"No:%d", j + 1), CString::Formatted(u"0x%x", count - 1 - j),
                                   CString::FromUtf8("fn_" + std::to_string(j))};
            ASSERT_EQ(rows[size_t(j)], expected) << count << " row " << j;
        }
        EXPECT_EQ(opened.Text(PAGE_EXPORTS, 1075), CString::Formatted(u"%d 个", count));
    }
}

TEST(ExportPage, NameInNoSectionShowsTheFallbackWithTheRowIndex) {
    ExportSpec plan = WithNames(81);
    // 0x9000 lies past the sections and 0 before the first one, so neither name can be found. The
    // fallback carries the zero-based index in hex: row 79 is labelled No:80 and shows 0x4f.
    plan.nameRvaOverrides = {{79, 0x9000}, {80, 0}};
    OpenedPages opened = Open(plan);
    const CRows rows = opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST);
    ASSERT_EQ(rows.size(), 81u);
    EXPECT_EQ(rows[79], (CRow{u"No:80", u"0x4f", u"获取失败(0x4f)"}));
    EXPECT_EQ(rows[80], (CRow{u"No:81", u"0x50", u"获取失败(0x50)"}));
    EXPECT_EQ(rows[78][2], u"fn_78");
}

TEST(ExportPage, NamesAreReadAs256ByteBlocks) {
    ExportSpec plan;
    // The first name fills 256 bytes with no terminator among them, the second is cut there, and
    // the third shows byte E9 widened to U+00E9 rather than decoded as UTF-8.
    plan.names = {std::string(256, 'a'), std::string(300, 'b'), std::string("caf\xE9")};
    plan.internalName = std::string(270, 'i');
    OpenedPages opened = Open(plan);
    const CRows rows = opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][2], CString(std::u16string(256, u'a')));
    EXPECT_EQ(rows[1][2], CString(std::u16string(256, u'b')));
    EXPECT_EQ(rows[2][2], u"caf\u00E9");
    // The internal name has its own limit: 270 characters are cut to 260, not 256.
    EXPECT_EQ(opened.Text(PAGE_EXPORTS, 1078), CString(std::u16string(260, u'i')));
}

// The dumper takes each name as it lies in the byte cache, or copied where
// it straddles two blocks or runs past the end of the file.
TEST(ExportPage, NamesAsBytesWhereverTheyLie) {
    for (size_t length : {1u, 7u, 8u, 9u, 255u, 256u, 300u}) {
        ExportSpec plan;
        // The appended index adds one or two bytes, so length 255 yields names of 256 and 257
        // bytes, at the limit and just over it.
        for (int i = 0; i < 40; ++i) plan.names.push_back(std::string(length, static_cast<char>('a' + i % 26)) + std::to_string(i));
        // A high byte, a control byte, a quote and a backslash must come through the byte rows
        // unchanged.
        plan.names.push_back(std::string("\xE9\x01\"q\\", 5));
        OpenedPages opened = Open(plan);
        const CRowSource* rows = opened.Page(PAGE_EXPORTS).List(IDC_EXPORT_LIST);
        ASSERT_NE(rows, nullptr);
        // The same list is read twice, as bytes widened afterwards and as text, and both must
        // agree cell by cell.
        EXPECT_EQ(ByteRowsWidened(*rows), opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST)) << length;
    }
}

// The list has one row per name, not per function, so five functions without names leave it empty.
TEST(ExportPage, OrdinalOnlyDll) {
    ExportSpec plan;
    plan.numberOfFunctions = 5;
    plan.base = 0x10;
    OpenedPages opened = Open(plan);
    ExpectFields(opened, {u"5 个", u"0 个", u"V 0.0", u"0x10", u"sample.dll", u""});
    EXPECT_TRUE(opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST).empty());
}

// Only the internal name is lost; the counts and rows do not depend on it.
TEST(ExportPage, InternalNameInNoSectionKeepsThePlaceholder) {
    ExportSpec plan = WithNames(2);
    plan.internalNameRva = 0x9000;
    OpenedPages opened = Open(plan);
    EXPECT_EQ(opened.Text(PAGE_EXPORTS, 1078), u"暂无信息");
    EXPECT_EQ(opened.Text(PAGE_EXPORTS, 1074), u"2 个");
    EXPECT_EQ(opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST).size(), 2u);
}

// A stated count far past the table: rows stop at one per four bytes of
// the file from the name pointer table on, entries past the tables read
// whatever lies there.
TEST(ExportPage, HugeNameCountIsBoundByWhereTheTableLies) {
    ExportSpec plan = WithNames(2);
    plan.numberOfNames = 0xFFFFFFFF;
    const Bytes bytes = Builder(LayExports(plan, kExportRva)).Build();
    OpenedPages opened(bytes, PAGE_EXPORTS);
    // The count is printed as a signed number, so 0xFFFFFFFF reads -1.
    EXPECT_EQ(opened.Text(PAGE_EXPORTS, 1075), u"-1 个");
    const CRows rows = opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST);
    CDocument& document = opened.Document();
    const int32_t directory = RvaToFileOffset(document, kExportRva);
    const int32_t names = RvaToFileOffset(document, document.Bytes().U32(directory + exports::kAddressOfNames));
    // Must hold before the subtraction below: -1 cast to size_t would wrap. With a table 0x400
    // bytes before the end of the file, the bound is 0x400 / 4 = 256 rows.
    ASSERT_GT(names, 0);
    EXPECT_EQ(rows.size(), (bytes.size() - static_cast<size_t>(names)) / 4);
    EXPECT_EQ(rows[1][2], u"fn_1");
}

TEST(ExportPage, TablesInNoSectionReadAsZeros) {
    const PeBuilder b = Builder(LayExports(WithNames(2), kExportRva));
    Bytes bytes = b.Build();
    PutU32(bytes, b.RawPointer(1) + 32, 0x9000);  // AddressOfNames
    PutU32(bytes, b.RawPointer(1) + 36, 0x9100);  // AddressOfNameOrdinals
    OpenedPages opened(bytes, PAGE_EXPORTS);
    // Both ordinals read as 0, and so do the name RVAs, which lie in no section. The second row
    // tells the two numbers apart: its ordinal is 0x0 while the fallback shows row index 0x1.
    const CRows rows = {{u"No:1", u"0x0", u"获取失败(0x0)"}, {u"No:2", u"0x0", u"获取失败(0x1)"}};
    EXPECT_EQ(opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST), rows);
}

// The PE32+ optional header places its data directories 16 bytes later than PE32 does, so reading
// them at the 32-bit position would miss this export directory.
TEST(ExportPage, Pe32PlusDirectory) {
    ExportSpec plan = WithNames(2);
    plan.internalName = "x64.dll";
    OpenedPages opened = Open(plan, true);
    EXPECT_EQ(opened.Text(PAGE_EXPORTS, 1078), u"x64.dll");
    EXPECT_EQ(opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST).size(), 2u);
}

}  // namespace
