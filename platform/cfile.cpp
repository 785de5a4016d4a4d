// The parts of CFile every system shares: positions and positioned reads
// over the system's own read.
#include "platform/cfile.h"

#include <cstdint>

#include "platform/error_text.h"
#include "platform/system_read.h"

void CFile::Throw(CFileException::Operation operation, int code) const {
    throw CFileException(operation, code, m_path);
}

uint64_t CFile::Seek(int64_t offset, SeekPosition from) {
    if (m_hFile == hFileNull) Throw(CFileException::seek, SystemErrorCode(CSystemError::badHandle));
    int64_t base = from == begin ? 0 : from == current ? m_position : static_cast<int64_t>(GetLength());
    int64_t target;
    // Checked before m_position changes, so a failed seek leaves the position as it was. A target
    // beyond the end of the file is accepted.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        Throw(CFileException::seek, SystemErrorCode(CSystemError::invalidSeek));
    m_position = target;
    return static_cast<uint64_t>(target);
}

size_t CFile::ReadAt(int64_t offset, void* buffer, size_t count) const {
    if (m_hFile == hFileNull) Throw(CFileException::read, SystemErrorCode(CSystemError::badHandle));
    if (offset < 0) Throw(CFileException::seek, SystemErrorCode(CSystemError::invalidSeek));
    size_t done = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    // One system read may return fewer bytes than asked, so the loop goes on until count is
    // reached or a read returns 0: with count 100 and reads of 60, 30 and 0 the result is 90.
    while (done < count) {
        int64_t at;
        // An offset that would pass the int64_t range ends the read short, without an error.
        if (__builtin_add_overflow(offset, static_cast<int64_t>(done), &at)) break;
        int code = 0;
        const int64_t n = SystemReadAt(m_hFile, out + done, count - done, at, code);
        if (n < 0) Throw(CFileException::read, code);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

unsigned CFile::Read(void* buffer, unsigned count) {
    size_t n = ReadAt(m_position, buffer, count);
    // Moves by the bytes actually read; when ReadAt throws, the position stays.
    m_position += static_cast<int64_t>(n);
    return static_cast<unsigned>(n);
}
