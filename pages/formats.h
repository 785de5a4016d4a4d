// The value forms every page uses, written once.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/cstring.h"

// Room for the longest text of the forms built in a buffer below.
constexpr size_t kFormRoom = 3 + kDigitsRoom;

// "0x%x": lower-case hexadecimal without leading zeros, from the value's
// full unsigned pattern (64 bits for a 64-bit value); as a text, or as a
// new cell of rows.
template <class T>
std::u16string_view HexText(char16_t (&buffer)[kFormRoom], T value) {
    buffer[0] = u'0';
    buffer[1] = u'x';
    const char16_t* end = PutHexDigits(buffer + 2, static_cast<std::make_unsigned_t<T>>(value));
    return {buffer, static_cast<size_t>(end - buffer)};
}
template <class T>
CString Hex(T value) {
    char16_t buffer[kFormRoom];
    return HexText(buffer, value);
}
template <class T>
void AddHexCell(CRows& rows, T value) {
    char16_t buffer[kFormRoom];
    rows.AddCell(HexText(buffer, value));
}

// "%d" of the value as its type holds it.
template <class T>
CString Decimal(T value) {
    return CString::Formatted(u"%d", value);
}

// "V %d.%d", major then minor.
inline CString Version(unsigned major, unsigned minor) { return CString::Formatted(u"V %d.%d", major, minor); }

// "No:%d" for the 0-based row; as a text, or as a new cell of rows.
inline std::u16string_view RowNumberText(char16_t (&buffer)[kFormRoom], int64_t row) {
    buffer[0] = u'N';
    buffer[1] = u'o';
    buffer[2] = u':';
    const int64_t n = row + 1;
    const char16_t* end =
        PutDecimalDigits(buffer + 3, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n), n < 0);
    return {buffer, static_cast<size_t>(end - buffer)};
}
inline CString RowNumber(int64_t row) {
    char16_t buffer[kFormRoom];
    return RowNumberText(buffer, row);
}
inline void AddRowNumberCell(CRows& rows, int64_t row) {
    char16_t buffer[kFormRoom];
    rows.AddCell(RowNumberText(buffer, row));
}

// "%d 个", a count as a signed 32-bit number.
inline CString Count(uint32_t n) { return CString::Formatted(u"%d 个", static_cast<int32_t>(n)); }

// A list row made of its cells, moved in: a braced list would copy each.
template <class... Cells>
CRow MakeRow(Cells&&... cells) {
    CRow row;
    row.reserve(sizeof...(Cells));
    (row.emplace_back(std::forward<Cells>(cells)), ...);
    return row;
}
