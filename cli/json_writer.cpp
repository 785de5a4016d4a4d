#include "cli/json_writer.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace {

// The most bytes PutJsonString writes for s.
constexpr size_t JsonRoom(std::u16string_view s) { return 6 * s.size() + 2; }

// Whether any of the four UTF-16 units in units (as they lie in memory)
// needs more than its low byte in JSON: 0x80 and above, below 0x20, '"'
// and '\\'. Lane by lane, without branches: once no lane reaches 0x80,
// the sums below cannot carry from one lane into the next.
bool AnyUnitNeedsMore(uint64_t units) {
    constexpr uint64_t kLanes = 0x0001000100010001;
    constexpr uint64_t kTop = kLanes * 0x80;
    const uint64_t wide = units & (kLanes * 0xFF80);
    const uint64_t control = ~(units + kLanes * 0x60) & kTop;
    const uint64_t quote = ~((units ^ (kLanes * u'"')) + kLanes * 0x7F) & kTop;
    const uint64_t backslash = ~((units ^ (kLanes * u'\\')) + kLanes * 0x7F) & kTop;
    return (wide | control | quote | backslash) != 0;
}

// s as a JSON string: UTF-8, with control characters and lone surrogates
// escaped, written at p (JsonRoom(s) bytes of room); returns the end.
char* PutJsonString(char* p, std::u16string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    *p++ = '"';
    // Most texts are plain ASCII: copied four units at a time for as long
    // as they are, the last few padded with a plain letter. The rest goes
    // unit by unit.
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = std::min<size_t>(4, s.size() - i);
        uint64_t units = 0x0061006100610061;
        if (n == 4) std::memcpy(&units, s.data() + i, sizeof units);
        else std::memcpy(&units, s.data() + i, n * sizeof(char16_t));
        if (AnyUnitNeedsMore(units)) break;
        if constexpr (std::endian::native == std::endian::little) {
            // The four low bytes at once; the room for the rest of s
            // covers the padding.
            const uint64_t pairs = (units | (units >> 8)) & 0x0000FFFF0000FFFF;
            const uint32_t bytes = static_cast<uint32_t>(pairs | (pairs >> 16));
            std::memcpy(p, &bytes, sizeof bytes);
        } else {
            for (size_t k = 0; k < n; ++k) p[k] = static_cast<char>(s[i + k]);
        }
        p += n;
        i += n;
    }
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\') {
            *p++ = static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            p = PutUtf8(p, 0x10000 + ((uint32_t{c} - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (c == u'"' || c == u'\\') {
            *p++ = '\\';
            *p++ = static_cast<char>(c);
        } else if (c == u'\r' || c == u'\n' || c == u'\t') {
            *p++ = '\\';
            *p++ = c == u'\r' ? 'r' : c == u'\n' ? 'n' : 't';
        } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
            *p++ = '\\';
            *p++ = 'u';
            for (int shift = 12; shift >= 0; shift -= 4) *p++ = kHex[(c >> shift) & 0xF];
        } else if (c >= 0x800) {  // the rest of the BMP, Chinese text among it
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            p = PutUtf8(p, c);
        }
    }
    *p++ = '"';
    return p;
}

// Marks (0x80 in its lane) the bytes of the eight in word, as they lie in
// memory, that need more than themselves in JSON: 0x80 and above (two
// bytes of UTF-8), below 0x20, '"' and '\\'. A lane from 0x80 up is marked
// by its own top bit, so the differences need no mask of their own; a
// borrow runs only up from a marked lane, so the lowest mark is exact.
uint64_t BytesNeedingMore(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101;
    const uint64_t control = word - kOnes * 0x20;
    const uint64_t quote = (word ^ (kOnes * '"')) - kOnes;
    const uint64_t backslash = (word ^ (kOnes * '\\')) - kOnes;
    return (word | control | quote | backslash) & (kOnes * 0x80);
}

// The most bytes PutJsonBytes writes for s (eight more than it keeps).
constexpr size_t JsonRoom(std::string_view s) { return 6 * s.size() + 10; }

// The n (1 to 7) bytes at in as they lie in memory, the rest of the word
// a plain letter: two loads that may overlap, never past in + n.
uint64_t ShortWord(const char* in, size_t n) {
    constexpr uint64_t kPlain = 0x6161616161616161;
    if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + n - 4, 4);
        return head | (uint64_t{tail} << (8 * (n - 4))) | (kPlain << (8 * n));
    }
    const uint64_t first = static_cast<uint8_t>(in[0]), middle = static_cast<uint8_t>(in[n / 2]),
                   last = static_cast<uint8_t>(in[n - 1]);
    return first | (middle << (8 * (n / 2))) | (last << (8 * (n - 1))) | (kPlain << (8 * n));
}

