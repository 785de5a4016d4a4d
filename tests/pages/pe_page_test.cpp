/*
 * Tests the texts shown for a PE file's headers on two levels. The first group builds a file in
 * memory, changes header fields in place and passes a copy of the headers straight to
 * PeHeaderContentOf, so texts and directory rows are compared without a window. The PePageFill
 * tests write the bytes to a temporary file, open it through a document and read what the recorded
 * page received; the last of them goes through the command-line dumper instead. The ids in
 * kPeFieldIds are text fields, and 1066 is the directory list.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "pages/page_catalog.h"
#include "pages/pe_page.h"
#include "support/fake_window.h"
#include "support/pe_builder.h"

namespace {

// The NT header copy the document caches: the bytes at e_lfanew, zero past
// the end of the file.
std::array<uint8_t, nt::kSize> NtCopy(const Bytes& file) {
    std::array<uint8_t, nt::kSize> copy{};
    const size_t at = GetU32(file, 0x3C);
    // The bounds test comes first because file.size() - at would wrap around for an offset past
    // the end. The smaller of the two lengths then keeps the copy inside both buffers, and the
    // rest of the array stays zero.
    if (at < file.size()) std::memcpy(copy.data(), file.data() + at, std::min(copy.size(), file.size() - at));
    return copy;
}

PeHeaderContent ContentOf(const Bytes& file) {
    const auto copy = NtCopy(file);
    return PeHeaderContentOf(CNtHeaders(copy.data()));
}

// One code section at 0x1000. Its 0x300 bytes take 0x400 in the file because of the 0x200 file
// alignment, which is why field 1055 is expected to show 0x400.
Bytes Program() { return PeBuilder().Section({".text", 0x1000, 0, 0x60000020, Bytes(0x300, 0x90)}).Build(); }

// A built file after one change made through its offsets.
using Edit = std::function<void(Bytes&, const PeBuilder&)>;
// The edit runs on the finished bytes and also receives the builder, so it can ask for offsets.
// The builder is taken by value, which leaves the caller's object untouched.
Bytes Edited(PeBuilder builder, const Edit& edit) {
    Bytes b = builder.Build();
    edit(b, builder);
    return b;
}

// One header edit and the text a single control must show after it; what labels the case in a
// failure message.
struct FieldCase {
    const char* what;
    Edit edit;
    int id;
    const char16_t* expected;
};

// Offsets count from the signature: 4 bytes of signature, then the 20-byte file header, then the
// optional header at 24. Characteristics is at 18 in the file header, hence 22, and Subsystem is
// at 68 in the optional header in both the 32-bit and the 64-bit layout.
void SetCharacteristics(Bytes& b, uint16_t v) { PutU16(b, PeBuilder::kLfanew + 22, v); }
void SetMachine(Bytes& b, uint16_t v) { PutU16(b, PeBuilder::kLfanew + 4, v); }
void SetSubsystem(Bytes& b, uint16_t v) { PutU16(b, PeBuilder::kLfanew + 24 + 68, v); }

TEST(PePage, TypicalProgramAndDll) {
    Bytes program = Program();
    PutU16(program, PeBuilder::kLfanew + 24 + 44, 6);  // image version 6.3
    PutU16(program, PeBuilder::kLfanew + 24 + 46, 3);
    PutU32(program, PeBuilder::kLfanew + 24 + 24, 0x2000);  // BaseOfData
    const PeHeaderContent c = ContentOf(program);
    const std::pair<int, const char16_t*> expected[] = {
        {1044, u"PE"},       {1045, u"Inter I386"},        {1046, u"1"},        {1047, u"0xe0"},
        {1048, u"[可执行文件][32位]"}, {1049, u"V 6.3"},    {1050, u"V 5.1"},    {1051, u"V 10.0"},
        {1052, u"V 5.1"},    {1053, u"GUI 图形窗口"},       {1055, u"0x400"},    {1056, u"0x0"},
        {1057, u"0x0"},      {1058, u"0x1000"},            {1059, u"0x1000"},   {1060, u"0x2000"},
        {1061, u"0x400000"}, {1062, u"0x1000"},            {1063, u"0x200"},    {1064, u"0x2000"},
        {1065, u"0x200"},
    };
    // Equal sizes, together with at() finding each id below, rule out extra fields; at() throws
    // for a missing one.
    ASSERT_EQ(c.texts.size(), std::size(kPeFieldIds));
    for (auto [id, text] : expected) EXPECT_EQ(c.texts.at(id), text) << id;
    EXPECT_TRUE(c.directory.empty());

    // 0x2102 is 0x2000 (DLL) plus 0x0100 (32-bit) plus 0x0002 (executable).
    const PeHeaderContent dll = ContentOf(PeBuilder().Characteristics(0x2102).Build());
    EXPECT_EQ(dll.texts.at(1048), u"[可执行文件][DLL文件][32位]");
}

// Each value here has its top bit set, so a signed read would show up: 0xFFFF sections must print
// as 65535 and not as -1, and the linker byte 0x80 as 128.
TEST(PePage, ValuesAreUnsignedAndFullWidth) {
    Bytes b = Program();
    const uint32_t opt = PeBuilder::kLfanew + 24;
    PutU16(b, PeBuilder::kLfanew + 6, 0xFFFF);  // NumberOfSections
    b[opt + 2] = 0xFF;                          // linker 255.128
    b[opt + 3] = 0x80;
    PutU16(b, opt + 48, 0x8000);  // subsystem version 32768.65535
    PutU16(b, opt + 50, 0xFFFF);
    PutU32(b, opt + 56, 0xFFFFFFFFu);  // SizeOfImage
    PutU32(b, opt + 28, 0x80000000u);  // ImageBase
    const PeHeaderContent c = ContentOf(b);
    EXPECT_EQ(c.texts.at(1046), u"65535");
    EXPECT_EQ(c.texts.at(1051), u"V 255.128");
    EXPECT_EQ(c.texts.at(1052), u"V 32768.65535");
    EXPECT_EQ(c.texts.at(1064), u"0xffffffff");
    EXPECT_EQ(c.texts.at(1061), u"0x80000000");
}

TEST(PePage, NameTablesAndFallbacks) {
    // The returned lambda captures v by value, so the edit stays valid in the table after the
    // outer call has ended.
    auto characteristics = [](uint16_t v) { return [v](Bytes& b, const PeBuilder&) { SetCharacteristics(b, v); }; };
    auto machine = [](uint16_t v) { return [v](Bytes& b, const PeBuilder&) { SetMachine(b, v); }; };
    auto subsystem = [](uint16_t v) { return [v](Bytes& b, const PeBuilder&) { SetSubsystem(b, v); }; };
    // The order of texts is fixed by the display and not by bit value: 0x0021 is 0x0001 (no
    // relocations) plus 0x0020 (large addresses), yet the text for 0x0020 comes first. The two
    // byte-order bits share one text, which appears once for 0x8080. A bit without a text, such as
    // 0x0040, adds nothing, while unlisted machine and subsystem numbers get a fallback text.
    const FieldCase cases[] = {
        {"both byte-order bits", characteristics(0x8080), 1048, u"[字节倒置]"},
        {"low byte-order bit", characteristics(0x0080), 1048, u"[字节倒置]"},
        {"high byte-order bit", characteristics(0x8000), 1048, u"[字节倒置]"},
        {"bit without text", characteristics(0x0040), 1048, u""},
        {"no bits", characteristics(0), 1048, u""},
        {"display order, not bit order", characteristics(0x0021), 1048, u"[大内存支持(2GB)][无重定位信息]"},
        {"every bit", characteristics(0xFFFF), 1048,
         u"[可执行文件][DLL文件][32位][系统映像文件][无编号的COFF][COFF引入符号表][已处理工作区][大内存支持(2GB)]"
         u"[无重定位信息][字节倒置][调试信息不在该文本中][如果在可移动设备上先复制到本地再运行]"
         u"[如果在网络上先复制到本地再运行][只运行在单片机上]"},
        {"machine 0", machine(0), 1045, u"未知!"},
        {"ARMNT", machine(0x01c4), 1045, u"未知!"},
        {"ARM64", machine(0xaa64), 1045, u"未知!"},
        {"R4000", machine(0x0166), 1045, u"MIPS little-endian"},
        {"R10000", machine(0x0168), 1045, u"MIPS little-endian"},
        {"MIPS16", machine(0x0266), 1045, u"MIPS"},
        {"MIPSFPU", machine(0x0366), 1045, u"MIPS"},
        {"MIPSFPU16", machine(0x0466), 1045, u"MIPS"},
        {"AMD64", machine(0x8664), 1045, u"AMD 64 (K8)"},
        {"EBC", machine(0x0ebc), 1045, u"EFI Byte Code(Inter 可扩展固件接口)"},
        {"M32R", machine(0x9041), 1045, u"M32R little-endian(瑞萨 M32R单片机)"},
        {"subsystem 0", subsystem(0), 1053, u"未知"},
        {"subsystem 4", subsystem(4), 1053, u"未知"},
        {"subsystem 6", subsystem(6), 1053, u"未知"},
        {"subsystem 8", subsystem(8), 1053, u"未知"},
        {"subsystem 15", subsystem(15), 1053, u"未知"},
        {"subsystem 17", subsystem(17), 1053, u"未知"},
        {"native", subsystem(1), 1053, u"无须子系统[设备驱动程序或本地系统进程]"},
        {"console", subsystem(3), 1053, u"CUI 控制台窗口"},
        {"EFI ROM", subsystem(13), 1053, u"可扩展固件接口程序[EFI] ROM 映像文件"},
        {"boot application", subsystem(16), 1053, u"引导程序"},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(ContentOf(Edited(PeBuilder(), c.edit)).texts.at(c.id), c.expected) << c.what;
}

// The third and fourth bytes have no influence, so "PEPE" still shows PE. A zero ends the text
// early: P, 0, E, 0 gives "P", and a leading zero gives an empty text.
TEST(PePage, SignatureShowsItsFirstTwoBytesUpToAZero) {
    const std::pair<const char*, const char16_t*> cases[] = {
        {"PE\0\0", u"PE"}, {"NE\x05\x3c", u"NE"}, {"P\0E\0", u"P"}, {"\0EPE", u""}, {"PEPE", u"PE"},
    };
    for (auto [bytes, expected] : cases) {
        Bytes b = Program();
        // The length is passed explicitly because the byte strings contain zeros.
        PutBytes(b, PeBuilder::kLfanew, bytes, 4);
        EXPECT_EQ(ContentOf(b).texts.at(1044), expected) << CString(expected).ToUtf8();
    }
}

// Rows follow the directory index and not the order in which entries were set: 12, 2, 1 come out
// as 1, 2, 12 with no gaps between them. An entry is dropped for a zero address, but a zero size
// is kept and shown as 0x0.
TEST(PePage, DirectoryRows) {
    struct Case {
        const char* what;
        std::vector<std::array<uint32_t, 3>> entries;  // index, address, size
        CRows rows;
    };
    const Case cases[] = {
        {"import, resource and IAT, contiguous in index order",
         {{12, 0x3000, 0x40}, {2, 0x5000, 0x200}, {1, 0x2000, 0x3c}},
         {{u"导入表", u"0x2000", u"0x3c"}, {u"资源表", u"0x5000", u"0x200"}, {u"引入地址表", u"0x3000", u"0x40"}}},
        {"zero address skipped, zero size kept",
         {{0, 0, 0x100}, {5, 0x6000, 0}},
         {{u"重定位信息", u"0x6000", u"0x0"}}},
        {"both last slots are reserved",
         {{14, 0x7000, 0x48}, {15, 0xffffffff, 0xffffffff}},
         {{u"保留表", u"0x7000", u"0x48"}, {u"保留表", u"0xffffffff", u"0xffffffff"}}},
    };
    for (const Case& c : cases) {
        PeBuilder builder;
        for (auto [index, address, size] : c.entries) builder.Directory(static_cast<int>(index), address, size);
        EXPECT_EQ(ContentOf(builder.Build()).directory, c.rows) << c.what;
    }

    // NumberOfRvaAndSizes does not shorten the scan.
    Bytes b = PeBuilder().Directory(9, 0x4000, 0x18).Build();
    // In the 32-bit layout the count is at offset 92. With it set to 2, entry 9 lies beyond the
    // declared entries and must still get its row.
    PutU32(b, PeBuilder::kLfanew + 24 + 92, 2);
    EXPECT_EQ(ContentOf(b).directory, (CRows{{u"TLS表", u"0x4000", u"0x18"}}));
}

TEST(PePage, Pe32PlusIsReadInItsOwnLayout) {
    PeBuilder builder;
    builder.Pe32Plus().Machine(0x8664).Characteristics(0x2022).ImageBase(0x140000000ull);
    builder.Directory(1, 0x2000, 0x50).Directory(3, 0x8000, 0x30).Directory(15, 0x9000, 0x8);
    const Bytes b = builder.Build();
    const PeHeaderContent c = ContentOf(b);
    EXPECT_EQ(c.texts.at(1045), u"AMD 64 (K8)");
    EXPECT_EQ(c.texts.at(1047), u"0xf0");
    EXPECT_EQ(c.texts.at(1048), u"[可执行文件][DLL文件][大内存支持(2GB)]");
    // The 64-bit layout has no BaseOfData, so the field is empty and not "0x0".
    EXPECT_EQ(c.texts.at(1060), u"");
    EXPECT_EQ(c.texts.at(1061), u"0x140000000");
    EXPECT_EQ(c.texts.at(1051), u"V 10.0");
    EXPECT_EQ(c.texts.at(1050), u"V 5.1");
    EXPECT_EQ(c.texts.at(1062), u"0x1000");
    EXPECT_EQ(c.texts.at(1063), u"0x200");
    EXPECT_EQ(c.texts.at(1053), u"GUI 图形窗口");
    EXPECT_EQ(c.directory, (CRows{{u"导入表", u"0x2000", u"0x50"},
                                  {u"异常表", u"0x8000", u"0x30"},
                                  {u"保留表", u"0x9000", u"0x8"}}));

    // A base with its top bit set must print as an unsigned 64-bit number with all sixteen digits.
    Bytes high = PeBuilder().Pe32Plus().ImageBase(0xffffffff80000000ull).Build();
    EXPECT_EQ(ContentOf(high).texts.at(1061), u"0xffffffff80000000");

    // Any other Magic is read in the 32-bit layout: the two halves of the
    // 64-bit base, and the directory 16 bytes early.
    Bytes rom = b;
    // The base 0x140000000 starts at offset 24, so the 32-bit layout reads its low half 0x40000000
    // as BaseOfData and its high half 1 as ImageBase. The 16 bytes by which the directory starts
    // early equal two entries: entry 1 appears as 3, entry 3 as 5, and entry 15 falls outside the
    // sixteen slots.
    PutU16(rom, builder.OptionalOffset(), 0x107);
    const PeHeaderContent r = ContentOf(rom);
    EXPECT_EQ(r.texts.at(1060), u"0x40000000");
    EXPECT_EQ(r.texts.at(1061), u"0x1");
    EXPECT_EQ(r.directory, (CRows{{u"异常表", u"0x2000", u"0x50"}, {u"重定位信息", u"0x8000", u"0x30"}}));
}

// Files opened through the document, as the viewer does.
class PePageFill : public ::testing::Test {
protected:
    void SetUp() override { window.selected = PAGE_PE; }
    // EXPECT_EQ is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a reference.
    const CRecordedPage& Open(const Bytes& content) {
        file = std::make_unique<TempFile>(content);
        EXPECT_EQ(document.OpenPath(CString::FromUtf8(file->Path())), OpenOutcome::opened);
        return pages[PAGE_PE];
    }
    // With an all-zero header the number fields still show a zero in their own format, while
    // machine 0 and subsystem 0 take the fallback texts. The signature is a parameter because it
    // depends on where the header copy begins.
    void ExpectZeroHeaders(const char16_t* signature) {
        const CRecordedPage& page = pages[PAGE_PE];
        for (int id : kPeFieldIds) {
            const auto& text = std::get<CString>(page.Items().at(id));
            if (id == 1044) EXPECT_EQ(text, signature);
            else if (id == 1045) EXPECT_EQ(text, u"未知!");
            else if (id == 1053) EXPECT_EQ(text, u"未知");
            else if (id == 1048) EXPECT_EQ(text, u"");
            else if (id >= 1049 && id <= 1052) EXPECT_EQ(text, u"V 0.0") << id;
            else if (id == 1046) EXPECT_EQ(text, u"0");
            else EXPECT_EQ(text, u"0x0") << id;
        }
        ASSERT_NE(page.List(1066), nullptr);
        EXPECT_TRUE(page.Rows(1066).empty());
    }
    // Declaration order matters: the document is constructed with the window, and the recorded
    // pages with the document. Destruction runs in reverse.
    FakeWindow window;
    CDocument document{window, PageCatalog()};
    RecordedPages pages{document};
    std::unique_ptr<TempFile> file;
};

// A file is opened first so that there is content to clear.
TEST_F(PePageFill, NoFileEmptiesEveryFieldAndTheList) {
    Open(PeBuilder().Directory(1, 0x2000, 0x28).Build());
    ASSERT_EQ(std::get<CString>(pages[PAGE_PE].Items().at(1044)), u"PE");
    document.CloseDocument();
    const CRecordedPage& page = pages[PAGE_PE];
    for (int id : kPeFieldIds) EXPECT_EQ(std::get<CString>(page.Items().at(id)), u"") << id;
    ASSERT_NE(page.List(1066), nullptr);
    EXPECT_TRUE(page.Rows(1066).empty());
    // The extra item is the list, so closing writes to no other control.
    EXPECT_EQ(page.Items().size(), std::size(kPeFieldIds) + 1);
}

TEST_F(PePageFill, ShortFileReadsMissingBytesAsZero) {
    Bytes b = Program();
    b.resize(PeBuilder::kLfanew);
    Open(b);
    ExpectZeroHeaders(u"");

    b = Program();
    // Four signature bytes and two machine bytes remain. Program has one section, so "0" shows
    // that the count was taken as missing.
    b.resize(PeBuilder::kLfanew + 6);  // signature and machine only
    Open(b);
    EXPECT_EQ(std::get<CString>(pages[PAGE_PE].Items().at(1045)), u"Inter I386");
    EXPECT_EQ(std::get<CString>(pages[PAGE_PE].Items().at(1046)), u"0");
}

// The header offset at 0x3C lies past the end and reads as zero, so the header copy begins at
// offset 0 and its first two bytes are MZ.
TEST_F(PePageFill, MzOnlyFileShowsMzAsTheSignature) {
    Open(Bytes{'M', 'Z'});
    ExpectZeroHeaders(u"MZ");
}

TEST_F(PePageFill, DumperPrintsTheFieldsAndTheDirectoryRows) {
    TempFile built(PeBuilder().Directory(1, 0x2000, 0x28).Build());
    DumpOptions options;
    std::string error;
    ASSERT_TRUE(ParseDumpArguments({"--json", "--page", "pe", built.Path()}, options, error));
    std::ostringstream out, err;
    EXPECT_EQ(RunDump(options, out, err), kDumpShown);
    const std::string json = out.str();
    // The two fragments pin the start and the end of the page's object; the list comes last, as an
    // array of rows.
    EXPECT_NE(json.find("\"pe\": {\"1044\": \"PE\", \"1045\": \"Inter I386\", \"1046\": \"0\""), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"1065\": \"0x200\", \"1066\": [[\"导入表\",\"0x2000\",\"0x28\"]]}"), std::string::npos)
        << json;
}

}  // namespace
