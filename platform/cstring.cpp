/*
 * Implements the number and UTF-8 writers and the cutting, searching and formatting of the UTF-16
 * string. The writers put their output at a pointer and return its end; the append helpers run
 * them on a small stack buffer and add the result in one piece. FormatList takes its arguments in
 * order and sends numbers through those same writers. FromUtf8 and ToUtf8 work as a pair: the
 * first stores a byte it cannot decode as a lone low surrogate, which the second turns back into
 * that byte.
 */
#include "platform/cstring.h"

#include <algorithm>
#include <bit>

namespace {

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Digits go in with one append: the string grows at most once.
void AppendDecimalDigits(std::u16string& out, uint64_t magnitude, bool negative) {
    char16_t digits[kDigitsRoom];
    out.append(digits, PutDecimalDigits(digits, magnitude, negative));
}

void AppendHexDigits(std::u16string& out, uint64_t value) {
    char16_t digits[kDigitsRoom];
    out.append(digits, PutHexDigits(digits, value));
}

// The low bits of a signed value: -1 with 32 bits gives 0xffffffff rather than sixteen f digits.
// 64 bits are handled apart because shifting a 64-bit value by 64 is undefined.
uint64_t Pattern(int64_t value, int bits) {
    uint64_t u = static_cast<uint64_t>(value);
    return bits >= 64 ? u : u & ((uint64_t{1} << bits) - 1);
}

}  // namespace

// Two digits at a time from a table of pairs, from the last digit back,
// straight into out once the number of digits is known.
char16_t* PutDecimalDigits(char16_t* out, uint64_t value, bool negative) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // Starts at 1 so that the value 0 still gets a digit.
    size_t count = 1;
    for (uint64_t rest = value; rest >= 10; rest /= 10) ++count;
    if (negative) *out++ = u'-';
    char16_t* const end = out + count;
    char16_t* p = end;
    // For 1234 the loop writes 34 and leaves 12 for the two-digit branch; 105 writes 05 and leaves
    // 1 for the single digit.
    while (value >= 100) {
        const char* pair = kPairs + 2 * (value % 100);
        value /= 100;
        *--p = static_cast<char16_t>(pair[1]);
        *--p = static_cast<char16_t>(pair[0]);
    }
    if (value >= 10) {
        *--p = static_cast<char16_t>(kPairs[2 * value + 1]);
        *--p = static_cast<char16_t>(kPairs[2 * value]);
    } else {
        *--p = static_cast<char16_t>(u'0' + value);
    }
    return end;
}

char16_t* PutHexDigits(char16_t* out, uint64_t value) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    // The digit count is the bit width rounded up to whole groups of four: 0x1ff has 9 bits and so
    // 3 digits. The "| 1" gives 0 one digit, matching the do loop, which writes at least once.
    char16_t* const end = out + (std::bit_width(value | 1) + 3) / 4;
    char16_t* p = end;
    do {
        *--p = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return end;
}

// The value is not checked here, so callers keep surrogates and values above 0x10FFFF away. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
char* PutUtf8(char* out, uint32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t c) {
    char bytes[4];
    out.append(bytes, static_cast<size_t>(PutUtf8(bytes, c) - bytes));
}

CString CString::FromUtf8(std::string_view s) {
    std::u16string out;
    // A byte never yields more than one unit, so this one reservation is enough.
    out.reserve(s.size());
    size_t i = 0;
    // Consumes a single byte, so decoding resumes at the very next one: E2 82 41 becomes U+DCE2,
    // U+DC82 and the letter A.
    auto raw = [&](unsigned char b) { out += static_cast<char16_t>(0xDC00 + b); ++i; };
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) { out += b; ++i; continue; }
        int len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        if (len == 0 || i + len > s.size()) { raw(b); continue; }
        // The mask leaves 0x1F, 0x0F or 0x07 of the lead byte for lengths 2, 3 and 4.
        uint32_t cp = b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) {
            // Overlong forms and encoded surrogates are refused because ToUtf8 would not give the
            // same bytes back for them.
            if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
            if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
        }
        if (!ok) { raw(b); continue; }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return CString(std::move(out));
}

std::string CString::ToUtf8() const {
    std::string out;
    out.reserve(m_s.size());
    for (size_t i = 0; i < m_s.size(); ++i) {
        uint32_t c = m_s[i];
        // The pair test must come before the raw byte test, since the second half of a real pair
        // can also lie in U+DC80..U+DCFF.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < m_s.size() && m_s[i + 1] >= 0xDC00 && m_s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (m_s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            out += static_cast<char>(c - 0xDC00);  // a raw byte kept by FromUtf8
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Any other lone surrogate becomes the replacement character and cannot be recovered.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first, int count) const {
    // first is clamped before count, so the upper bound for count is never negative: Mid(3, 10) of
    // a 5-unit text gives its last 2 units.
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int CString::Find(char16_t unit, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    size_t at = m_s.find(unit, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char16_t unit) const {
    size_t at = m_s.rfind(unit);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = m_s.size();
    while (n > 0 && IsSpace(m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::MakeLower() {
    // Only A to Z change; other letters stay as they are.
    for (char16_t& c : m_s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return *this;
}

std::u16string CString::FormatList(std::u16string_view format, const Arg* args, size_t count) {
    std::u16string out;  // most results are short enough to need no allocation
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // The literal run up to the next %, in one piece.
        const size_t percent = std::min(format.find(u'%', i), format.size());
        out.append(format.substr(i, percent - i));
        i = percent;
        if (i >= format.size()) break;
        if (i + 1 >= format.size()) { out += u'%'; continue; }
        const size_t start = i;
        size_t j = i + 1;
        if (format[j] == u'%') { out += u'%'; i = j; continue; }
        while (j < format.size() && (format[j] == u'l' || format[j] == u'h' || format[j] == u'w' || format[j] == u'I'))
            ++j;
        if (j >= format.size()) { out += format.substr(i); break; }
        char16_t conv = format[j];
        // args holds one more entry than count, an empty text. A conversion without an argument
        // gets that entry and prints nothing, as does an argument whose type does not suit the
        // conversion.
        const Arg& arg = next < count ? args[next] : args[count];
        ++next;
        i = j;
        if (conv == u's') {
            if (auto* text = std::get_if<std::u16string_view>(&arg)) out += *text;
        } else if (conv == u'd' || conv == u'i' || conv == u'u') {
            if (auto* s = std::get_if<Signed>(&arg)) {
                // The magnitude is negated in unsigned arithmetic because the smallest int64_t has
                // no positive counterpart. With %u, an int32_t of -1 prints as 4294967295.
                if (conv == u'u') AppendDecimalDigits(out, Pattern(s->value, s->bits), false);
                else AppendDecimalDigits(out, s->value < 0 ? 0 - static_cast<uint64_t>(s->value) : uint64_t(s->value), s->value < 0);
            } else if (auto* u = std::get_if<Unsigned>(&arg)) {
                AppendDecimalDigits(out, u->value, false);
            }
        } else if (conv == u'x') {
            if (auto* s = std::get_if<Signed>(&arg)) AppendHexDigits(out, Pattern(s->value, s->bits));
            else if (auto* u = std::get_if<Unsigned>(&arg)) AppendHexDigits(out, u->value);
        } else {
            // An unknown conversion is copied as written, though it has already used up an
            // argument.
            out += format.substr(start, j - start + 1);
        }
    }
    return out;
}
