/*
 * Tests the UTF-16 string class and the helper that widens raw bytes. The cases cover number
 * formatting by argument type, conversion to UTF-8 and back, cutting and trimming, and where
 * widening stops.
 */
#include <gtest/gtest.h>

#include "platform/cstring.h"
#include "platform/widen.h"

namespace {

TEST(CStringFormat, NumbersFollowTheirTypes) {
    EXPECT_EQ(CString::Formatted(u"0x%x", uint16_t{0xffff}), u"0xffff");
    EXPECT_EQ(CString::Formatted(u"0x%x", uint32_t{0}), u"0x0");
    // The width comes from the argument type: a 32-bit -1 gives eight digits, and a 64-bit value
    // under %d is not cut.
    EXPECT_EQ(CString::Formatted(u"0x%x", int32_t{-1}), u"0xffffffff");
    EXPECT_EQ(CString::Formatted(u"0x%llx", uint64_t{0x140000000}), u"0x140000000");
    EXPECT_EQ(CString::Formatted(u"%d", int32_t{-5}), u"-5");
    EXPECT_EQ(CString::Formatted(u"%d", uint64_t{5000000000}), u"5000000000");
    EXPECT_EQ(CString::Formatted(u"V %d.%d", 10, 0), u"V 10.0");
    EXPECT_EQ(CString::Formatted(u"No:%d", 81), u"No:81");
    EXPECT_EQ(CString::Formatted(u"100%%"), u"100%");
}

TEST(CStringFormat, DecimalsAtEveryDigitCount) {
    const struct {
        int64_t value;
        const char16_t* text;
    } cases[] = {
        {0, u"0"}, {7, u"7"}, {10, u"10"}, {99, u"99"}, {100, u"100"}, {101, u"101"},
        {1009, u"1009"}, {65535, u"65535"}, {100000, u"100000"}, {-10, u"-10"},
        {INT64_MAX, u"9223372036854775807"}, {INT64_MIN, u"-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(CString::Formatted(u"%d", c.value), c.text) << c.value;
    EXPECT_EQ(CString::Formatted(u"%d", UINT64_MAX), u"18446744073709551615");
}

// Inserted text is not scanned for formats again.
TEST(CStringFormat, TextsAreInsertedLiterally) {
    EXPECT_EQ(CString::Formatted(u"[%ws|%s]", CString(u"%d"), u"a%s"), u"[%d|a%s]");
}

TEST(CString, Utf8RoundTripKeepsInvalidBytes) {
    // The last two bytes before the extension are not valid UTF-8 and must survive both
    // conversions.
    const std::string raw = "dir/\xe6\x96\x87\xff\xfe.exe";
    const CString s = CString::FromUtf8(raw);
    EXPECT_EQ(s.ToUtf8(), raw);
    EXPECT_EQ(s.GetAt(4), u'文');
}

TEST(CString, CutsAndTrims) {
    CString s(u"  \tC:\\a b\\c \r\n");
    s.Trim();
    EXPECT_EQ(s, u"C:\\a b\\c");
    EXPECT_EQ(s.Left(2), u"C:");
    EXPECT_EQ(s.Right(1), u"c");
    // A count beyond the end is cut to the five characters left.
    EXPECT_EQ(s.Mid(3, 100), u"a b\\c");
    EXPECT_EQ(s.ReverseFind(u'\\'), 6);
}

// The eight-byte name has no zero, so the limit ends it.
TEST(Widen, StopsAtZeroOrLimitAndKeepsByteValues) {
    const uint8_t name[] = {'.', 't', 'e', 'x', 't', 0xE9, 'x', 'y'};
    EXPECT_EQ(WidenBytes(name, 8), CString(u".text\u00e9xy"));
    EXPECT_EQ(WidenBytes(name, 3), u".te");
    const uint8_t cut[] = {'a', 0, 'b'};
    EXPECT_EQ(WidenBytes(cut, 3), u"a");
}

}  // namespace
