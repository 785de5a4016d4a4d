/*
 * Checks how file times and attribute bits become text, and what the home page shows as files are
 * opened, refilled and closed. The fixture ties one document to a fake window and a set of
 * recorded pages; with the home page selected, opening or closing a file rewrites its fields,
 * which the tests read back by control id. Tests that need exact time stamps open the file first,
 * then set the times and call FillHomePage again. The last test reads the same fields from the
 * dumper's JSON.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "pages/home_page.h"
#include "pages/page_catalog.h"
#include "support/fake_window.h"
#include "support/pe_builder.h"

namespace {

// Fixes the process's time zone for one scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ for certain only after tzset, hence the call after
        // each change.
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old) setenv("TZ", m_old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // No value means TZ was unset, so the destructor removes the variable instead of setting it.
    std::optional<std::string> m_old;
};

// Returns true only if both times read back unchanged, since a file system may accept a value yet
// store a clamped one.
bool SetFileTimes(const std::string& path, int64_t access, int64_t modification) {
    timespec times[2] = {};
    // utimensat takes the access time first and the modification time second.
    times[0].tv_sec = static_cast<time_t>(access);
    times[1].tv_sec = static_cast<time_t>(modification);
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return false;
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && st.st_atime == access && st.st_mtime == modification;
}

// The text fields only; 32781 holds a bool, which Text() cannot read.
const int kHomeFields[] = {1028, 1031, 1032, 1033, 1034, 1035, 1036};

TEST(FormatFileTime, KnownMoments) {
    struct Case {
        const char* zone;
        int64_t seconds;
        const char16_t* text;
    };
    // POSIX zone offsets count westward, so CST-8 is UTC+8 and 23:31:30 becomes 07:31:30 the next
    // day. In the last case 1300000000 is 07:06:40 UTC; the clocks went forward at 07:00 UTC, so
    // UTC-4 applies and gives 03:06:40.
    const Case cases[] = {
        {"UTC", 0, u"1970-01-01 00:00:00"},
        {"UTC", 1234567890, u"2009-02-13 23:31:30"},
        {"UTC", 951782400, u"2000-02-29 00:00:00"},
        {"UTC", 2147483648, u"2038-01-19 03:14:08"},
        {"UTC", -1, u"1969-12-31 23:59:59"},
        {"UTC", 253402300799, u"9999-12-31 23:59:59"},
        {"CST-8", 1234567890, u"2009-02-14 07:31:30"},
        {"EST5EDT,M3.2.0,M11.1.0", 1300000000, u"2011-03-13 03:06:40"},  // an hour after the change
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(FormatFileTime(c.seconds), c.text) << c.zone << ' ' << c.seconds;
    }
}

TEST(FormatFileTime, TimeWithoutALocalTimeRaisesInvalidArgument) {
    ScopedTimeZone zone("UTC");
    // These seconds lead to years too large for the int that holds the year in struct tm, so no
    // local time exists.
    for (int64_t seconds : {INT64_MAX, INT64_MIN, int64_t{1} << 62})
        EXPECT_THROW(FormatFileTime(seconds), CInvalidArgException) << seconds;
}

TEST(HomePage, AttributeTextsInDisplayOrder) {
    // Texts run from the lowest bit up: 0x26 is 0x02 + 0x04 + 0x20 and gives three. Bits 0x40 and
    // 0x80 add nothing, so 0xFF gives six.
    const std::pair<uint8_t, const char16_t*> cases[] = {
        {0x00, u""},
        {0x21, u"[只读][存档]"},
        {0x26, u"[隐藏][系统][存档]"},
        {0x80, u""},
        {0xC0, u""},
        {0xFF, u"[只读][隐藏][系统][卷标][目录][存档]"},
    };
    // The cast prints a number; a uint8_t would be streamed as a character.
    for (auto [bits, text] : cases) EXPECT_EQ(AttributeTexts(bits), text) << int(bits);
}

class HomePageFill : public ::testing::Test {
protected:
    void SetUp() override { window.selected = PAGE_HOME; }
    CRecordedPage& page() { return pages[PAGE_HOME]; }
    // at() throws for an id that was never written, so an empty result means the field was really
    // set to empty.
    CString Text(int id) { return std::get<CString>(page().Items().at(id)); }
    bool CloseEnabled() { return std::get<bool>(page().Items().at(32781)); }
    void Open(const TempFile& file) {
        ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
    }
    FakeWindow window;
    // Declaration order matters: the document is built on the window, and the pages on the
    // document.
    CDocument document{window, PageCatalog()};
    RecordedPages pages{document};
};

TEST_F(HomePageFill, NoFileEmptiesEveryFieldAndDisablesClose) {
    TempFile file(PeBuilder().Build());
    Open(file);
    // Shows the button was enabled first, so the later false proves that closing changed it.
    ASSERT_TRUE(CloseEnabled());
    document.CloseDocument();
    for (int id : kHomeFields) EXPECT_EQ(Text(id), u"") << id;
    EXPECT_FALSE(CloseEnabled());
}

TEST_F(HomePageFill, OpenFileShowsPathIdentifierSizeAndTimes) {
    ScopedTimeZone zone("UTC");
    const Bytes bytes = PeBuilder().Build();
    TempFile file(bytes, "prog.exe");
    Open(file);
    // Times set after the reads of the open, so no read moves the access time.
    ASSERT_TRUE(SetFileTimes(file.Path(), 1300000000, 1234567890));
    // The open filled the page with the earlier times, so it is filled again.
    FillHomePage(document, pages[PAGE_HOME]);

    EXPECT_EQ(Text(1028), CString::FromUtf8(file.Path()));
    EXPECT_EQ(Text(1031), u"MZ");
    EXPECT_EQ(Text(1032), u"");
    EXPECT_EQ(Text(1033), CString::FromUtf8(std::to_string(bytes.size())));
    EXPECT_EQ(Text(1035), u"2009-02-13 23:31:30");
    EXPECT_EQ(Text(1036), u"2011-03-13 07:06:40");
    // The creation time shows only where the file system keeps one.
    CFileStatus status;
    ASSERT_TRUE(document.File().GetStatus(status));
    if (status.m_hasCtime) {
        // 19 is the length of "YYYY-MM-DD HH:MM:SS"; it keeps two empty strings from passing as
        // equal below.
        EXPECT_EQ(Text(1034).GetLength(), 19);
        EXPECT_EQ(Text(1034), FormatFileTime(status.m_ctime));
    } else {
        EXPECT_EQ(Text(1034), u"");
    }
    EXPECT_TRUE(CloseEnabled());
}

TEST_F(HomePageFill, AttributesFollowTheFileAndEachOpenRewritesThem) {
    struct Case {
        const char* name;
        mode_t mode;
        const char16_t* text;
    };
    // One document opens these in turn, so the final plain file also proves that the marks of the
    // one before it are gone.
    const Case cases[] = {
        {"plain.exe", 0644, u""},
        {"locked.exe", 0444, u"[只读]"},
        {".hidden.exe", 0644, u"[隐藏]"},
        {".both.exe", 0400, u"[只读][隐藏]"},
        {"plain2.exe", 0600, u""},
    };
    for (const Case& c : cases) {
        TempFile file(Bytes{'M', 'Z'}, c.name);
        ASSERT_EQ(chmod(file.Path().c_str(), c.mode), 0);
        Open(file);
        EXPECT_EQ(Text(1032), c.text) << c.name;
        EXPECT_EQ(Text(1028), CString::FromUtf8(file.Path()));
        EXPECT_EQ(Text(1033), u"2");
    }
}

TEST_F(HomePageFill, SparseFileOverFourGibShowsItsWholeLength) {
    TempFile file(Bytes{'M', 'Z'}, "big.exe");
    // 5368709120 + 3 needs more than 32 bits; cut to 32 it would show 1073741827.
    const int64_t length = (int64_t{5} << 30) + 3;
    const int fd = open(file.Path().c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // The result is kept so that the descriptor is closed before the test can skip.
    const bool grown = ftruncate(fd, length) == 0;
    close(fd);
    if (!grown) GTEST_SKIP() << "the file system cannot hold a file of 5 GiB";
    Open(file);
    EXPECT_EQ(Text(1033), u"5368709123");
    EXPECT_EQ(Text(1031), u"MZ");
}

// A file in a tmpfs folder: tmpfs keeps 64-bit seconds where the disk file
// systems clamp them.
class ShmFile {
public:
    ShmFile() {
        // A writable array, because mkdtemp replaces the X characters in place. On failure both
        // paths stay empty, which the test takes as a reason to skip.
        char folder[] = "/dev/shm/zelvic-home-XXXXXX";
        if (!mkdtemp(folder)) return;
        m_folder = folder;
        m_path = m_folder + "/far.exe";
        if (FILE* out = fopen(m_path.c_str(), "wb")) {
            fputs("MZ", out);
            fclose(out);
        }
    }
    ~ShmFile() {
        if (m_folder.empty()) return;
        // The file goes first, as rmdir removes only an empty folder.
        unlink(m_path.c_str());
        rmdir(m_folder.c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

// A time stamp with no local time is an empty field; the other times and
// the rest of the page are filled as usual.
TEST_F(HomePageFill, UnconvertibleTimeShowsEmpty) {
    ScopedTimeZone zone("UTC");
    ShmFile far;
    if (far.Path().empty() || !SetFileTimes(far.Path(), 0, int64_t{1} << 62))
        GTEST_SKIP() << "no file system here keeps a time that far ahead";
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(far.Path())), OpenOutcome::opened);
    // Set again after the reads of the open, which may move the access time.
    ASSERT_TRUE(SetFileTimes(far.Path(), 0, int64_t{1} << 62));
    FillHomePage(document, page());
    EXPECT_EQ(Text(1035), u"");
    EXPECT_EQ(Text(1036), u"1970-01-01 00:00:00");
    EXPECT_EQ(Text(1028), CString::FromUtf8(far.Path()));
    EXPECT_EQ(Text(1031), u"MZ");
    EXPECT_EQ(Text(1033), u"2");
    EXPECT_TRUE(CloseEnabled());
}

TEST(HomePageDump, JsonShowsTheFieldsAndTheCloseButton) {
    TempFile file(PeBuilder().Build());
    DumpOptions options;
    std::string error;
    ASSERT_TRUE(ParseDumpArguments({"--json", "--page", "home", file.Path()}, options, error));
    std::ostringstream out, err;
    EXPECT_EQ(RunDump(options, out, err), kDumpShown);
    const std::string json = out.str();
    // The match stops before the value of 1034, because the creation time depends on the file
    // system.
    EXPECT_NE(json.find("\"home\": {\"1028\": \"" + file.Path() + "\", \"1031\": \"MZ\", \"1032\": \"\", \"1033\": \"" +
                        std::to_string(PeBuilder().Build().size()) + "\", \"1034\": "),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"32781\": true}"), std::string::npos) << json;
}

}  // namespace