// One byte of narrow text that needs more than itself, written at p as
// JSON; returns the end.
char* PutJsonByte(char* p, uint8_t c) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (c >= 0x80) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c == '"' || c == '\\') {
        *p++ = '\\';
        *p++ = static_cast<char>(c);
    } else if (c == '\r' || c == '\n' || c == '\t') {
        *p++ = '\\';
        *p++ = c == '\r' ? 'r' : c == '\n' ? 'n' : 't';
    } else if (c < 0x20) {
        std::memcpy(p, "\\u00", 4);
        p[4] = kHex[c >> 4];
        p[5] = kHex[c & 0xF];
        p += 6;
    } else {
        *p++ = static_cast<char>(c);
    }
    return p;
}

// Narrow text (each byte the unit of its value) as a JSON string, written
// at p (JsonRoom(s) bytes of room); returns the end. The bytes that need
// nothing more are copied eight at a time.
char* PutJsonBytes(char* p, std::string_view s) {
    *p++ = '"';
    const char* in = s.data();
    const char* const end = in + s.size();
    if constexpr (std::endian::native == std::endian::little) {
        while (in < end) {
            const size_t n = std::min<size_t>(8, static_cast<size_t>(end - in));
            uint64_t word;
            if (n == 8) std::memcpy(&word, in, 8);
            else word = ShortWord(in, n);
            // The word goes out whole; the room covers what lies past n.
            std::memcpy(p, &word, 8);
            const uint64_t marks = BytesNeedingMore(word);
            if (marks == 0) {
                p += n;
                in += n;
                continue;
            }
            const size_t plain = static_cast<size_t>(std::countr_zero(marks)) / 8;
            p = PutJsonByte(p + plain, static_cast<uint8_t>(in[plain]));
            in += plain + 1;
        }
    } else {
        for (; in < end; ++in) p = PutJsonByte(p, static_cast<uint8_t>(*in));
    }
    *p++ = '"';
    return p;
}

// The JSON text on its way out: gathered in one buffer and handed to the
// stream in large pieces. A writer asks for room, writes, then commits.
class COutputBuffer {
public:
    explicit COutputBuffer(std::ostream& out) : m_out(out), m_bytes(new char[kMost]), m_size(kMost) {}
    char* Room(size_t count) {
        if (m_filled - m_used < count) {
            Write();
            if (m_out.fail()) throw CDumpWriteError{errno};
            // A long output is written in larger pieces, a short one
            // touches few pages.
            m_filled = std::min(2 * m_filled, m_size);
            if (m_filled < count) {
                if (m_size < count) {
                    m_bytes.reset(new char[count]);
                    m_size = count;
                }
                m_filled = count;
            }
        }
        return m_bytes.get() + m_used;
    }
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_bytes.get()); }
    COutputBuffer& operator+=(std::string_view text) {
        char* p = Room(text.size());
        std::memcpy(p, text.data(), text.size());
        Commit(p + text.size());
        return *this;
    }
    COutputBuffer& operator+=(char c) { return *this += std::string_view(&c, 1); }
    // Everything so far to the stream, and the stream flushed; false when
    // the stream has failed.
    bool Flush() {
        Write();
        m_out.flush();
        return !m_out.fail();
    }

private:
    // The buffer is filled to 16 KiB before the first write, twice as far
    // before each next one, up to 64 KiB: a page costs a fault when first
    // written, a write a call into the system.
    static constexpr size_t kFirst = size_t{16} << 10;
    static constexpr size_t kMost = size_t{64} << 10;
    void Write() {
        m_out.write(m_bytes.get(), static_cast<std::streamsize>(m_used));
        m_used = 0;
    }

    std::ostream& m_out;
    std::unique_ptr<char[]> m_bytes;  // not cleared: only written pages are touched
    size_t m_size;
    size_t m_filled = kFirst;  // how far it is filled before a write
    size_t m_used = 0;
};

void JsonString(COutputBuffer& out, std::u16string_view s) {
    char* p = out.Room(JsonRoom(s));
    out.Commit(PutJsonString(p, s));
}


