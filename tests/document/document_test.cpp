/*
 * Drives CDocument through opening, cancelling, failing, closing and refreshing, with a FakeWindow
 * in place of the real one. The catalog given to the document has fills that build nothing and
 * only log the page index and IsOpen(), so a test can tell which page was rebuilt and on which
 * side of an open or close. The log is a global shared by the documents of a test; it is emptied
 * before each fixture test and again inside a test, after its preparation, so that later counts
 * cover just the step under test. The last test needs no document and checks the title texts
 * alone.
 */
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

#include "pages/page_catalog.h"
#include "platform/error_text.h"
#include "res/strings.h"
#include "support/fake_window.h"
#include "support/pe_builder.h"

namespace {

// Fill operations that log which page was filled and whether a file was open.
std::vector<std::pair<int, bool>> g_fillLog;
// The index is a template argument because a fill receives only the document and the page view.
// IsOpen() is read at the moment of the fill, which is what tells a fill made by a close from one
// made by an open.
template <int Index>
void LogFill(CDocument& document, CPageView&) { g_fillLog.push_back({Index, document.IsOpen()}); }
// The pages of the catalog, each filled by a logging fill.
std::array<PageInfo, PAGE_COUNT> LoggingCatalog() {
    std::array<PageInfo, PAGE_COUNT> catalog;
    // Copies the real entries first, so that everything but the fill stays as in the real catalog.
    // std::copy checks no bounds: the source may have at most PAGE_COUNT entries.
    std::copy(PageCatalog().begin(), PageCatalog().end(), catalog.begin());
    // Position in this list is the page index. Its length comes from the initialisers, while the
    // loop below runs to PAGE_COUNT, so a new page needs an entry here too.
    const FillOperation fills[] = {LogFill<0>, LogFill<1>, LogFill<2>, LogFill<3>, LogFill<4>, LogFill<5>};
    for (int i = 0; i < PAGE_COUNT; ++i) catalog[static_cast<size_t>(i)].fill = fills[i];
    return catalog;
}
const std::array<PageInfo, PAGE_COUNT> kLoggingCatalog = LoggingCatalog();

// Members are constructed in the order they are declared, and the order matters: document takes
// window, and pages takes document.
class DocumentTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so entries from an earlier test or
    // from building the document are both gone when the test body starts.
    void SetUp() override { g_fillLog.clear(); }
    bool AllStale() const {
        for (int i = 0; i < PAGE_COUNT; ++i)
            if (!document.Slot(i).stale) return false;
        return true;
    }
    FakeWindow window;
    CDocument document{window, kLoggingCatalog};
    RecordedPages pages{document};
    const CString kUntitled = u"无标题文档 - Zelvic";
    const CString kRejected = u"您所打开的程序目前编辑器还未能正确识别!";
};

TEST_F(DocumentTest, CancelLeavesAnOpenFileAndItsPagesAlone) {
    TempFile file(PeBuilder().Build());
    window.nextChoice = CString::FromUtf8(file.Path());
    ASSERT_EQ(document.OpenDocument(), OpenOutcome::opened);
    EXPECT_EQ(window.lastFilter, LoadString(IDS_FILE_FILTER));
    g_fillLog.clear();
    const int updates = window.titleUpdates;
    // The open left pages marked stale. Clearing one flag by hand gives the cancel something to
    // disturb: if it marked pages again, the last check would see it.
    document.SetStale(PAGE_DOS, 0);

    // An empty choice stands for a cancelled dialog.
    window.nextChoice.reset();
    EXPECT_EQ(document.OpenDocument(), OpenOutcome::cancelled);
    EXPECT_TRUE(document.IsOpen());
    EXPECT_EQ(window.titleUpdates, updates);
    EXPECT_TRUE(g_fillLog.empty());
    EXPECT_EQ(document.Slot(PAGE_DOS).stale, 0);
}

TEST_F(DocumentTest, AcceptedOpenMarksEveryPageStaleAndRebuildsOnlyTheSelectedOne) {
    TempFile file(PeBuilder().Build(), "prog.exe");
    // The selected page is fixed before the open, since the open rebuilds whichever page is
    // selected at that time.
    window.selected = PAGE_SECTIONS;
    // Rows other than -1 are set on a selected and an unselected page, so the -1 found later must
    // come from the open and not from the starting state.
    document.SetLastRow(PAGE_IMPORTS, 4);
    document.SetLastRow(PAGE_SECTIONS, 2);
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);

    // The preceding close fills the selected page empty, the open fills it again.
    ASSERT_EQ(g_fillLog.size(), 2u);
    EXPECT_EQ(g_fillLog[0], std::make_pair(int(PAGE_SECTIONS), false));
    EXPECT_EQ(g_fillLog[1], std::make_pair(int(PAGE_SECTIONS), true));
    // Compares two truth values for each page: the flag must be clear for PAGE_SECTIONS and set
    // for the others.
    for (int i = 0; i < PAGE_COUNT; ++i) EXPECT_EQ(document.Slot(i).stale != 0, i != PAGE_SECTIONS) << i;
    EXPECT_EQ(document.LastRow(PAGE_IMPORTS), -1);
    EXPECT_EQ(document.LastRow(PAGE_SECTIONS), -1);
    EXPECT_EQ(window.title.caption, u"prog.exe - Zelvic");
    EXPECT_EQ(document.DosHeader()[0], 'M');
    EXPECT_EQ(document.Lfanew(), PeBuilder::kLfanew);
    // The signature bytes 'P', 'E', 0, 0 read as a little-endian 32-bit number: 0x50 + (0x45 << 8)
    // = 0x4550.
    EXPECT_EQ(document.NtHeaders().U32(0), 0x00004550u);
}

