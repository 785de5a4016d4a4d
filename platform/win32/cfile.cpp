// CFile over a Windows file handle, with the class library's access and
// share modes: a read-only open shares nothing, so while it is open a
// second open of the file fails with ERROR_SHARING_VIOLATION. Anything but
// a disk file (a pipe, a console, a device) is refused.
#include "platform/cfile.h"

#include <windows.h>

#include "platform/system_read.h"

namespace {

HANDLE Native(CFile::Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// wchar_t has 16 bits on Windows, so the UTF-16 units pass unchanged. The pointer must not be kept
// beyond the life of text.
const wchar_t* Wide(const CString& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// The two low bits hold the access mode; whatever is not one of the two writing modes opens for
// reading.
DWORD AccessOf(unsigned flags) {
    switch (flags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

// The flags say what others may not do, the system wants what they may, so each mode is turned
// round: shareDenyWrite leaves FILE_SHARE_READ. No mode gives FILE_SHARE_DELETE, so others cannot
// delete or rename the file while it is open.
DWORD ShareOf(unsigned flags) {
    switch (flags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;  // compatibility and exclusive modes share nothing
    }
}

// Without modeCreate a missing file is an error. With it a missing file is made, and an existing
// one is emptied unless modeNoTruncate is set too.
DWORD DispositionOf(unsigned flags) {
    if (!(flags & CFile::modeCreate)) return OPEN_EXISTING;
    return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

// FILETIME counts 100 ns from 1601-01-01; the class library's times count
// seconds from 1970-01-01.
int64_t UnixSeconds(const FILETIME& time) {
    const int64_t ticks = static_cast<int64_t>((uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    constexpr int64_t kTicksTo1970 = 116444736000000000;
    constexpr int64_t kTicksPerSecond = 10000000;
    // Negative for times before 1970. For -15000000 ticks (-1.5 s) the rounding below computes
    // -(24999999 / 10000000) = -2, where plain division would give -1.
    const int64_t since = ticks - kTicksTo1970;
    // Whole seconds, rounded towards the past as the class library does.
    return since >= 0 ? since / kTicksPerSecond : -((-since + kTicksPerSecond - 1) / kTicksPerSecond);
}

}  // namespace

CFile::~CFile() { Abort(); }

// Falls back to the path as given whenever the system cannot expand it, so callers get no error
// from here.
CString CFile::MakeAbsolute(const CString& path) {
    if (path.IsEmpty()) return path;
    // With no buffer the call returns the room needed, closing zero included; the second call
    // returns the length without it. For an 8-unit result need is 9 and got is 8.
    const DWORD need = GetFullPathNameW(Wide(path), 0, nullptr, nullptr);
    if (need == 0) return path;
    std::u16string full(need, u'\0');
    const DWORD got = GetFullPathNameW(Wide(path), need, reinterpret_cast<wchar_t*>(full.data()), nullptr);
    // got reaches need only if the result grew between the two calls, as when another thread
    // changes the current directory; the buffer then holds no usable path.
    if (got == 0 || got >= need) return path;
    full.resize(got);
    return CString(std::move(full));
}

// A file already open is closed first, so after a failure the object holds none. The system gets
// the path as given; the absolute form serves m_path and the error. error may be null.
bool CFile::Open(const CString& path, unsigned flags, CFileException* error) {
    Abort();
    const CString absolute = MakeAbsolute(path);
    auto fail = [&](DWORD code) {
        if (error) *error = CFileException(CFileException::open, static_cast<int>(code), absolute);
        return false;
    };
    // Child processes can inherit the handle unless modeNoInherit is set.
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, (flags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = CreateFileW(Wide(path), AccessOf(flags), ShareOf(flags), &security, DispositionOf(flags),
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
    // CreateFileW also opens pipes, consoles and devices, so the type is checked on the handle.
    // The code reported is a fixed one, which CloseHandle cannot disturb.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return fail(ERROR_INVALID_FUNCTION);
    }
    m_hFile = reinterpret_cast<Handle>(h);
    m_path = absolute;
    m_position = 0;
    return true;
}

void CFile::Close() {
    if (m_hFile == hFileNull) return;
    HANDLE h = Native(m_hFile);
    // Cleared before the close, so that a throw below leaves the object closed and the destructor
    // does not close the handle a second time.
    m_hFile = hFileNull;
    m_position = 0;
    if (!CloseHandle(h)) Throw(CFileException::close, static_cast<int>(GetLastError()));
}

// Drops any close error, which lets the destructor and Open call it; m_path stays.
void CFile::Abort() {
    if (m_hFile == hFileNull) return;
    CloseHandle(Native(m_hFile));
    m_hFile = hFileNull;
    m_position = 0;
}

// Repeats until all bytes are written, each turn going on after those already done. A failure
// midway leaves m_position at its old value, though some bytes may be in the file.
void CFile::Write(const void* buffer, unsigned count) {
    if (m_hFile == hFileNull) Throw(CFileException::write, ERROR_INVALID_HANDLE);
    const auto* in = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const uint64_t at = static_cast<uint64_t>(m_position) + done;
        // Gives the write its own offset, so it does not depend on the system's file pointer. The
        // 64-bit position is split in two: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD written = 0;
        if (!WriteFile(Native(m_hFile), in + done, static_cast<DWORD>(count - done), &written, &where))
            Throw(CFileException::write, static_cast<int>(GetLastError()));
        done += written;
    }
    m_position += static_cast<int64_t>(done);
}

uint64_t CFile::GetLength() const {
    if (m_hFile == hFileNull) Throw(CFileException::length, ERROR_INVALID_HANDLE);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(Native(m_hFile), &size)) Throw(CFileException::length, static_cast<int>(GetLastError()));
    return static_cast<uint64_t>(size.QuadPart);
}

// Sets the end of the file directly, without seeking there first; m_position stays where it was,
// even past a new end.
void CFile::SetLength(uint64_t length) {
    if (m_hFile == hFileNull) Throw(CFileException::write, ERROR_INVALID_HANDLE);
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFileInformationByHandle(Native(m_hFile), FileEndOfFileInfo, &end, sizeof end))
        Throw(CFileException::write, static_cast<int>(GetLastError()));
}

uint64_t CFile::GetPosition() const { return static_cast<uint64_t>(m_position); }

void CFile::Flush() {
    if (m_hFile != hFileNull && !FlushFileBuffers(Native(m_hFile))) {
        const DWORD code = GetLastError();
        // A handle without write access has nothing to flush.
        if (code != ERROR_ACCESS_DENIED) Throw(CFileException::write, static_cast<int>(code));
    }
}

// Searches back for either separator, since Windows accepts both. Without one, at ends at -1 and
// the name starts at 0.
CString CFile::GetFileName() const {
    int at = m_path.GetLength() - 1;
    while (at >= 0 && m_path.GetAt(at) != u'\\' && m_path.GetAt(at) != u'/') --at;
    return m_path.Mid(at + 1, m_path.GetLength());
}

// Returns false instead of throwing, and leaves status untouched when no file is open or the query
// fails.
bool CFile::GetStatus(CFileStatus& status) const {
    if (m_hFile == hFileNull) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(Native(m_hFile), &info)) return false;
    status = CFileStatus();
    status.m_hasCtime = true;
    status.m_ctime = UnixSeconds(info.ftCreationTime);
    status.m_mtime = UnixSeconds(info.ftLastWriteTime);
    status.m_atime = UnixSeconds(info.ftLastAccessTime);
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301. Widening before the
    // shift keeps the high half.
    status.m_size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    // The class library keeps the low byte of the system's attributes.
    status.m_attribute = static_cast<uint8_t>(info.dwFileAttributes & 0xFF);
    status.m_szFullName = m_path;
    return true;
}
