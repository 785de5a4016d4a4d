#include <gtest/gtest.h>

#include "pages/address_translation.h"
#include "pages/page_catalog.h"
#include "support/pe_tables.h"

namespace {

constexpr uint32_t kData = 0xC0000040;

// .text holds 0x1000..0x13ff in the file though its virtual size is 0x100;
// .bss has no raw data; .zero's data starts at file offset 0; .high's lies
// at 2^31; .over covers .text's second half and runs on to 0x15ff.
PeBuilder Layout(bool pe32Plus) {
    PeBuilder b;
    b.Pe32Plus(pe32Plus)
        .Section({".text", 0x1000, 0x100, 0x60000020, Bytes(0x400, 0xCC)})
        .Section({".bss", 0x2000, 0x1000, 0xC0000080, {}})
        .Section({".zero", 0x3000, 0, kData, Bytes(0x200, 1), UINT32_MAX, 0})
        .Section({".high", 0x4000, 0, kData, Bytes(0x200, 2), UINT32_MAX, 0x80000000u})
        .Section({".over", 0x1200, 0, kData, Bytes(0x400, 3)});
    return b;
}

class Translation : public ::testing::TestWithParam<bool> {};

TEST_P(Translation, FollowsTheRawExtentOfTheFirstHoldingSection) {
    const PeBuilder b = Layout(GetParam());
    OpenedPages opened(b.Build(), PAGE_HOME);
    CDocument& document = opened.Document();
    const int32_t text = static_cast<int32_t>(b.RawPointer(0));
    const int32_t over = static_cast<int32_t>(b.RawPointer(4));
    const struct { uint32_t rva; int32_t offset; } cases[] = {
        {0x1000, text},                  // first byte
        {0x1100, text + 0x100},          // past the virtual size, still raw data
        {0x1200, text + 0x200},          // .over holds it too: the first header wins
        {0x13FF, text + 0x3FF},          // last raw byte
        {0x1400, over + 0x200},          // one past .text: a later header holds it
        {0x1600, -1},                    // one past .over
        {0x0FFF, -1},
        {0x2000, -1},                    // no raw data
        {0x2800, -1},
        {0x3000, 0},                     // pointer 0
        {0x4010, static_cast<int32_t>(0x80000010u)},  // negative as a signed value
        {0, -1},
        {0xFFFFFFFF, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RvaToFileOffset(document, c.rva), c.offset) << std::hex << c.rva;
        // Its span holds it, and translates its ends as they translate.
        const CTranslationSpan span = RvaSpan(document, c.rva);
        ASSERT_TRUE(span.Holds(c.rva)) << std::hex << c.rva;
        for (uint64_t rva : {uint64_t{span.start}, uint64_t{c.rva}, span.end - 1})
            EXPECT_EQ(span.Translate(static_cast<uint32_t>(rva)), RvaToFileOffset(document, static_cast<uint32_t>(rva)))
                << std::hex << rva;
        if (span.start > 0) {
            EXPECT_NE(RvaSpan(document, span.start - 1).start, span.start) << std::hex << c.rva;
        }
    }
}

// A PE32+ image states a 240-byte optional header; its section table
// follows that, not the 224 bytes of the 32-bit layout.
INSTANTIATE_TEST_SUITE_P(OptionalHeaderSizes, Translation, ::testing::Values(false, true));

TEST(TranslationLimits, NoFileAndNoSectionsTranslateNothing) {
    FakeWindow window;
    CDocument closed(window, PageCatalog());
    EXPECT_EQ(RvaToFileOffset(closed, 0x1000), -1);
    EXPECT_EQ(closed.Bytes().FileReads(), 0u);

    OpenedPages empty(PeBuilder().Build(), PAGE_HOME);
    EXPECT_EQ(RvaToFileOffset(empty.Document(), 0), -1);
    EXPECT_EQ(RvaToFileOffset(empty.Document(), 0x1000), -1);
}

TEST(TranslationLimits, HeadersPastTheEndOfTheFileReadAsZeros) {
    PeBuilder b;
    b.Section({".a", 0x1000, 0, kData, Bytes(0x200, 1)}).Section({".b", 0x2000, 0, kData, Bytes(0x200, 2)});
    Bytes bytes = b.Build();
    bytes.resize(b.SectionHeaderOffset(1) + 12);  // header 1 keeps its name and little else
    OpenedPages opened(bytes, PAGE_HOME);
    EXPECT_EQ(RvaToFileOffset(opened.Document(), 0x1010), static_cast<int32_t>(b.RawPointer(0) + 0x10));
    EXPECT_EQ(RvaToFileOffset(opened.Document(), 0x2010), -1);
}

// A range whose end passes 2^32 holds nothing, since the end wraps below its start.
TEST(TranslationLimits, RangeWrappingPastTheTopHoldsNothing) {
    PeBuilder b;
    b.Section({".top", 0xFFFFF000u, 0, kData, Bytes(0x2000, 1)});
    OpenedPages opened(b.Build(), PAGE_HOME);
    EXPECT_EQ(RvaToFileOffset(opened.Document(), 0xFFFFF000u), -1);
    EXPECT_EQ(RvaToFileOffset(opened.Document(), 0x10), -1);
}

}  // namespace
