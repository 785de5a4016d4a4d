// The value forms every page uses, written once.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "document/rows.h"
#include "platform/cstring.h"

// "0x%x": lower-case hexadecimal without leading zeros, from the value's
// full unsigned pattern (64 bits for a 64-bit value).
template <class T>
CString Hex(T value) {
    char16_t buffer[2 + kDigitsRoom] = {u'0', u'x'};
    const char16_t* end = PutHexDigits(buffer + 2, static_cast<std::make_unsigned_t<T>>(value));
    return std::u16string_view(buffer, static_cast<size_t>(end - buffer));
}

// "%d" of the value as its type holds it.
template <class T>
CString Decimal(T value) {
    return CString::Formatted(u"%d", value);
}

// "V %d.%d", major then minor.
inline CString Version(unsigned major, unsigned minor) { return CString::Formatted(u"V %d.%d", major, minor); }

// "No:%d" for the 0-based row.
inline CString RowNumber(int64_t row) {
    char16_t buffer[3 + kDigitsRoom] = {u'N', u'o', u':'};
    const int64_t n = row + 1;
    const char16_t* end =
        PutDecimalDigits(buffer + 3, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n), n < 0);
    return std::u16string_view(buffer, static_cast<size_t>(end - buffer));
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
