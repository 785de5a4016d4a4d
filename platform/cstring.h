// CString: the UTF-16 string of the class library, over std::u16string.
// Lengths, cuts and searches count UTF-16 code units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/big_alloc.h"

class CString {
public:
    CString() = default;
    CString(const char16_t* text) : m_s(text ? text : u"") {}
    CString(std::u16string text) : m_s(std::move(text)) {}
    CString(std::u16string_view text) : m_s(text) {}

    // UTF-8 edge conversions. Bytes that are not valid UTF-8 become the
    // units U+DC80..U+DCFF and turn back into the same bytes, so a file
    // name of any bytes survives the round trip.
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    const char16_t* c_str() const { return m_s.c_str(); }
    const std::u16string& str() const { return m_s; }
    char16_t GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first, int count) const;
    int Find(char16_t unit, int start = 0) const;
    int ReverseFind(char16_t unit) const;

    // White space as the C locale's iswspace sees it.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimRight().TrimLeft(); }
    CString& MakeLower();

    CString& operator+=(const CString& other) { m_s += other.m_s; return *this; }
    CString& operator+=(char16_t unit) { m_s += unit; return *this; }
    friend CString operator+(CString a, const CString& b) { a += b; return a; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_s == (b ? b : u""); }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }

    // The printf subset the pages use: %d %u %x (with any l/ll/h length,
    // which is ignored: the argument's own type decides width and sign),
    // %s and %ws for text, %%. Numbers print as their C++ type holds them,
    // so %x of an int32_t shows its 32-bit pattern. Texts are inserted as
    // they are: a % inside an argument stays literal.
    template <class... Args>
    void Format(std::u16string_view format, const Args&... args) {
        const Arg list[] = {Arg(MakeArg(args))..., Arg(std::u16string_view())};
        m_s = FormatList(format, list, sizeof...(Args));
    }

    template <class... Args>
    static CString Formatted(std::u16string_view format, const Args&... args) {
        CString s;
        s.Format(format, args...);
        return s;
    }

private:
    struct Unsigned { uint64_t value; int bits; };
    struct Signed { int64_t value; int bits; };
    using Arg = std::variant<Signed, Unsigned, std::u16string_view>;

    template <class T>
    static Arg MakeArg(const T& value) {
        if constexpr (std::is_same_v<T, CString>) {
            return std::u16string_view(value.str());
        } else if constexpr (std::is_same_v<T, std::u16string> || std::is_same_v<T, std::u16string_view>) {
            return std::u16string_view(value);
        } else if constexpr (std::is_convertible_v<T, const char16_t*>) {
            const char16_t* p = value;
            return std::u16string_view(p ? p : u"");
        } else if constexpr (std::is_same_v<T, bool>) {
            return Unsigned{value ? 1u : 0u, 32};
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return Signed{static_cast<int64_t>(value), int(sizeof(T) * 8)};
        } else if constexpr (std::is_integral_v<T>) {
            return Unsigned{static_cast<uint64_t>(value), int(sizeof(T) * 8)};
        } else {
            static_assert(sizeof(T) == 0, "unsupported Format argument");
        }
    }

    static std::u16string FormatList(std::u16string_view format, const Arg* args, size_t count);

    std::u16string m_s;
};

// The digits of a number as %d (with its sign) and %x print them, written
// at out (kDigitsRoom units are always enough); return the end.
constexpr size_t kDigitsRoom = 21;
char16_t* PutDecimalDigits(char16_t* out, uint64_t magnitude, bool negative = false);
char16_t* PutHexDigits(char16_t* out, uint64_t value);

// The UTF-8 form of one code point: written at out (up to 4 bytes, the
// end returned) or appended.
char* PutUtf8(char* out, uint32_t codePoint);
void AppendUtf8(std::string& out, uint32_t codePoint);

// One row of a list control: a CString per column.
using CRow = std::vector<CString>;

