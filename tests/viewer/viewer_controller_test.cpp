// The window controller against a fake window: start-up, tabs and pages,
// list set-up, commands and their rules, the close protocol with its
// fades, list rows with their failures, and copying rows. Each front end's
// own tests keep what only a real window shows.
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <map>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "res/frame.h"
#include "res/strings.h"
#include "support/pe_tables.h"
#include "support/read_faults.h"
#include "viewer/viewer_controller.h"

namespace {

// A page that shows what it is given, with fixed sizes: 500 x 300, every
// list 200 x 100 with a client 196 wide.
class CFakePage : public IPageWindow {
public:
    bool HasWindow() const override { return true; }
    void SetText(int id, const CString& text) override { texts[id] = text; }
    // Reaches only a list that AttachRows has already given to this page; for an unknown id the
    // source is dropped and the test sees no rows.
    void SetList(int id, CRowSourcePtr rows) override {
        if (auto found = lists.find(id); found != lists.end()) found->second->SetSource(std::move(rows));
    }
    void EnableItem(int id, bool enabled) override { enabled_[id] = enabled; }
    PixelSize PageSize() const override { return {500, 300}; }
    PixelSize ListSize(int) const override { return {200, 100}; }
    // The client is 4 pixels narrower than the list: 196 for the fixed 200, and 116 once MoveList
    // has set 120.
    int ListClientWidth(int id) const override { return moved.count(id) ? moved.at(id).width - 4 : 196; }
    void MoveList(int id, int width, int height) override { moved[id] = {width, height}; }
    void InsertColumn(int id, const CString& header, int width) override {
        columns[id].push_back({header.ToUtf8(), width});
    }
    void AddFullRowSelect(int id) override { fullRow[id] = true; }
    void FitColumn(int id, int column, const CString& text) override { fitted[id] = {column, text.ToUtf8()}; }
    // The page keeps a bare pointer and owns nothing; tests reach the attached rows through it, so
    // it is good only while their owner lives.
    void AttachRows(int id, CListRows& rows) override { lists[id] = &rows; }

    std::map<int, CString> texts;
    std::map<int, bool> enabled_;
    std::map<int, PixelSize> moved;
    std::map<int, std::vector<std::pair<std::string, int>>> columns;
    std::map<int, bool> fullRow;
    std::map<int, std::pair<int, std::string>> fitted;
    std::map<int, CListRows*> lists;
};

// The window: a log of what it was told, posted work kept until run.
class CFakeView : public IWindowView {
public:
    void InsertTab(int index, const CString& caption) override { Log("tab " + std::to_string(index) + " " + caption.ToUtf8()); }
    int GetCurSel() const override { return selected; }
    // The view owns the page and hands out a bare pointer; making the same index twice would
    // destroy the first page while that pointer may still be in use.
    IPageWindow* CreatePage(int index, unsigned templateId) override {
        Log("page " + std::to_string(index) + " " + std::to_string(templateId));
        pages[index] = std::make_unique<CFakePage>();
        return pages[index].get();
    }
    // Hiding is left out of the log, so a change of tab shows up as a single line for the page
    // that appears.
    void ShowPage(int index, bool show) override {
        if (show) Log("show " + std::to_string(index));
    }
    void SetTitleTexts(const TitleTexts& texts) override { title = texts.caption.ToUtf8(); }
    // An empty nextChoice plays a chooser that was cancelled; the call is counted either way, so a
    // test can tell asking from choosing.
    bool ChooseFile(const CString&, CString& path) override {
        ++chooserCalls;
        if (nextChoice.empty()) return false;
        path = CString::FromUtf8(nextChoice);
        return true;
    }
    void ShowMessage(const CString& text) override { messages.push_back(text.ToUtf8()); }
    void ShowAbout() override { Log("about"); }
    void Minimize() override { Log("minimize"); }
    void CopyText(const CString& text) override { copied = text.ToUtf8(); }
    // Nothing posted runs by itself: a test sees the state before the event loop turns, then calls
    // RunPosted.
    void Post(std::function<void()> work) override { posted.push_back(std::move(work)); }
    void SetTimer(int id, int interval) override { Log("timer " + std::to_string(id) + " " + std::to_string(interval)); }
    void KillTimer(int id) override { Log("kill " + std::to_string(id)); }
    bool CanShowOpacity() const override { return opacity; }
    void SetOpacity(unsigned alpha) override { alphas.push_back(alpha); }
    void End() override { Log("end"); }

