/*
 * Checks the text rows made from a 64-byte DOS header: decimal and hex forms, reserved words
 * joined into one cell, and header bytes that are zero. Tests patch a built header in place, then
 * pass only its pointer to DosHeaderRows, so the buffer must hold all 64 bytes.
 */
#include <gtest/gtest.h>

#include "pages/dos_page.h"
#include "support/pe_builder.h"

namespace {

Bytes StubHeader() {
    Bytes h = PeBuilder().Build();
    h.resize(64);
    // Fixes the offset at 0x3C, so row 18 shows 0xe8 wherever the builder put the PE header.
    PutU32(h, 0x3C, 0xE8);
    return h;
}

TEST(DosPage, TypicalStubShowsItsFieldsInTheirForms) {
    const CRows rows = DosHeaderRows(StubHeader().data());
    ASSERT_EQ(rows.size(), 19u);
    const std::pair<int, const char16_t*> expected[] = {
        {0, u"MZ"}, {1, u"144"}, {2, u"3"}, {4, u"0x4"}, {6, u"65535"}, {8, u"0xb8"}, {12, u"0x40"}, {18, u"0xe8"},
    };
    for (auto [row, value] : expected) EXPECT_EQ(rows[row][1], value) << row;
    EXPECT_EQ(rows[0][0], u"头部标识");
    EXPECT_EQ(rows[18][0], u"exe头部的文件地址");
}

TEST(DosPage, ReservedWordListsJoinWithCommaAndSpace) {
    Bytes h = StubHeader();
    CRows rows = DosHeaderRows(h.data());
    EXPECT_EQ(rows[14][1], u"0x0, 0x0, 0x0, 0x0");
    EXPECT_EQ(rows[17][1], u"0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0");
    PutU16(h, 0x1C, 1);
    PutU16(h, 0x1E, 0x20);
    PutU16(h, 0x20, 0xabc);
    PutU16(h, 0x22, 0xffff);
    rows = DosHeaderRows(h.data());
    EXPECT_EQ(rows[14][1], u"0x1, 0x20, 0xabc, 0xffff");
}

TEST(DosPage, TopBitLfanewShowsAllEightDigits) {
    Bytes h = StubHeader();
    PutU32(h, 0x3C, 0x80000010u);
    EXPECT_EQ(DosHeaderRows(h.data())[18][1], u"0x80000010");
}

TEST(DosPage, ShortFileReadsAsZeros) {
    // The initializer zeroes the 62 bytes after MZ, as a file that ends there would read.
    uint8_t h[64] = {'M', 'Z'};
    const CRows rows = DosHeaderRows(h);
    EXPECT_EQ(rows[0][1], u"MZ");
    EXPECT_EQ(rows[1][1], u"0");
    EXPECT_EQ(rows[4][1], u"0x0");
    EXPECT_EQ(rows[18][1], u"0x0");
}

}  // namespace