TEST_F(DocumentTest, FailedOpenClosesThePreviousFileAndQuotesTheSystemText) {
    TempFile file(PeBuilder().Build());
    // A file has to be open first, or the later IsOpen() check would hold without the failed open
    // closing anything.
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
    const std::string missing = file.InFolder("missing.dll");
    EXPECT_EQ(document.OpenPath(CString::FromUtf8(missing)), OpenOutcome::failed);
    EXPECT_FALSE(document.IsOpen());
    ASSERT_EQ(window.messages.size(), 1u);
    // The expected reason is asked of SystemErrorText instead of being written out, so the check
    // does not depend on the wording the system uses.
    EXPECT_EQ(window.messages[0], u"打开文件失败, 以下是错误信息:\r\n原因" + SystemErrorText(SystemErrorCode(CSystemError::notFound)) +
                                      u"\r\n文件:" + CString::FromUtf8(missing));
    EXPECT_EQ(window.title.caption, kUntitled);
    EXPECT_EQ(window.title.summary, u"请打开您想要查看的文件!");
    for (int i = 0; i < PAGE_COUNT; ++i) EXPECT_EQ(document.Slot(i).stale != 0, i != window.selected) << i;
}

TEST_F(DocumentTest, SecondOpenOfTheSameFileIsRefusedAsSharingViolation) {
    TempFile file(PeBuilder().Build());
    FakeWindow otherWindow;
    // A second document with its own window, so its message is counted apart from those of the
    // fixture's window.
    CDocument other(otherWindow, kLoggingCatalog);
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
    EXPECT_EQ(other.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::failed);
    ASSERT_EQ(otherWindow.messages.size(), 1u);
    EXPECT_NE(otherWindow.messages[0].str().find(SystemErrorText(SystemErrorCode(CSystemError::sharingViolation)).str()), std::u16string::npos);

    // Closing must give up the hold on the file: the same open that failed above now succeeds.
    document.CloseDocument();
    EXPECT_EQ(other.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
}

TEST_F(DocumentTest, RejectsWhatDoesNotStartWithMz) {
    // Covers an empty file, a file that ends after the first letter, the two letters in the wrong
    // order, and plain text. The outcome is rejected, not failed, as the file itself could be
    // opened.
    for (const Bytes& content : {Bytes{}, Bytes{'M'}, Bytes{'Z', 'M', 0, 0}, Bytes{'h', 'e', 'l', 'l', 'o', '\n'}}) {
        TempFile file(content, "not.exe");
        // The window keeps its messages between rounds; without this the count of one would hold
        // only for the first content.
        window.messages.clear();
        EXPECT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::rejected);
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0], kRejected);
        EXPECT_FALSE(document.IsOpen());
        EXPECT_EQ(window.title.caption, kUntitled);
    }
}

TEST_F(DocumentTest, TwoByteMzFileIsAcceptedWithItsBytesAsTheNtHeaders) {
    TempFile file(Bytes{'M', 'Z'});
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
    // The field at 0x3C lies past the end of a two-byte file and counts as zero. The NT headers
    // are then taken from offset 0, which yields 'M', 'Z' and zeros for the remainder.
    EXPECT_EQ(document.Lfanew(), 0u);
    const uint8_t* nt = document.NtHeaders().Bytes();
    EXPECT_EQ(nt[0], 'M');
    EXPECT_EQ(nt[1], 'Z');
    for (int i = 2; i < nt::kSize; ++i) ASSERT_EQ(nt[i], 0) << i;
}