    void RunPosted() {
        while (!posted.empty()) {
            // Each piece is taken off the queue before it runs, because it may post more; what it
            // adds is run in the same call, so a chain of steps goes to its end.
            auto work = std::move(posted.front());
            posted.pop_front();
            work();
        }
    }
    void Log(const std::string& line) { log.push_back(line); }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    int selected = PAGE_HOME;
    bool opacity = true;
    std::string nextChoice;
    int chooserCalls = 0;
    std::string title;
    std::string copied;
    std::vector<std::string> messages;
    std::vector<std::string> log;
    std::vector<unsigned> alphas;
    std::deque<std::function<void()>> posted;
    std::unique_ptr<CFakePage> pages[PAGE_COUNT];
};

// A DLL with two imported DLLs and three exported names.
Bytes SampleDll() {
    ImportTableSpec imports;
    imports.dlls = {{"KERNEL32.dll", {{"ExitProcess", 0x120}, {"GetLastError", 0x1b2}}},
                    {"USER32.dll", {{"MessageBoxW", 0x285}}}};
    // Each table is laid out for the address its section will have, since the addresses inside it
    // are relative to the image; 0x3000 and 0x4000 keep both clear of .text at 0x1000.
    const SectionLayout importSection = LayImports(imports, 0x3000);
    ExportSpec exports;
    exports.names = {"alpha", "beta", "gamma"};
    const SectionLayout exportSection = LayExports(exports, 0x4000);
    // Directory 0 is the export table and 1 the import table, the reverse of the order the
    // sections are added in.
    return PeBuilder()
        .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(importSection.section)
        .Section(exportSection.section)
        .Directory(0, exportSection.directoryRva, exportSection.directorySize)
        .Directory(1, importSection.directoryRva, importSection.directorySize)
        .Build();
}

// The fake window must exist before the controller that is built on it, so view is declared ahead
// of controller and outlives it. gtest makes a new fixture for each test; the read fault is set
// outside the fixture and would carry over, so TearDown clears it.
class ViewerControllerTest : public ::testing::Test {
protected:
    void TearDown() override { SetReadFaultForTesting(nullptr); }
    // Start-up, then the fade-in run to its end.
    void StartShown() {
        controller.OnInitDialog();
        controller.FinishFadeIn();
        // Drops the start-up lines, so a test's expected log holds only what it caused itself.
        view.log.clear();
    }
    void Select(int index) {
        // OnSelChangeTab takes no index, so the view's selection has to be set before the call, as
        // a tab control has done by the time it notifies.
        view.selected = index;
        controller.OnSelChangeTab();
    }
    // The page exists only after its tab was selected once (the home page after OnInitDialog);
    // before that this dereferences null.
    CFakePage& Page(int index) { return *view.pages[index]; }

