#include <vector>

#include "kestrum.h"

namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr uint8_t kMark[2] = {0xFF, 0xFE};
// Bytes of the first read of a line, and the most any one read asks for.
constexpr size_t kFirstChunk = 256;
constexpr size_t kLastChunk = 256 * 1024;

// One little-endian unit at the file's position; false at the end of the
// file, where a lone odd byte counts as the end too.
bool ReadUnit(CFile& file, char16_t& unit) {
    uint8_t bytes[2];
    if (file.Read(bytes, 2) < 2) return false;
    unit = static_cast<char16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

}  // namespace

MyFileW::MyFileW() = default;

// Close may raise and a destructor must not, so the file is closed quietly.
MyFileW::~MyFileW() { Abort(); }

bool MyFileW::Open(const CString& path, unsigned flags, CFileException* error) {
    return CFile::Open(path, flags, error);
}

bool MyFileW::Open(const ks_char* path, unsigned flags, CFileException* error) {
    return Open(CString(reinterpret_cast<const char16_t*>(path)), flags, error);
}

int MyFileW::ReadLineW(CString* line, unsigned limit) {
    const uint64_t length = GetLength();
    // Past the mark, less than a whole unit left is the end: an odd last
    // byte is dropped. A file too short for the mark still has it checked.
    if (m_readPos >= length || (m_readPos > 0 && length - m_readPos < 2)) return -1;

    m_line.Empty();
    // Every unit taken into the line moves pos; a unit read but not taken
    // (over the limit, or after a CR that is not LF) starts the next call.
    uint64_t pos = Seek(static_cast<int64_t>(m_readPos), begin);
    if (pos == 0) {
        uint8_t mark[2] = {0, 0};
        if (Read(mark, 2) < 2 || mark[0] != kMark[0] || mark[1] != kMark[1]) {
            m_readPos = 0;
            throw 1;
        }
        pos = 2;
    }
    // The text comes in chunks that grow while the line goes on, so a short
    // line costs one small read and a long one a few large ones.
    std::u16string text;
    std::vector<uint8_t> chunk(kFirstChunk);
    for (bool ended = false; !ended;) {
        const unsigned got = Read(chunk.data(), static_cast<unsigned>(chunk.size()));
        const size_t units = got / 2;
        size_t i = 0;
        for (; i < units; ++i) {
            const char16_t unit = static_cast<char16_t>(chunk[2 * i] | chunk[2 * i + 1] << 8);
            if (unit == kCr) {
                pos += 2;
                char16_t next;
                const bool haveNext = i + 1 < units ? (next = static_cast<char16_t>(chunk[2 * i + 2] | chunk[2 * i + 3] << 8), true)
                                                    : ReadUnit(*this, next);
                if (haveNext && next == kLf) pos += 2;
                ended = true;
                break;
            }
            if (limit != 0 && text.size() >= limit) {
                ended = true;
                break;
            }
            text += unit;
            pos += 2;
        }
        // A short read is the end of the file (an odd last byte included).
        if (got < chunk.size()) break;
        if (!ended && chunk.size() < kLastChunk) chunk.resize(chunk.size() * 2);
    }
    m_line = CString(std::move(text));
    m_readPos = pos;
    if (line) *line = m_line;
    return m_line.GetLength();
}

int MyFileW::WriteLineW(const ks_char* text) {
    if (m_writePos == 0) {
        // The first write since the file was opened: an empty file gets the
        // mark, a file that has text is appended to, after a line end of
        // its own unless its text already ends with one.
        const uint64_t length = GetLength();
        if (length > 0) {
            m_writePos = length;
            if (length > sizeof kMark) {
                uint8_t last[4] = {};
                Seek(static_cast<int64_t>(length) - 4 >= 0 ? static_cast<int64_t>(length) - 4 : 0, begin);
                const unsigned got = Read(last, sizeof last);
                m_lineEnded = got == 4 && last[0] == kCr && last[1] == 0 && last[2] == kLf && last[3] == 0;
            }
        }
    }
    if (Seek(static_cast<int64_t>(m_writePos), begin) == 0) Write(kMark, sizeof kMark);
    m_line.Format(u"%ws", reinterpret_cast<const char16_t*>(text));
    if (!m_lineEnded) m_line = CString(u"\r\n") + m_line;
    const int count = m_line.GetLength();
    m_lineEnded = count >= 2 && m_line.GetAt(count - 2) == kCr && m_line.GetAt(count - 1) == kLf;

    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(count) * 2);
    for (char16_t unit : m_line.str()) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    m_writePos = GetPosition();
    return count;
}

void MyFileW::Close() {
    m_lineEnded = 1;
    m_line.Empty();
    m_readPos = 0;
    m_writePos = 0;
    CFile::Close();
}
