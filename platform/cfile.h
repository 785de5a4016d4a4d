// CFile: the class library's file over the system's file handle.
//
// Open refuses anything but a regular file and never blocks on one. "No
// sharing" is the system's own exclusive open where it has one, an
// advisory lock taken without waiting where it does not: either way a
// second opener fails with the system's sharing error. platform/posix/ and
// platform/win32/ implement it; nothing here names a system type.
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/exceptions.h"

struct CFileStatus {
    int64_t m_ctime = 0;  // creation (birth) time, when m_hasCtime
    int64_t m_mtime = 0;
    int64_t m_atime = 0;
    bool m_hasCtime = false;
    uint64_t m_size = 0;
    uint8_t m_attribute = 0;  // CFile::Attribute bits
    CString m_szFullName;
};

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    enum Attribute : uint8_t {
        normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04,
        volume = 0x08, directory = 0x10, archive = 0x20,
    };
    // The system's handle of the open file, opaque outside the platform (a
    // descriptor or a HANDLE: both fit, and both systems' invalid value is
    // -1).
    using Handle = intptr_t;
    static constexpr Handle hFileNull = -1;

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // FALSE on failure, with the system's error code in *error when given.
    virtual bool Open(const CString& path, unsigned flags, CFileException* error = nullptr);
    virtual void Close();
    // Close without raising: for destructors and failure paths.
    void Abort();

    virtual uint64_t Seek(int64_t offset, SeekPosition from);
    virtual unsigned Read(void* buffer, unsigned count);
    virtual void Write(const void* buffer, unsigned count);
    virtual uint64_t GetLength() const;
    virtual void SetLength(uint64_t length);
    virtual uint64_t GetPosition() const;
    virtual void Flush();

    // Reads up to count bytes at offset without moving the position;
    // fewer at the end of the file. A negative offset raises a seek error.
    size_t ReadAt(int64_t offset, void* buffer, size_t count) const;

    bool IsOpen() const { return m_hFile != hFileNull; }
    CString GetFileName() const;       // last component, with its extension
    const CString& GetFilePath() const { return m_path; }  // absolute path
    bool GetStatus(CFileStatus& status) const;

    // The absolute form of a path, as the system resolves it against the
    // working directory.
    static CString MakeAbsolute(const CString& path);

protected:
    [[noreturn]] void Throw(CFileException::Operation operation, int code) const;

private:
    Handle m_hFile = hFileNull;
    CString m_path;
    int64_t m_position = 0;
};