// A list row as an array of strings, from narrow and wide cells, after a
// comma unless it is the first.
void JsonRow(COutputBuffer& out, const CByteRow& row, bool first) {
    // Taken once: the writes below could alias the row's own members.
    const std::span<const CByteRow::Cell> cells = row.Cells();
    size_t room = 3;
    for (const CByteRow::Cell& cell : cells) room += (cell.wide ? JsonRoom(cell.wide->str()) : JsonRoom(cell.bytes)) + 1;
    char* p = out.Room(room);
    if (!first) *p++ = ',';
    *p++ = '[';
    for (size_t c = 0; c < cells.size(); ++c) {
        const CByteRow::Cell& cell = cells[c];
        if (c) *p++ = ',';
        if (cell.plain) {
            *p++ = '"';
            std::memcpy(p, cell.bytes.data(), cell.bytes.size());
            p += cell.bytes.size();
            *p++ = '"';
        } else {
            p = cell.wide ? PutJsonString(p, cell.wide->str()) : PutJsonBytes(p, cell.bytes);
        }
    }
    *p++ = ']';
    out.Commit(p);
}

bool IsDetailId(const PageInfo& info, int id) {
    for (int detail : info.detailIds)
        if (detail == id) return true;
    return false;
}

}  // namespace

class CJsonWriter::COutput : public COutputBuffer {
public:
    using COutputBuffer::COutputBuffer;
};

CJsonWriter::CJsonWriter(std::ostream& out, uint64_t maxRows)
    : CDumpWriter(out, maxRows), m_output(std::make_unique<COutput>(out)) {
    *m_output += '{';
}

CJsonWriter::~CJsonWriter() = default;

void CJsonWriter::BeginPage(const PageInfo& info, const CRecordedPage& page) {
    *m_output += m_pages++ ? ",\n\"" : "\n\"";
    *m_output += info.name;
    *m_output += "\": {";
    m_open.push_back('}');
    bool first = true;
    for (const auto& [id, value] : page.Items()) {
        if (IsDetailId(info, id)) continue;
        Key(first, id);
        Value(info, id, value);
    }
    if (info.showDetail) {
        *m_output += first ? "\"details\": [" : ", \"details\": [";
        m_open.push_back(']');
    }
}

void CJsonWriter::Detail(const PageInfo& info, size_t row, const CRecordedPage& page) {
    *m_output += row ? ", {" : "{";
    m_open.push_back('}');
    bool first = true;
    for (int id : info.detailIds) {
        auto found = page.Items().find(id);
        if (found == page.Items().end()) continue;
        Key(first, id);
        Value(info, id, found->second);
    }
    Close();
}

void CJsonWriter::EndPage(const PageInfo&) {
    // Whatever a failure left open closes too.
    while (!m_open.empty()) Close();
    if (!m_output->Flush()) CheckStream();
}

void CJsonWriter::Close() {
    *m_output += m_open.back();
    m_open.pop_back();
}

void CJsonWriter::Finish() {
    *m_output += "\n}\n";
    if (!m_output->Flush()) CheckStream();
}

void CJsonWriter::Value(const PageInfo& info, int id, const CRecordedPage::Value& value) {
    if (auto* text = std::get_if<CString>(&value)) {
        JsonString(*m_output, text->str());
    } else if (auto* flag = std::get_if<bool>(&value)) {
        *m_output += *flag ? "true" : "false";
    } else {
        *m_output += '[';
        m_open.push_back(']');
        EachByteRow(info, id, *std::get<CRowSourcePtr>(value), [this](uint64_t r, const CByteRow& cells) {
            JsonRow(*m_output, cells, r == 0);
        });
        Close();
    }
}

void CJsonWriter::Key(bool& first, int id) {
    char* p = m_output->Room(32);
    if (!first) {
        *p++ = ',';
        *p++ = ' ';
    }
    first = false;
    *p++ = '"';
    // Control ids have four digits.
    if (id >= 1000 && id <= 9999) {
        p[0] = static_cast<char>('0' + id / 1000);
        p[1] = static_cast<char>('0' + id / 100 % 10);
        p[2] = static_cast<char>('0' + id / 10 % 10);
        p[3] = static_cast<char>('0' + id % 10);
        p += 4;
    } else {
        p = std::to_chars(p, p + 16, id).ptr;
    }
    std::memcpy(p, "\": ", 3);
    m_output->Commit(p + 3);
}