    CFakeView view;
    CViewerController controller{view};
    TempFile sample{SampleDll(), "sample.dll"};
};

TEST_F(ViewerControllerTest, StartUpInsertsTheTabsMakesTheHomePageAndFadesIn) {
    controller.OnInitDialog();
    const std::vector<std::string> expected = {
        "tab 0 主页", "tab 1 DOS头部", "tab 2 PE头部", "tab 3 节表", "tab 4 导入表", "tab 5 导出表",
        "page 0 143", "show 0",       "timer 3 30",
    };
    EXPECT_EQ(view.log, expected);
    // One opacity of 0 is applied before the first tick, so the window does not flash up opaque
    // before it fades in.
    EXPECT_EQ(view.alphas, std::vector<unsigned>{0});
    EXPECT_EQ(view.title, "无标题文档 - Zelvic");
    EXPECT_TRUE(controller.IsFadingIn());
    for (int i = PAGE_DOS; i < PAGE_COUNT; ++i) EXPECT_FALSE(view.pages[i]) << i;
}

TEST_F(ViewerControllerTest, WhereOpacityCannotShowTheWindowStartsOpaqueAndClosesAtOnce) {
    view.opacity = false;
    controller.OnInitDialog();
    EXPECT_FALSE(controller.IsFadingIn());
    EXPECT_EQ(controller.Alpha(), 255u);
    EXPECT_FALSE(view.Logged("timer 3 30"));
    // A file is opened first so the close has something to close: with no fade to wait for, one
    // OnClose closes it and ends the window.
    controller.OpenPath(CString::FromUtf8(sample.Path()));
    controller.OnClose();
    EXPECT_FALSE(controller.Document().IsOpen());
    EXPECT_TRUE(controller.Ended());
    EXPECT_TRUE(view.Logged("end"));
    EXPECT_FALSE(view.Logged("timer 4 30"));
    EXPECT_TRUE(view.alphas.empty());  // never asked for what cannot show
}

TEST_F(ViewerControllerTest, FadeInAndOutStepByFiveAndTheFadeOutEndsTheWindow) {
    controller.OnInitDialog();
    for (int tick = 1; tick <= 52; ++tick) controller.OnTimer(FADE_IN_TIMER);
    // One value from OnInitDialog and one for each of the 52 ticks.
    ASSERT_EQ(view.alphas.size(), 53u);
    // Tick 1 applies 0 again, tick 2 applies 5 and tick 51 applies 250; tick 52 then reaches 255
    // and the fade is over.
    for (unsigned i = 1; i <= 51; ++i) EXPECT_EQ(view.alphas[i], 5 * (i - 1));
    EXPECT_EQ(view.alphas.back(), 255u);
    EXPECT_FALSE(controller.IsFadingIn());
    EXPECT_TRUE(view.Logged("kill 3"));

    view.alphas.clear();
    controller.OnClose();
    EXPECT_TRUE(controller.IsFadingOut());
    for (int tick = 1; tick <= 51; ++tick) controller.OnTimer(FADE_OUT_TIMER);
    EXPECT_FALSE(view.Logged("end"));
    controller.OnTimer(FADE_OUT_TIMER);
    EXPECT_TRUE(view.Logged("end"));
    EXPECT_TRUE(controller.Ended());
    // 255 down to 5 in steps of 5 is (255 - 5) / 5 + 1 = 51 values, and there are no more once
    // tick 52 has ended the window.
    ASSERT_EQ(view.alphas.size(), 51u);
    EXPECT_EQ(view.alphas.front(), 255u);
    EXPECT_EQ(view.alphas.back(), 5u);  // 0 itself is never applied
}

// Every way of closing: ignored during the fade-in and the fade-out,
// honoured once in between.
TEST_F(ViewerControllerTest, CloseRequestsFollowTheProtocol) {
    enum Way { request, exitKey, exitButton, systemClose, pageExit };
    // Each way gets its own window and controller, since the end of a pass leaves the controller
    // fading out, where no further close counts.
    for (Way way : {request, exitKey, exitButton, systemClose, pageExit}) {
        SCOPED_TRACE(way);
        CFakeView fresh;
        CViewerController c(fresh);
        c.OnInitDialog();
        c.OpenPath(CString::FromUtf8(sample.Path()));
        // One tick puts the controller inside the fade-in; the alpha is kept to show that the
        // request does not change it.
        c.OnTimer(FADE_IN_TIMER);
        const unsigned alpha = c.Alpha();
        switch (way) {
        case request: c.OnClose(); break;
        case exitKey: c.OnCommand(ID_APP_EXIT, true); break;
        case exitButton: c.OnCommand(ID_APP_EXIT, false); break;
        case systemClose: c.OnCommand(SYSCMD_CLOSE, false); break;
        case pageExit: c.OnPageCommand(ID_APP_EXIT); break;
        }
        // During the fade-in: nothing changes, pages stay to be filled.
        EXPECT_TRUE(c.Document().IsOpen());
        EXPECT_EQ(c.Alpha(), alpha);
        EXPECT_TRUE(c.IsFadingIn());
        for (int i = PAGE_DOS; i < PAGE_COUNT; ++i) EXPECT_EQ(c.Document().Slot(i).stale, 1) << i;

        c.FinishFadeIn();
        // The honoured close is OnClose for each way; the ways differ only in the request made
        // during the fade-in.
        c.OnClose();
        EXPECT_FALSE(c.Document().IsOpen());
        EXPECT_TRUE(c.IsFadingOut());
        // Ten ticks take the alpha below its start, so a second close that began the fade again
        // would show as a changed alpha.
        for (int tick = 0; tick < 10; ++tick) c.OnTimer(FADE_OUT_TIMER);
        const unsigned during = c.Alpha();
        c.OnClose();
        EXPECT_EQ(c.Alpha(), during);
        EXPECT_TRUE(c.IsFadingOut());
    }
}

// One row of the command table: from picks the entry point (OnCommand with true for a key, with
// false for the dialog, or OnPageCommand), and effect names the single result expected, so the
// checks for the other effects must come out negative.
struct CommandCase {
    const char* name;
    enum { dialogKey, dialog, page } from;
    int id;
    bool fileOpen;
    enum { none, chooser, closed, about, minimized } effect;
};

// The same command can follow different rules by where it comes from: closing by key without a
// file does nothing, while the page's Close marks the pages stale even then, and About works from
// a key but not from a page.
TEST_F(ViewerControllerTest, CommandsAndTheirRules) {
    const CommandCase cases[] = {
        {"Ctrl+O", CommandCase::dialogKey, ID_FILE_OPEN_PE, false, CommandCase::chooser},
        {"Ctrl+Alt+C with a file", CommandCase::dialogKey, ID_FILE_CLOSE_PE, true, CommandCase::closed},
        {"Ctrl+Alt+C without a file", CommandCase::dialogKey, ID_FILE_CLOSE_PE, false, CommandCase::none},
        {"Ctrl+Alt+A", CommandCase::dialogKey, ID_HELP_ABOUT, false, CommandCase::about},
        {"help", CommandCase::dialog, ID_HELP, true, CommandCase::none},
        {"menu About", CommandCase::dialog, IDM_SYSMENU_ABOUT, false, CommandCase::about},
        {"minimise button", CommandCase::dialog, ID_MINIMIZE_BUTTON, false, CommandCase::minimized},
        {"menu Minimize", CommandCase::dialog, SYSCMD_MINIMIZE, false, CommandCase::minimized},
        {"menu Move", CommandCase::dialog, SYSCMD_MOVE, true, CommandCase::none},
        {"menu Maximize", CommandCase::dialog, SYSCMD_MAXIMIZE, true, CommandCase::none},
        {"page Open", CommandCase::page, ID_FILE_OPEN_PE, false, CommandCase::chooser},
        {"page Close without a file", CommandCase::page, ID_FILE_CLOSE_PE, false, CommandCase::closed},
        {"page Close with a file", CommandCase::page, ID_FILE_CLOSE_PE, true, CommandCase::closed},
        {"page About", CommandCase::page, ID_HELP_ABOUT, true, CommandCase::none},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeView fresh;
        CViewerController controller(fresh);
        controller.OnInitDialog();
        controller.FinishFadeIn();
        if (c.fileOpen) controller.OpenPath(CString::FromUtf8(sample.Path()));
        // Start-up and opening may leave stale marks; with them cleared, a mark seen after the
        // command can only come from the command.
        for (int i = 0; i < PAGE_COUNT; ++i) controller.Document().SetStale(i, 0);
        fresh.log.clear();
        if (c.from == CommandCase::page) controller.OnPageCommand(c.id);
        else controller.OnCommand(c.id, c.from == CommandCase::dialogKey);

        EXPECT_EQ(fresh.chooserCalls, c.effect == CommandCase::chooser ? 1 : 0);
        EXPECT_EQ(fresh.Logged("about"), c.effect == CommandCase::about);
        EXPECT_EQ(fresh.Logged("minimize"), c.effect == CommandCase::minimized);
        // A close marks every page stale, whether a file was open or not.
        EXPECT_EQ(controller.Document().Slot(PAGE_DOS).stale, c.effect == CommandCase::closed ? 1 : 0);
        // The chooser is cancelled here because nextChoice is empty, so asking for a file opens
        // none.
        EXPECT_EQ(controller.Document().IsOpen(), c.fileOpen && c.effect != CommandCase::closed);
        EXPECT_FALSE(controller.IsFadingOut());
        EXPECT_TRUE(fresh.messages.empty());
    }
}

TEST_F(ViewerControllerTest, PagesAreMadeOnTheirFirstSelectionWithTheirListsSetUp) {
    StartShown();
    controller.OpenPath(CString::FromUtf8(sample.Path()));
    Select(PAGE_IMPORTS);
    Select(PAGE_HOME);
    Select(PAGE_IMPORTS);
    // Three selections but one page line: coming back to a tab shows the page it already has.
    const std::vector<std::string> expected = {"page 4 162", "show 4", "show 0", "show 4"};
    EXPECT_EQ(view.log, expected);

    // Columns from the catalog: fixed widths, and the rest of the client.
    CFakePage& imports = Page(PAGE_IMPORTS);
    // The second column takes the client width less 47: 196 - 47 = 149, so with the 45 of the
    // first column 2 pixels stay free.
    const std::vector<std::pair<std::string, int>> dlls = {{"索引", 45}, {"DLL名称", 196 - 47}};
    EXPECT_EQ(imports.columns[IDC_IMPORT_DLL_LIST], dlls);
    EXPECT_TRUE(imports.fullRow[IDC_IMPORT_DLL_LIST]);
    EXPECT_TRUE(imports.moved.empty());  // the template's size
    EXPECT_EQ(imports.lists[IDC_IMPORT_DLL_LIST]->Count(), 2u);
    EXPECT_EQ(imports.texts[IDC_IMPORT_MODULE].ToUtf8(), "KERNEL32.dll");

    // The section list: 120 pixels wide, the page's height.
    Select(PAGE_SECTIONS);
    EXPECT_EQ(Page(PAGE_SECTIONS).moved[IDC_SECTION_LIST].width, 120);
    EXPECT_EQ(Page(PAGE_SECTIONS).moved[IDC_SECTION_LIST].height, 300);
    // The DOS list fills the page.
    Select(PAGE_DOS);
    EXPECT_EQ(Page(PAGE_DOS).moved[IDC_DOS_LIST].width, 500);
}

TEST_F(ViewerControllerTest, ASelectionShowsItsDetailsOnce) {
    StartShown();
    controller.OpenPath(CString::FromUtf8(sample.Path()));
    Select(PAGE_IMPORTS);
    CFakePage& page = Page(PAGE_IMPORTS);
    controller.OnListSelection(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 1);
    EXPECT_EQ(page.texts[IDC_IMPORT_MODULE].ToUtf8(), "USER32.dll");
    EXPECT_EQ(controller.Document().LastRow(PAGE_IMPORTS), 1);
    // A text put there by hand: if one of the next calls filled the details again, it would be
    // gone.
    page.texts[IDC_IMPORT_MODULE] = u"kept";
    controller.OnListSelection(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 1);  // already on show
    controller.OnListSelection(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, -1);  // none selected
    controller.OnListSelection(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 0);  // no master list
    EXPECT_EQ(page.texts[IDC_IMPORT_MODULE].ToUtf8(), "kept");
}

// A read that fails while a list computes a row or counts, at each entry
// point: told once the list is done asking, one box at a time; the list
// keeps what it has and asks nothing more.
TEST_F(ViewerControllerTest, ARowFailureIsToldOnceAndTheListStopsAsking) {
    StartShown();
    controller.OpenPath(CString::FromUtf8(sample.Path()));
    Select(PAGE_EXPORTS);
    CListRows& rows = *Page(PAGE_EXPORTS).lists[IDC_EXPORT_LIST];
    ASSERT_EQ(rows.Count(), 3u);
    EXPECT_EQ(rows.Cell(0, 2).ToUtf8(), "alpha");

    // ReadFault is a plain function pointer, so the lambda cannot capture; the counter must be
    // static, and is set to 0 for a repeated run.
    static int reads;
    reads = 0;
    SetReadFaultForTesting([](int64_t, size_t) {
        ++reads;
        return EIO;
    });
    controller.Document().Bytes().Reset();  // nothing cached: every row reads
    EXPECT_EQ(rows.Cell(1, 2).ToUtf8(), "");
    EXPECT_EQ(rows.Cell(2, 2).ToUtf8(), "");
    const int readsAfterFailure = reads;
    EXPECT_EQ(rows.Cell(1, 2).ToUtf8(), "");
    EXPECT_EQ(reads, readsAfterFailure);  // stopped asking
    EXPECT_EQ(rows.Count(), 3u);
    EXPECT_TRUE(view.messages.empty());  // not while the list paints
    view.RunPosted();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("sample.dll"), std::string::npos) << view.messages[0];

