// Files as the system hands them: what is no regular file, a file deleted
// or emptied by another process while it is open, a file whose reads fail;
// and the inspected file left exactly as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "kestrum.h"
#include "pages/home_page.h"
#include "platform/error_text.h"
#include "shown_file.h"
#include "support/read_faults.h"
#include "support/pe_tables.h"

namespace {

// .text, .idata and .edata; with a large .text the tables lie past the
// first 64 KiB of the file.
Bytes Sample(uint32_t textSize = 0x200) {
    ImportTableSpec imports;
    imports.dlls = {{"KERNEL32.dll", {{"ExitProcess", 0x120}}}, {"user32.dll", {{"MessageBoxW", 0x285}}}};
    ExportSpec exports;
    exports.names = {"Alpha", "Beta"};
    const uint32_t importRva = 0x1000 + ((textSize + 0xFFF) & ~0xFFFu);
    const SectionLayout i = LayImports(imports, importRva);
    const SectionLayout e = LayExports(exports, importRva + 0x1000);
    return PeBuilder()
        .Section({".text", 0x1000, 0, 0x60000020, Bytes(textSize, 0xC3)})
        .Section(i.section)
        .Section(e.section)
        .Directory(0, e.directoryRva, e.directorySize)
        .Directory(1, i.directoryRva, i.directorySize)
        .Build();
}

constexpr uint32_t kLargeText = 0x10000;

CString OpenFailure(int code, const std::string& path) {
    return CString::Formatted(u"打开文件失败, 以下是错误信息:\r\n原因%ws\r\n文件:%ws",
                              ks_TranslateErrorMessage(static_cast<uint32_t>(code)), CString::FromUtf8(path));
}

struct DumpRun {
    int status;
    std::string out;
    std::string err;
};

DumpRun Dump(const std::string& path) {
    DumpOptions options;
    options.path = path;
    std::ostringstream out, err;
    const int status = RunDump(options, out, err);
    return {status, out.str(), err.str()};
}

struct NoRegularFile {
    std::string name;
    CSystemError code;  // what the open fails with
};

void PrintTo(const NoRegularFile& f, std::ostream* out) { *out << f.name; }

class NotARegularFile : public ::testing::TestWithParam<NoRegularFile> {};

// Each is refused at once, as a failed open: a FIFO without a writer or a
// device that never ends would otherwise block or read forever.
TEST_P(NotARegularFile, IsRefusedAtOnceWithTheSystemsText) {
    TempFile folder(Bytes{});
    std::string path;
    if (GetParam().name == "Directory") {
        path = folder.Folder();
    } else if (GetParam().name == "Fifo") {
        path = folder.InFolder("pipe.exe");
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
        path = "/dev/" + GetParam().name;
        if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << path << " is not here";
    }

    {
        ShownFile shown(path);
        EXPECT_EQ(shown.Outcome(), OpenOutcome::failed);
        ASSERT_EQ(shown.Messages().size(), 1u);
        EXPECT_EQ(shown.Messages()[0].ToUtf8(), OpenFailure(SystemErrorCode(GetParam().code), path).ToUtf8());
        EXPECT_FALSE(shown.Document().IsOpen());
        EXPECT_TRUE(shown.Errors().empty());
        EXPECT_TRUE(shown.Rows(PAGE_SECTIONS, IDC_SECTION_LIST).empty());
    }

    const DumpRun run = Dump(path);
    EXPECT_EQ(run.status, kDumpOpenFailed);
    EXPECT_EQ(run.err, OpenFailure(SystemErrorCode(GetParam().code), path).ToUtf8() + "\n");

    if (GetParam().name == "Fifo") unlink(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(System, NotARegularFile,
                         ::testing::Values(NoRegularFile{"Directory", CSystemError::isDirectory},
                                           NoRegularFile{"Fifo", CSystemError::isPipe},
                                           NoRegularFile{"null", CSystemError::isDevice},
                                           NoRegularFile{"zero", CSystemError::isDevice}),
                         [](const auto& info) { return info.param.name; });

TEST(OpenFile, DeletedWhileOpenStillShowsEveryPage) {
    const Bytes bytes = Sample(kLargeText);
    TempFile file(bytes);
    FakeWindow window;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
    ASSERT_EQ(unlink(file.Path().c_str()), 0);

    for (int page = 0; page < PAGE_COUNT; ++page) {
        window.selected = page;
        EXPECT_NO_THROW(document.RefreshCurrentPage()) << page;
    }
    EXPECT_EQ(pages[PAGE_SECTIONS].Rows(IDC_SECTION_LIST).size(), 3u);
    EXPECT_EQ(pages[PAGE_IMPORTS].Rows(IDC_IMPORT_DLL_LIST).at(1).at(1), u"user32.dll");
    EXPECT_EQ(pages[PAGE_IMPORTS].Rows(IDC_IMPORT_FUNCTION_LIST).at(0).at(2), u"ExitProcess");
    EXPECT_EQ(pages[PAGE_EXPORTS].Rows(IDC_EXPORT_LIST).at(1).at(2), u"Beta");
}

// Another process may empty the file: the lock it holds stops only other
// lockers. The next page filled tells the user and shows the file as it is
// now, never an error.
TEST(OpenFile, TruncatedByAnotherProcessWhileOpenIsToldAndShownAsItIsNow) {
    const Bytes bytes = Sample(kLargeText);
    TempFile file(bytes);
    FakeWindow window;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(truncate(file.Path().c_str(), 0) == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    for (int page = 0; page < PAGE_COUNT; ++page) {
        window.selected = page;
        EXPECT_NO_THROW(document.RefreshCurrentPage()) << page;
    }
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(window.messages[0].str().find(u"修改"), std::u16string::npos);
    EXPECT_NE(window.title.summary.str().find(u"大小:0 bytes"), std::u16string::npos);
    // Read afresh, the empty file has no headers and no tables.
    EXPECT_EQ(document.Lfanew(), 0u);
    EXPECT_TRUE(pages[PAGE_SECTIONS].Rows(IDC_SECTION_LIST).empty());
    EXPECT_TRUE(pages[PAGE_IMPORTS].Rows(IDC_IMPORT_DLL_LIST).empty());
    EXPECT_TRUE(pages[PAGE_IMPORTS].Rows(IDC_IMPORT_FUNCTION_LIST).empty());
    EXPECT_TRUE(pages[PAGE_EXPORTS].Rows(IDC_EXPORT_LIST).empty());
    static const CStoredRows kThreeRows({{}, {}, {}});
    for (int row = 0; row < 3; ++row) EXPECT_NO_THROW(document.ShowDetail(PAGE_SECTIONS, kThreeRows, row));

    // The home page, rebuilt, shows the length the file has now.
    window.selected = PAGE_HOME;
    document.RefreshCurrentPage();
    const auto& items = pages[PAGE_HOME].Items();
    ASSERT_TRUE(items.count(IDC_HOME_SIZE));
    EXPECT_EQ(std::get<CString>(items.at(IDC_HOME_SIZE)), u"0");

    // Opened again, the empty file is no PE file.
    EXPECT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::rejected);
}

// Reads that fail in the file layer.
class ReadFault : public ::testing::Test {
protected:
    void TearDown() override { SetReadFaultForTesting(nullptr); }

    static int Eio() { return SystemErrorCode(CSystemError::ioError); }
    static int FailEveryRead(int64_t, size_t) { return Eio(); }
    // Reads of the first 64 KiB (the headers) succeed, the rest fail.
    static int FailPastTheHeaders(int64_t offset, size_t) { return offset >= 0x10000 ? Eio() : 0; }

    static std::string Failure(const std::string& path) {
        return CString::Formatted(u"读取文件时出错: %ws\r\n文件:%ws", SystemErrorText(Eio()), CString::FromUtf8(path))
            .ToUtf8();
    }
};

TEST_F(ReadFault, DuringTheOpenEndsItWithTheFileOpenAndNamesTheFailure) {
    TempFile file(Sample());
    SetReadFaultForTesting(FailEveryRead);
    ShownFile shown(file.Path());
    EXPECT_FALSE(shown.Outcome().has_value());
    ASSERT_FALSE(shown.Errors().empty());
    EXPECT_EQ(shown.Errors()[0].ToUtf8(), Failure(file.Path()));
    EXPECT_TRUE(shown.Document().IsOpen());
    EXPECT_TRUE(shown.Messages().empty());
}

TEST_F(ReadFault, InAPageFillLeavesThatPageAsFarAsItGot) {
    TempFile file(Sample(kLargeText));
    FakeWindow window;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    SetReadFaultForTesting(FailPastTheHeaders);
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);

    window.selected = PAGE_SECTIONS;
    EXPECT_NO_THROW(document.RefreshCurrentPage());
    EXPECT_EQ(pages[PAGE_SECTIONS].Rows(IDC_SECTION_LIST).size(), 3u);

    window.selected = PAGE_IMPORTS;
    try {
        document.RefreshCurrentPage();
        ADD_FAILURE() << "the import table was read";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetErrorMessage().ToUtf8(), Failure(file.Path()));
        EXPECT_EQ(e.GetCause(), Eio());
    }
    // The list was emptied before the failed read; nothing after it ran.
    ASSERT_NE(pages[PAGE_IMPORTS].List(IDC_IMPORT_DLL_LIST), nullptr);
    EXPECT_TRUE(pages[PAGE_IMPORTS].Rows(IDC_IMPORT_DLL_LIST).empty());
    EXPECT_FALSE(pages[PAGE_IMPORTS].Items().count(IDC_IMPORT_DLL_COUNT));
    EXPECT_TRUE(document.IsOpen());
    EXPECT_EQ(document.Slot(PAGE_IMPORTS).stale, 0);
}

TEST_F(ReadFault, TheDumperPrintsWhatWasFilledAndExitsWithThree) {
    TempFile file(Sample(kLargeText));
    SetReadFaultForTesting(FailPastTheHeaders);
    const DumpRun run = Dump(file.Path());
    EXPECT_EQ(run.status, kDumpFileError);
    EXPECT_NE(run.err.find(Failure(file.Path())), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(".text"), std::string::npos);  // the section page came before the failure
}

// Another process cuts the file to 8 KiB while the dumper reads it: at the
// first read past the headers, which the import page makes.
std::string g_cutPath;
int CutAtTheFirstTableRead(int64_t offset, size_t) {
    if (offset >= 0x10000 && !g_cutPath.empty()) {
        EXPECT_EQ(truncate(g_cutPath.c_str(), 8192), 0);
        g_cutPath.clear();
    }
    return 0;
}

// A file changed while it is dumped ends with status 5 and says so: the
// document saw it before a later page, or the dumper once every page is
// printed.
TEST_F(ReadFault, AFileChangedDuringTheDumpIsToldWithStatusFive) {
    const struct {
        std::vector<std::string> pages;
        std::string told;
    } cases[] = {
        {{}, "文件在打开后被修改过, 现在显示的是它现在的内容。\r\n文件:"},
        {{"imports"}, "zelvic-dump: the file changed while it was dumped: "},
    };
    for (const auto& c : cases) {
        TempFile file(Sample(kLargeText));
        g_cutPath = file.Path();
        SetReadFaultForTesting(CutAtTheFirstTableRead);
        DumpOptions options;
        options.path = file.Path();
        options.pages = c.pages;
        std::ostringstream out, err;
        const int status = RunDump(options, out, err);
        SetReadFaultForTesting(nullptr);
        EXPECT_TRUE(g_cutPath.empty()) << "never cut";
        EXPECT_EQ(status, kDumpFileChanged) << err.str();
        EXPECT_EQ(err.str(), c.told + file.Path() + "\n");
        EXPECT_NE(out.str().find(c.pages.empty() ? "== 导出表 (exports) ==" : "== 导入表 (imports) =="), std::string::npos);
    }
}

struct Snapshot {
    std::string bytes;
    timespec modified;
};

Snapshot Take(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    struct stat st {};
    stat(path.c_str(), &st);
    return {content.str(), st.st_mtim};
}

// The access mode of this process's descriptor of path, from the flags
// /proc shows (octal); -1 when no descriptor of it is open.
int AccessMode(const std::string& path) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    std::string fd;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == target) fd = entry.path().filename().string();
    }
    if (fd.empty()) return -1;
    std::ifstream info("/proc/self/fdinfo/" + fd);
    std::string key;
    while (info >> key) {
        if (key == "flags:") {
            std::string octal;
            info >> octal;
            return static_cast<int>(std::stoul(octal, nullptr, 8)) & O_ACCMODE;
        }
    }
    return -1;
}

TEST(OpenFile, IsNeverWrittenWhileEveryPageAndRowIsShown) {
    TempFile file(Sample(kLargeText));
    const Snapshot before = Take(file.Path());
    {
        ShownFile shown(file.Path());
        ASSERT_EQ(shown.Outcome(), OpenOutcome::opened);
        if (access("/proc/self/fdinfo", R_OK) == 0) {
            EXPECT_EQ(AccessMode(file.Path()), O_RDONLY);
        }
        for (size_t row = 0; row < shown.Rows(PAGE_SECTIONS, IDC_SECTION_LIST).size(); ++row)
            shown.ShowSection(static_cast<int>(row));
        for (size_t row = 0; row < shown.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST).size(); ++row)
            shown.ShowFunctions(static_cast<int>(row));
        EXPECT_TRUE(shown.Errors().empty());
        EXPECT_EQ(shown.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST).size(), 2u);
        shown.Document().CloseDocument();
    }
    const Snapshot after = Take(file.Path());
    EXPECT_TRUE(after.bytes == before.bytes);
    EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
}

}  // namespace
