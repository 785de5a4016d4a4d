// The file layer against what the system itself says: codes by name, texts
// asked from the system, the sharing rule with two real opens.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/cfile.h"
#include "platform/error_text.h"
#include "platform/local_time.h"
#include "support/pe_builder.h"
#include "support/system_text.h"

namespace {

namespace fs = std::filesystem;

// Runs the file layer on real temporary files and compares what it reports with the system's own
// codes, texts and times. An open that fails returns false and fills in the exception object it
// was given, while a bad seek or a read after closing throws a CFileException, so errors are
// looked for in two ways. Files are opened without sharing, so one must be closed before its path
// can be opened again. The last test checks the local time conversion against the C library.
constexpr unsigned kReadOnly = CFile::modeRead;  // no sharing, as the viewer opens

TEST(FileOpen, ASecondOpenOfAHeldFileIsASharingViolation) {
    TempFile file(Bytes{'M', 'Z'});
    const CString path = CString::FromUtf8(file.Path());
    CFile first, second;
    ASSERT_TRUE(first.Open(path, kReadOnly));
    CFileException error;
    EXPECT_FALSE(second.Open(path, kReadOnly, &error));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(error.GetOperation(), CFileException::open);
    EXPECT_EQ(error.GetCause(), SystemErrorCode(CSystemError::sharingViolation));
    EXPECT_EQ(SystemErrorText(error.GetCause()).str(), SystemTextOf(error.GetCause()));
    first.Close();
    // The object that failed before now opens the path: a failed open leaves a CFile usable, and
    // the first handle was the only obstacle.
    EXPECT_TRUE(second.Open(path, kReadOnly));
}

TEST(FileOpen, FailuresCarryTheSystemsCodeAndTheAbsolutePath) {
    TempFile file(Bytes{});
    // The folder exists and only the last name is missing, so the cause is the file and not its
    // path.
    const fs::path missing = fs::path(file.Folder()) / "missing.dll";
    CFile cfile;
    CFileException error;
    EXPECT_FALSE(cfile.Open(CString::FromUtf8(missing.string()), kReadOnly, &error));
    EXPECT_EQ(error.GetCause(), SystemErrorCode(CSystemError::notFound));
    EXPECT_EQ(error.GetPath(), CString::FromUtf8(fs::absolute(missing).string()));
    // Guards the next comparison, which two empty texts would also pass.
    EXPECT_FALSE(SystemErrorText(error.GetCause()).IsEmpty());
    EXPECT_EQ(SystemErrorText(error.GetCause()).str(), SystemTextOf(error.GetCause()));

    // The exception still holds the cause of the first failure, so this also checks that a second
    // failure overwrites it.
    EXPECT_FALSE(cfile.Open(CString::FromUtf8(file.Folder()), kReadOnly, &error));
    EXPECT_EQ(error.GetCause(), SystemErrorCode(CSystemError::isDirectory));
}

TEST(FileOpen, ARelativePathIsKeptAbsolute) {
    EXPECT_EQ(CFile::MakeAbsolute(u"some.dll"), CString::FromUtf8(fs::absolute("some.dll").string()));
}

TEST(FileReads, SeekBeforeTheStartFailsAndReadsStopAtTheEnd) {
    TempFile file(Bytes{'M', 'Z', 1, 2, 3});
    CFile cfile;
    ASSERT_TRUE(cfile.Open(CString::FromUtf8(file.Path()), kReadOnly));
    EXPECT_EQ(cfile.GetLength(), 5u);
    EXPECT_EQ(cfile.Seek(3, CFile::begin), 3u);
    uint8_t bytes[8] = {};
    // From offset 3 only two bytes are left, so a request for 8 returns 2, and the first byte read
    // is the file's fourth, 2.
    EXPECT_EQ(cfile.Read(bytes, sizeof bytes), 2u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(cfile.Read(bytes, sizeof bytes), 0u);
    EXPECT_EQ(cfile.Seek(100, CFile::begin), 100u);  // past the end is allowed
    EXPECT_EQ(cfile.Read(bytes, sizeof bytes), 0u);
    try {
        cfile.Seek(-1, CFile::begin);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetOperation(), CFileException::seek);
        EXPECT_EQ(e.GetCause(), SystemErrorCode(CSystemError::invalidSeek));
    }
    cfile.Close();
    EXPECT_FALSE(cfile.IsOpen());
    try {
        cfile.Read(bytes, 1);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetCause(), SystemErrorCode(CSystemError::badHandle));
    }
}

TEST(FileStatus, TimesAttributesAndNameComeFromTheSystem) {
    TempFile file(Bytes(4096, 'x'), "Status.DLL");
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    {
        // The block ends this CFile before the later open, which would meet a sharing violation if
        // the file were still held.
        CFile cfile;
        ASSERT_TRUE(cfile.Open(CString::FromUtf8(file.Path()), kReadOnly));
        CFileStatus status;
        ASSERT_TRUE(cfile.GetStatus(status));
        EXPECT_EQ(status.m_size, 4096u);
        EXPECT_NEAR(static_cast<double>(status.m_mtime), static_cast<double>(now), 120.0);
        EXPECT_NEAR(static_cast<double>(status.m_atime), static_cast<double>(now), 120.0);
        EXPECT_EQ(status.m_attribute & (CFile::readOnly | CFile::directory), 0);
        EXPECT_EQ(cfile.GetFileName(), u"Status.DLL");
    }
    fs::permissions(file.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    CFile cfile;
    ASSERT_TRUE(cfile.Open(CString::FromUtf8(file.Path()), kReadOnly));
    CFileStatus status;
    ASSERT_TRUE(cfile.GetStatus(status));
    EXPECT_NE(status.m_attribute & CFile::readOnly, 0);
    cfile.Close();
    // Gives write access back, since Windows normally refuses to delete a read-only file.
    fs::permissions(file.Path(), fs::perms::owner_write, fs::perm_options::add);
}

TEST(LocalTime, AgreesWithTheRunTimesLocalTime) {
    // The middle value is 946092345, which is 25 December 1999, 03:25:45 UTC.
    for (int64_t seconds : {int64_t{0}, int64_t{86400} * 365 * 30 + 12345, int64_t{1700000000}}) {
        std::tm ours{};
        ASSERT_TRUE(ToLocalTime(seconds, ours)) << seconds;
        const std::time_t t = static_cast<std::time_t>(seconds);
        // localtime returns a pointer to a shared static buffer, so the result is copied.
        const std::tm theirs = *std::localtime(&t);
        EXPECT_EQ(ours.tm_year, theirs.tm_year);
        // Year and day of the year together fix the date, so month and day need no check of their
        // own.
        EXPECT_EQ(ours.tm_yday, theirs.tm_yday);
        EXPECT_EQ(ours.tm_hour, theirs.tm_hour);
        EXPECT_EQ(ours.tm_min, theirs.tm_min);
        EXPECT_EQ(ours.tm_sec, theirs.tm_sec);
    }
}

}  // namespace