TEST_F(DocumentTest, NegativeLfanewRaisesWithTheFileOpenAndNothingRebuilt) {
    Bytes bytes = PeBuilder().Build();
    // 0x3C is where the DOS header stores the offset of the NT headers. As a signed 32-bit number
    // 0x80000000 is -2147483648, an offset before the start of the file.
    PutU32(bytes, 0x3C, 0x80000000u);
    TempFile file(bytes);
    EXPECT_THROW(document.OpenPath(CString::FromUtf8(file.Path())), CFileException);
    EXPECT_TRUE(document.IsOpen());
    // Even the selected page is still stale, because the exception leaves OpenPath before the
    // refresh that would have cleared its flag.
    EXPECT_TRUE(AllStale());
    EXPECT_EQ(document.DosHeader()[0], 'M');
    EXPECT_EQ(document.NtHeaders().U32(0), 0u);
    // Only the close that precedes the open filled the selected page.
    ASSERT_EQ(g_fillLog.size(), 1u);
    EXPECT_FALSE(g_fillLog[0].second);
}

TEST_F(DocumentTest, CloseResetsTitleAndHeadersAndEmptiesTheSelectedPage) {
    TempFile file(PeBuilder().Build());
    window.selected = PAGE_IMPORTS;
    ASSERT_EQ(document.OpenPath(CString::FromUtf8(file.Path())), OpenOutcome::opened);
    // Drops the two entries logged by the open, so that the single entry expected below belongs to
    // the close.
    g_fillLog.clear();
    document.CloseDocument();
    EXPECT_FALSE(document.IsOpen());
    EXPECT_EQ(window.title.caption, kUntitled);
    EXPECT_EQ(document.Lfanew(), 0u);
    EXPECT_EQ(document.DosHeader()[0], 0);
    ASSERT_EQ(g_fillLog.size(), 1u);
    EXPECT_EQ(g_fillLog[0], std::make_pair(int(PAGE_IMPORTS), false));
    for (int i = 0; i < PAGE_COUNT; ++i) EXPECT_EQ(document.Slot(i).stale != 0, i != PAGE_IMPORTS) << i;
    EXPECT_EQ(document.LastRow(PAGE_IMPORTS), -1);

    // Close with nothing open: title and the selected page, nothing else.
    g_fillLog.clear();
    document.CloseDocument();
    EXPECT_EQ(g_fillLog.size(), 1u);
}

TEST_F(DocumentTest, RefreshFillsOnlyAStaleSelectedPageThatExists) {
    window.selected = PAGE_DOS;
    document.RefreshCurrentPage();
    EXPECT_TRUE(g_fillLog.empty());  // nothing is stale at start

    document.SetStale(PAGE_DOS, 1);
    document.RefreshCurrentPage();
    EXPECT_EQ(g_fillLog.size(), 1u);
    EXPECT_EQ(document.Slot(PAGE_DOS).stale, 0);

    document.SetStale(PAGE_PE, 1);
    // With no page object there is nothing to fill, yet the refresh still clears the flag: the log
    // stays at one entry and stale becomes 0.
    document.SetPage(PAGE_PE, nullptr);
    window.selected = PAGE_PE;
    document.RefreshCurrentPage();
    EXPECT_EQ(g_fillLog.size(), 1u);
    EXPECT_EQ(document.Slot(PAGE_PE).stale, 0);

    // An index of -1 means no page is selected; the refresh must not use it to look up a slot.
    window.selected = -1;
    document.RefreshCurrentPage();
    EXPECT_EQ(g_fillLog.size(), 1u);
}

TEST(TitleTexts, SummaryCutsLongNamesAndKeepsPercentSigns) {
    struct Case { const char16_t* name; const char16_t* shown; };
    // Lengths count UTF-16 units, and up to 20 are shown whole. The 21-unit name keeps 18 units,
    // the last being its own dot, hence four dots. In the first surrogate case the pair fills
    // units 18 and 19, so the cut at 18 would split it and 17 units remain; in the second it fills
    // 17 and 18 and stays.
    const Case cases[] = {
        {u"abcdefghijklmnop.exe", u"abcdefghijklmnop.exe"},     // 20: whole
        {u"abcdefghijklmnopq.exe", u"abcdefghijklmnopq....", },  // 21: 18 and ...
        {u"%s%d%x.dll", u"%s%d%x.dll"},
        // A cut between the halves of a surrogate pair keeps neither half.
        {u"abcdefghijklmnopq\U0001F600.exe", u"abcdefghijklmnopq..."},
        {u"abcdefghijklmnop\U0001F600x.exe", u"abcdefghijklmnop\U0001F600..."},
    };
    for (const Case& c : cases) {
        // 3000000000 is above 2147483647, so a size squeezed into a signed 32-bit number on its
        // way to the text would show up wrong.
        TitleTexts t = MakeTitleTexts(true, c.name, 3000000000ull, u"/data/x");
        // The caption carries the full name in every case; only the summary shortens it.
        EXPECT_EQ(t.caption, CString(c.name) + CString(u" - Zelvic"));
        EXPECT_EQ(t.summary, CString(u"文件名:") + CString(c.shown) + CString(u"\t大小:3000000000 bytes\r\n路径: /data/x"));
    }
}

}  // namespace
