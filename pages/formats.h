// The value forms every page uses, written once.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "document/rows.h"
#include "platform/cstring.h"

// A form's text built on the stack: it becomes a CString where one is
// wanted, or goes into a list cell with Assign(Text()) without a heap
// allocation of its own.
class CFormText {
public:
    std::u16string_view Text() const { return {m_units, m_size}; }
    operator CString() const { return Text(); }
    // The text as bytes at out (Size() of them: every form is ASCII);
    // returns the end.
    char* PutBytes(char* out) const {
        for (size_t i = 0; i < m_size; ++i) out[i] = static_cast<char>(m_units[i]);
        return out + m_size;
    }
    size_t Size() const { return m_size; }

private:
    template <class T>
    friend CFormText Hex(T value);
    template <class T>
    friend CFormText Decimal(T value);
    friend CFormText RowNumber(int64_t row);
    char16_t m_units[3 + kDigitsRoom] = {};
    size_t m_size = 0;
};

// "0x%x": lower-case hexadecimal without leading zeros, from the value's
// full unsigned pattern (64 bits for a 64-bit value).
template <class T>
CFormText Hex(T value) {
    CFormText form;
    form.m_units[0] = u'0';
    form.m_units[1] = u'x';
    form.m_size = static_cast<size_t>(
        PutHexDigits(form.m_units + 2, static_cast<std::make_unsigned_t<T>>(value)) - form.m_units);
    return form;
}

// "%d" of the value as its type holds it.
template <class T>
CFormText Decimal(T value) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
    CFormText form;
    bool negative = false;
    if constexpr (std::is_signed_v<T>) negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    form.m_size = static_cast<size_t>(PutDecimalDigits(form.m_units, magnitude, negative) - form.m_units);
    return form;
}

// "V %d.%d", major then minor.
inline CString Version(unsigned major, unsigned minor) { return CString::Formatted(u"V %d.%d", major, minor); }

// "No:%d" for the 0-based row.
inline CFormText RowNumber(int64_t row) {
    CFormText form;
    form.m_units[0] = u'N';
    form.m_units[1] = u'o';
    form.m_units[2] = u':';
    const int64_t n = row + 1;
    form.m_size = static_cast<size_t>(
        PutDecimalDigits(form.m_units + 3, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n), n < 0) -
        form.m_units);
    return form;
}

// A form as narrow cell c of row.
inline void PutCell(CByteRow& row, size_t c, const CFormText& form) {
    row.Commit(c, form.PutBytes(row.Room(form.Size())));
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
