#include <vector>

#include "kestrum.h"

namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr uint8_t kMark[2] = {0xFF, 0xFE};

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
    char16_t unit;
    while (ReadUnit(*this, unit)) {
        if (unit == kCr) {
            pos += 2;
            char16_t next;
            if (ReadUnit(*this, next) && next == kLf) pos += 2;
            break;
        }
        if (limit != 0 && static_cast<unsigned>(m_line.GetLength()) >= limit) break;
        m_line += unit;
        pos += 2;
    }
    m_readPos = pos;
    if (line) *line = m_line;
    return m_line.GetLength();
}

int MyFileW::WriteLineW(const ks_char* text) {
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