    // A failure while a box waits is not told again; after it, it is.
    controller.OnRowFailure(u"first");
    // Dropped: the box for the first failure is posted but not yet shown.
    controller.OnRowFailure(u"second");
    view.RunPosted();
    EXPECT_EQ(view.messages.back(), "first");
    controller.OnRowFailure(u"third");
    view.RunPosted();
    EXPECT_EQ(view.messages.back(), "third");
}

// A source counted by reading: the first rows at once, the rest step by
// step from the event loop; a failure while counting ends the counting
// with the rows counted so far.
TEST_F(ViewerControllerTest, AListCountedByReadingGrowsFromTheLoopAndAFailureEndsIt) {
    class CCounted : public CRowSource {
    public:
        size_t Count() const override { return CountUpTo(SIZE_MAX); }
        bool CountsByReading() const override { return true; }
        // Above the true 200000, so a list that took the bound for the count would be caught.
        size_t Bound() const override { return 300000; }
        // Fails only when asked beyond failAt, and not at all while that is 0. With failAt at two
        // steps, 131072 rows, the limits 65536 and 131072 are answered and a higher one throws;
        // with no failure a limit past the end gives 200000.
        size_t CountUpTo(size_t limit) const override {
            if (failAt && limit > failAt) {
                if (memory) throw std::bad_alloc();
                throw CFileException(CFileException::read, EIO, u"x.dll");
            }
            return std::min<size_t>(limit, 200000);
        }
        void Row(size_t row, CRow& cells) const override { cells = {CString::Formatted(u"%d", row)}; }
        size_t failAt = 0;
        bool memory = false;
    };
    enum Failure { none, readError, memory };
    for (Failure failure : {none, readError, memory}) {
        SCOPED_TRACE(failure);
        const bool fails = failure != none;
        CFakeView fresh;
        CViewerController c(fresh);
        c.OnInitDialog();
        fresh.selected = PAGE_EXPORTS;
        c.OnSelChangeTab();
        CFakePage& page = *fresh.pages[PAGE_EXPORTS];
        auto source = std::make_shared<CCounted>();
        if (fails) source->failAt = 2 * CListRows::kCountStep;
        source->memory = failure == memory;
        page.SetList(IDC_EXPORT_LIST, source);
        CListRows& list = *page.lists[IDC_EXPORT_LIST];
        EXPECT_EQ(list.Count(), CListRows::kCountStep);
        EXPECT_TRUE(list.Counting());
        fresh.RunPosted();
        EXPECT_FALSE(list.Counting());
        EXPECT_EQ(list.Count(), fails ? 2 * CListRows::kCountStep : 200000u);
        EXPECT_EQ(fresh.messages.size(), fails ? 1u : 0u);
        // The index column fits the last row's number.
        EXPECT_EQ(page.fitted[IDC_EXPORT_LIST].second, fails ? "No:131072" : "No:200000");
    }
}

