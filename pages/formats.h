// The value forms every page uses, written once.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "document/rows.h"
#include "platform/cstring.h"

// The forms as bytes (all of them are ASCII), written at out with
// kFormRoom bytes of room; each returns the end. Every form below is built
// from these, for a page as UTF-16 and for the dumper as they are.
constexpr size_t kFormRoom = 3 + kDigitsRoom;

// "%d": the digits of magnitude, after a '-' when negative.
inline char* PutDecimalForm(char* out, uint64_t magnitude, bool negative) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    static constexpr uint64_t kPowers[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                           10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                           100000000000ull, 1000000000000ull, 10000000000000ull,
                                           100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                           100000000000000000ull, 1000000000000000000ull,
                                           10000000000000000000ull};
    if (negative) *out++ = '-';
    // The digit count from the bit count (log10 2 is about 1233 / 4096).
    const int guess = (std::bit_width(magnitude | 1) * 1233) >> 12;
    char* const end = out + (magnitude < 10 ? 1 : guess + (magnitude >= kPowers[guess]));
    char* p = end;
    while (magnitude >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * magnitude, 2);
    } else {
        *--p = static_cast<char>('0' + magnitude);
    }
    return end;
}

// "0x%x" of a value's full unsigned pattern: lower case, no leading zeros.
inline char* PutHexForm(char* out, uint64_t pattern) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out[0] = '0';
    out[1] = 'x';
    char* const end = out + 2 + (std::bit_width(pattern | 1) + 3) / 4;
    char* p = end;
    do {
        *--p = kDigits[pattern & 0xF];
        pattern >>= 4;
    } while (pattern != 0);
    return end;
}

// "No:%d" for the 0-based row.
inline char* PutRowNumberForm(char* out, int64_t row) {
    std::memcpy(out, "No:", 3);
    const int64_t n = row + 1;
    return PutDecimalForm(out + 3, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n), n < 0);
}

// A form's text built on the stack: it becomes a CString where one is
// wanted, or goes into a list cell with Assign(Text()) without a heap
// allocation of its own.
class CFormText {
public:
    std::u16string_view Text() const { return {m_units, m_size}; }
    operator CString() const { return Text(); }

private:
    template <class T>
    friend CFormText Hex(T value);
    template <class T>
    friend CFormText Decimal(T value);
    friend CFormText RowNumber(int64_t row);
    // The form written at bytes up to end, as UTF-16.
    CFormText(const char* bytes, const char* end) : m_size(static_cast<size_t>(end - bytes)) {
        for (size_t i = 0; i < m_size; ++i) m_units[i] = static_cast<char16_t>(bytes[i]);
    }
    size_t m_size;
    char16_t m_units[kFormRoom];
};

template <class T>
CFormText Hex(T value) {
    char bytes[kFormRoom];
    return {bytes, PutHexForm(bytes, static_cast<std::make_unsigned_t<T>>(value))};
}

// "%d" of the value as its type holds it.
template <class T>
CFormText Decimal(T value) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
    bool negative = false;
    if constexpr (std::is_signed_v<T>) negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char bytes[kFormRoom];
    return {bytes, PutDecimalForm(bytes, magnitude, negative)};
}

inline CFormText RowNumber(int64_t row) {
    char bytes[kFormRoom];
    return {bytes, PutRowNumberForm(bytes, row)};
}

// "V %d.%d", major then minor.
inline CString Version(unsigned major, unsigned minor) { return CString::Formatted(u"V %d.%d", major, minor); }

// The forms as narrow cell c of a dumper's row.
inline void PutRowNumberCell(CByteRow& cells, size_t c, int64_t row) {
    cells.CommitPlain(c, PutRowNumberForm(cells.Room(kFormRoom), row));
}
template <class T>
void PutHexCell(CByteRow& cells, size_t c, T value) {
    cells.CommitPlain(c, PutHexForm(cells.Room(kFormRoom), static_cast<std::make_unsigned_t<T>>(value)));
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