// The rows of a list control, every cell in one buffer: a list of 100,000
// rows costs a few allocations, not a few per row. Reading a row by index
// or by iteration makes a CRow; Cell() reads a cell in place.
class CRows {
public:
    CRows() = default;
    CRows(std::initializer_list<CRow> rows) {
        for (const CRow& row : rows) push_back(row);
    }

    size_t size() const { return m_rowFirstCell.size(); }
    bool empty() const { return m_rowFirstCell.empty(); }
    // UTF-16 units in all cells together.
    size_t TextUnits() const { return m_text.size(); }
    // Room for rows rows of columns cells and about unitsPerRow UTF-16 units.
    void reserve(size_t rows, size_t columns = 0, size_t unitsPerRow = 0) {
        m_rowFirstCell.reserve(rows);
        m_cellEnd.reserve(rows * columns);
        m_text.reserve(rows * unitsPerRow);
    }
    void push_back(const CRow& row) { push_back(row.begin(), row.end()); }
    void push_back(std::initializer_list<CString> row) { push_back(row.begin(), row.end()); }

    // Building a row in place, without a CRow: AddRow, then its cells.
    void AddRow() { m_rowFirstCell.push_back(Index(m_cellEnd.size())); }
    void AddCell(std::u16string_view text) { m_text.insert(m_text.end(), text.begin(), text.end()); EndCell(); }
    // A cell of units units, written by the caller at the pointer returned
    // (valid until the next change of the rows).
    char16_t* AddCell(size_t units) {
        const size_t at = m_text.size();
        m_text.resize(at + units);
        EndCell();
        return m_text.data() + at;
    }

    size_t Columns(size_t row) const { return CellIndex(row + 1) - CellIndex(row); }
    std::u16string_view Cell(size_t row, size_t column) const {
        const size_t cell = CellIndex(row) + column;
        const size_t begin = cell == 0 ? 0 : m_cellEnd[cell - 1];
        return std::u16string_view(m_text.data() + begin, m_cellEnd[cell] - begin);
    }
    CRow operator[](size_t row) const {
        CRow cells;
        cells.reserve(Columns(row));
        for (size_t c = 0; c < Columns(row); ++c) cells.emplace_back(Cell(row, c));
        return cells;
    }

    class const_iterator {
    public:
        using value_type = CRow;
        using difference_type = std::ptrdiff_t;
        using reference = CRow;
        using pointer = void;
        using iterator_category = std::input_iterator_tag;
        const_iterator(const CRows* rows, size_t at) : m_rows(rows), m_at(at) {}
        CRow operator*() const { return (*m_rows)[m_at]; }
        const_iterator& operator++() { ++m_at; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_at; return old; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_at == b.m_at; }
    private:
        const CRows* m_rows;
        size_t m_at;
    };
    using iterator = const_iterator;
    using value_type = CRow;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const CRows& a, const CRows& b) {
        return a.m_text == b.m_text && a.m_cellEnd == b.m_cellEnd && a.m_rowFirstCell == b.m_rowFirstCell;
    }

private:
    template <class It>
    void push_back(It first, It last) {
        AddRow();
        for (; first != last; ++first) AddCell(first->str());
    }
    void EndCell() { m_cellEnd.push_back(Index(m_text.size())); }
    // Positions are kept in 32 bits: a list of more than 2^32 units of
    // text (8 GiB) is refused.
    static uint32_t Index(size_t n) {
        if (n > UINT32_MAX) throw std::length_error("list too long");
        return static_cast<uint32_t>(n);
    }
    size_t CellIndex(size_t row) const { return row < size() ? m_rowFirstCell[row] : m_cellEnd.size(); }

    std::vector<char16_t, CBigAllocator<char16_t>> m_text;
    std::vector<uint32_t, CBigAllocator<uint32_t>> m_cellEnd;       // end of each cell in m_text
    std::vector<uint32_t, CBigAllocator<uint32_t>> m_rowFirstCell;  // index of each row's first cell
};