TEST_F(ViewerControllerTest, CtrlCCopiesTheSelectedRowsAsShown) {
    StartShown();
    controller.OpenPath(CString::FromUtf8(sample.Path()));
    Select(PAGE_EXPORTS);
    // Rows count from 0 and may come in any order; they are copied in list order, so {2, 0} gives
    // No:1 before No:3, and the given line end follows the last row too.
    controller.OnCopyRows(PAGE_EXPORTS, IDC_EXPORT_LIST, {2, 0}, u"\r\n");
    EXPECT_EQ(view.copied, "No:1\t0x0\talpha\r\nNo:3\t0x2\tgamma\r\n");
    view.copied = "unchanged";
    controller.OnCopyRows(PAGE_EXPORTS, IDC_EXPORT_LIST, {}, u"\n");
    EXPECT_EQ(view.copied, "unchanged");
}

TEST_F(ViewerControllerTest, AFileOpenedLaterWaitsForTheLoop) {
    StartShown();
    controller.OpenPathLater(CString::FromUtf8(sample.Path()));
    // The call has only posted its work; the document is untouched until that runs.
    EXPECT_FALSE(controller.Document().IsOpen());
    view.RunPosted();
    EXPECT_TRUE(controller.Document().IsOpen());
    EXPECT_EQ(view.title, "sample.dll - Zelvic");
}

}  // namespace
