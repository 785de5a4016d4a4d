// The value forms every page uses, written once.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/cstring.h"

// "0x%x": lower-case hexadecimal without leading zeros, from the value's
// full unsigned pattern (64 bits for a 64-bit value).
template <class T>
void AppendHex(std::u16string& out, T value) {
    out += u"0x";
    AppendHexDigits(out, static_cast<std::make_unsigned_t<T>>(value));
}
template <class T>
CString Hex(T value) {
    std::u16string s;
    AppendHex(s, value);
    return s;
}

// "%d" of the value as its type holds it.
template <class T>
CString Decimal(T value) {
    return CString::Formatted(u"%d", value);
}

// "V %d.%d", major then minor.
inline CString Version(unsigned major, unsigned minor) { return CString::Formatted(u"V %d.%d", major, minor); }

// "No:%d" for the 0-based row.
inline void AppendRowNumber(std::u16string& out, int64_t row) {
    out += u"No:";
    const int64_t n = row + 1;
    AppendDecimalDigits(out, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n), n < 0);
}
inline CString RowNumber(int64_t row) {
    std::u16string s;
    AppendRowNumber(s, row);
    return s;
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
