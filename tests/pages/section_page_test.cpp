/*
 * Tests the section page: a list with one row per section header, and detail fields that follow
 * the chosen row. Files come from PeBuilder, sometimes patched or cut short, and OpenedPages opens
 * them and gives access to the texts written. Opening a file shows the detail of row 0, and
 * ShowDetail moves it to another row. Rows out of range, files without sections and closed
 * documents must leave the detail blank.
 */
#include <gtest/gtest.h>

#include "pages/section_page.h"
#include "support/pe_tables.h"

namespace {

constexpr int kDetailIds[] = {1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077};

// Written is checked as well as the text, so a field that was never touched does not pass for one
// that was cleared.
void ExpectBlankDetail(const OpenedPages& opened) {
    for (int id : kDetailIds) {
        EXPECT_TRUE(opened.Written(PAGE_SECTIONS, id)) << id;
        EXPECT_EQ(opened.Text(PAGE_SECTIONS, id), u"") << id;
    }
}

// The names cover an ordinary one, one that fills all eight bytes and so has no terminating zero,
// and one with a byte above 0x7F. The third section has no raw data, so its file size and file
// offset are both 0.
PeBuilder ThreeSections() {
    PeBuilder b;
    b.Section({".text", 0x1000, 0x234, 0x60000020, Bytes(0x300, 0x90)})
        .Section({"abcdefgh", 0x2000, 0, 0xC0000040, Bytes(0x10, 1)})
        .Section({std::string("r\xE9s"), 0x3000, 0x80, 0x40500040, {}});
    return b;
}

TEST(SectionPage, ListsEveryHeaderAndShowsSectionZero) {
    const PeBuilder b = ThreeSections();
    Bytes bytes = b.Build();
    const uint32_t h = b.SectionHeaderOffset(0);
    // Relocations and line numbers get different values so that swapped fields would be noticed;
    // 65535 also shows that the count is unsigned.
    PutU32(bytes, h + 24, 0xABCDEF01);  // PointerToRelocations
    PutU32(bytes, h + 28, 0x1234);      // PointerToLinenumbers
    PutU16(bytes, h + 32, 65535);       // NumberOfRelocations
    PutU16(bytes, h + 34, 7);           // NumberOfLinenumbers
    OpenedPages opened(bytes, PAGE_SECTIONS);

    const CRows expected = {{u"No:1", u".text"}, {u"No:2", u"abcdefgh"}, {u"No:3", u"r\u00E9s"}};
    EXPECT_EQ(opened.Rows(PAGE_SECTIONS, IDC_SECTION_LIST), expected);
    EXPECT_EQ(opened.Document().LastRow(PAGE_SECTIONS), 0);
    const std::pair<int, const char16_t*> fields[] = {
        {1068, u".text"}, {1069, u"0x234"}, {1070, u"0x1000"}, {1071, u"0x400"},
        {1072, u"0x200"}, {1073, u"0xabcdef01"}, {1074, u"0x1234"}, {1075, u"7"},
        {1076, u"65535"}, {1077, u"代码节\r\n包含可执行代码\r\n该节可读\r\n"},
    };
    for (auto [id, text] : fields) EXPECT_EQ(opened.Text(PAGE_SECTIONS, id), text) << id;
}

TEST(SectionPage, DetailOfAnotherRowAndOutOfRange) {
    OpenedPages opened(ThreeSections().Build(), PAGE_SECTIONS);
    opened.ShowDetail(PAGE_SECTIONS, 2);
    EXPECT_EQ(opened.Text(PAGE_SECTIONS, 1068), u"r\u00E9s");
    EXPECT_EQ(opened.Text(PAGE_SECTIONS, 1071), u"0x0");
    EXPECT_EQ(opened.Text(PAGE_SECTIONS, 1072), u"0x0");
    EXPECT_EQ(opened.Text(PAGE_SECTIONS, 1077), u"已初始化数据\r\nOBJ文件数据对齐信息\r\n该节可读\r\n");

    // 3 is one past the last row, and 65536 would become row 0 if it were cut to 16 bits. Row 1 is
    // shown before each so that there is something to blank.
    for (int index : {3, -1, 65536}) {
        opened.ShowDetail(PAGE_SECTIONS, 1);
        opened.ShowDetail(PAGE_SECTIONS, index);
        ExpectBlankDetail(opened);
    }
}

TEST(SectionPage, CharacteristicsLinesInDisplayOrder) {
    // The alignment bits 0x00F00000 form one number, and any nonzero value gives the same single
    // line. Bits without a text add nothing, as the case before the last shows.
    const struct { uint32_t value; const char16_t* text; } cases[] = {
        {0x60000020, u"代码节\r\n包含可执行代码\r\n该节可读\r\n"},
        {0xC0000040, u"已初始化数据\r\n该节可读\r\n该节可写\r\n"},
        {0x00100000, u"OBJ文件数据对齐信息\r\n"},
        {0x00F00000, u"OBJ文件数据对齐信息\r\n"},
        {0x00800000, u"OBJ文件数据对齐信息\r\n"},
        {0, u""},
        {0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x100 | 0x400 | 0x2000 | 0xF0000, u""},
        {0xFFFFFFFF,
         u"代码节\r\n已初始化数据\r\n未初始化数据\r\n含有注释\r\nOBJ文件内容\r\nCOMDAT数据\r\n异常处理信息\r\n"
         u"全局数据引用\r\nOBJ文件数据对齐信息\r\n扩展重定位信息\r\n如果不须要可丢弃\r\n该节不能被缓存\r\n"
         u"该节不能被分页\r\n该节能被共享\r\n包含可执行代码\r\n该节可读\r\n该节可写\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(SectionCharacteristicsText(c.value), c.text) << std::hex << c.value;
}

TEST(SectionPage, NoSectionsGiveAnEmptyListAndABlankDetail) {
    OpenedPages opened(PeBuilder().Build(), PAGE_SECTIONS);
    EXPECT_TRUE(opened.Rows(PAGE_SECTIONS, IDC_SECTION_LIST).empty());
    ExpectBlankDetail(opened);
    EXPECT_EQ(opened.Document().LastRow(PAGE_SECTIONS), 0);
}

TEST(SectionPage, TableCutByTheEndOfTheFileStillHasEveryRow) {
    const PeBuilder b = ThreeSections();
    Bytes bytes = b.Build();
    // The number of rows comes from the file header, which is intact. Header 1 keeps four bytes of
    // its name, giving "abcd", and header 2 is gone and reads as zeros.
    bytes.resize(b.SectionHeaderOffset(1) + 4);  // header 1 keeps half its name
    OpenedPages opened(bytes, PAGE_SECTIONS);
    const CRows expected = {{u"No:1", u".text"}, {u"No:2", u"abcd"}, {u"No:3", u""}};
    EXPECT_EQ(opened.Rows(PAGE_SECTIONS, IDC_SECTION_LIST), expected);
    opened.ShowDetail(PAGE_SECTIONS, 2);
    for (int id : {1069, 1070, 1071, 1072, 1073, 1074}) EXPECT_EQ(opened.Text(PAGE_SECTIONS, id), u"0x0") << id;
    for (int id : {1075, 1076}) EXPECT_EQ(opened.Text(PAGE_SECTIONS, id), u"0") << id;
    EXPECT_EQ(opened.Text(PAGE_SECTIONS, 1068), u"");
    EXPECT_EQ(opened.Text(PAGE_SECTIONS, 1077), u"");
}

TEST(SectionPage, CloseEmptiesTheListAndTheDetail) {
    OpenedPages opened(ThreeSections().Build(), PAGE_SECTIONS);
    opened.Document().CloseDocument();
    EXPECT_TRUE(opened.Rows(PAGE_SECTIONS, IDC_SECTION_LIST).empty());
    ExpectBlankDetail(opened);
    EXPECT_EQ(opened.Document().LastRow(PAGE_SECTIONS), 0);
}

TEST(SectionPage, DetailWithoutAPageDoesNothing) {
    OpenedPages opened(ThreeSections().Build(), PAGE_HOME);
    // With the page detached, ShowDetail has nothing to write to, and the recorded page must stay
    // empty.
    opened.Document().SetPage(PAGE_SECTIONS, nullptr);
    opened.ShowDetail(PAGE_SECTIONS, 0);
    EXPECT_TRUE(opened.Page(PAGE_SECTIONS).Items().empty());
}

}  // namespace
