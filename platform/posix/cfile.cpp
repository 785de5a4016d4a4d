// CFile over a POSIX descriptor. Anything but a regular file is refused (a
// directory with EISDIR, a FIFO or socket with ESPIPE, a device with
// ENODEV). The share modes are advisory whole-file locks (flock): "no
// sharing" takes an exclusive lock without waiting, so a second opener
// that also locks fails with EWOULDBLOCK.
#include "platform/cfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/system_read.h"

namespace {

// Maps mode bits and the name to attribute flags. readOnly means that nobody has write permission,
// so 0444 sets it and 0644 does not; hidden follows a leading dot, so a 0444 file named .cfg gets
// both.
uint8_t AttributesOf(mode_t mode, const CString& name) {
    uint8_t a = 0;
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= CFile::readOnly;
    if (!name.IsEmpty() && name.GetAt(0) == u'.') a |= CFile::hidden;
    if (S_ISDIR(mode)) a |= CFile::directory;
    return a;
}

}  // namespace

CFile::~CFile() { Abort(); }

// Works on the text alone: a relative path gets the current directory in front, then empty parts
// and "." are dropped. With /home as the current directory, a/./b//c becomes /home/a/b/c. A ".."
// part stays as it is, a path without parts becomes "/", and an empty path comes back unchanged.
CString CFile::MakeAbsolute(const CString& path) {
    std::string p = path.ToUtf8();
    if (p.empty()) return path;
    if (p[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) p = std::string(cwd) + "/" + p;
    }
    std::string out;
    size_t i = 0;
    while (i < p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        if (!part.empty() && part != ".") {
            out += '/';
            out += part;
        }
        i = j + 1;
    }
    if (out.empty()) out += '/';
    return CString::FromUtf8(out);
}

// A file already open is closed first, so after a failure the object holds none. The system gets
// the path as given; the absolute form serves m_path and the error. error may be null.
bool CFile::Open(const CString& path, unsigned flags, CFileException* error) {
    Abort();
    const CString absolute = MakeAbsolute(path);
    auto fail = [&](int code) {
        if (error) *error = CFileException(CFileException::open, code, absolute);
        return false;
    };
    int access = O_RDONLY;
    if ((flags & 3) == modeWrite) access = O_WRONLY;
    if ((flags & 3) == modeReadWrite) access = O_RDWR;
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait before the type check below
    // could refuse it. O_NOCTTY keeps a terminal from becoming the controlling one.
    int oflags = access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (flags & modeCreate) oflags |= O_CREAT;
    const std::string native = path.ToUtf8();
    int fd = ::open(native.c_str(), oflags, 0666);
    if (fd < 0) return fail(errno);
    struct stat st;
    // errno is saved first, because close may overwrite it.
    if (fstat(fd, &st) != 0) { int e = errno; ::close(fd); return fail(e); }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? EISDIR : (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) ? ENODEV : ESPIPE);
    }
    // Only a regular file gets this far, so the descriptor goes back to blocking mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const unsigned share = flags & 0x70;
    if (share != shareDenyNone) {
        // Openers with shareDenyWrite can hold LOCK_SH together; shareDenyRead has no lock of its
        // own kind and takes LOCK_EX.
        int lock = share == shareDenyWrite ? LOCK_SH : LOCK_EX;
        if (flock(fd, lock | LOCK_NB) != 0) { int e = errno; ::close(fd); return fail(e); }
    }
    // Truncate only once the lock is held, so a file that someone else
    // holds is never emptied.
    if ((flags & modeCreate) && !(flags & modeNoTruncate) && access != O_RDONLY) {
        if (ftruncate(fd, 0) != 0) { int e = errno; ::close(fd); return fail(e); }
    }
    m_hFile = fd;
    m_path = absolute;
    m_position = 0;
    return true;
}

void CFile::Close() {
    if (m_hFile == hFileNull) return;
    const int fd = static_cast<int>(m_hFile);
    // Cleared before the close, so that a throw below leaves the object closed and the destructor
    // cannot close the same number again, which may by then belong to another file. EINTR is no
    // failure, as Linux has freed the descriptor by then.
    m_hFile = hFileNull;
    m_position = 0;
    if (::close(fd) != 0 && errno != EINTR) Throw(CFileException::close, errno);
}

// Drops any close error, which lets the destructor and Open call it; m_path stays.
void CFile::Abort() {
    if (m_hFile == hFileNull) return;
    ::close(static_cast<int>(m_hFile));
    m_hFile = hFileNull;
    m_position = 0;
}

void CFile::Write(const void* buffer, unsigned count) {
    if (m_hFile == hFileNull) Throw(CFileException::write, EBADF);
    const auto* in = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        // pwrite may take less than asked: of 10 bytes at position 100 it may write 6, and the
        // next turn writes the other 4 at 106.
        ssize_t n = pwrite(static_cast<int>(m_hFile), in + done, count - done, m_position + static_cast<int64_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw(CFileException::write, errno);
        }
        done += static_cast<size_t>(n);
    }
    // Moved only once everything is written. After a failure midway the position is still the old
    // one, though some bytes may be in the file.
    m_position += static_cast<int64_t>(done);
}

uint64_t CFile::GetLength() const {
    if (m_hFile == hFileNull) Throw(CFileException::length, EBADF);
    struct stat st;
    if (fstat(static_cast<int>(m_hFile), &st) != 0) Throw(CFileException::length, errno);
    return static_cast<uint64_t>(st.st_size);
}

// Cuts the file or extends it with zeros; m_position stays where it was, even past a new end.
void CFile::SetLength(uint64_t length) {
    if (m_hFile == hFileNull || ftruncate(static_cast<int>(m_hFile), static_cast<off_t>(length)) != 0)
        Throw(CFileException::write, m_hFile == hFileNull ? EBADF : errno);
}

uint64_t CFile::GetPosition() const { return static_cast<uint64_t>(m_position); }

void CFile::Flush() {
    // EINVAL says that the descriptor does not support syncing, which does not count as a failed
    // write.
    if (m_hFile != hFileNull && fsync(static_cast<int>(m_hFile)) != 0 && errno != EINVAL) Throw(CFileException::write, errno);
}

CString CFile::GetFileName() const {
    int slash = m_path.ReverseFind(u'/');
    return m_path.Mid(slash + 1, m_path.GetLength());
}

bool CFile::GetStatus(CFileStatus& status) const {
    if (m_hFile == hFileNull) return false;
    struct statx sx;
    // The empty name with AT_EMPTY_PATH asks about the descriptor itself, so a rename since the
    // open does not matter.
    if (statx(static_cast<int>(m_hFile), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    status = CFileStatus();
    // Not every file system records a creation time; stx_mask tells whether stx_btime was filled
    // in.
    status.m_hasCtime = (sx.stx_mask & STATX_BTIME) != 0;
    if (status.m_hasCtime) status.m_ctime = sx.stx_btime.tv_sec;
    status.m_mtime = sx.stx_mtime.tv_sec;
    status.m_atime = sx.stx_atime.tv_sec;
    status.m_size = sx.stx_size;
    status.m_attribute = AttributesOf(sx.stx_mode, GetFileName());
    status.m_szFullName = m_path;
    return true;
}
