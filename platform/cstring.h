// CString: the UTF-16 string of the class library, over std::u16string.
// Lengths, cuts and searches count UTF-16 code units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>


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
    // Replaces the text, keeping the memory it has: a list cell filled row
    // after row allocates once.
    CString& Assign(std::u16string_view text) {
        m_s.assign(text);
        return *this;
    }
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
