// The native window under Wine on a real display: what the user sees and
// does, read back from the system's own controls and window state.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>
#include <variant>

#include "app-win32/dpi.h"
#include "app-win32/win32_text.h"
#include "cli/json_writer.h"
#include "cli/page_walker.h"
#include "document/document.h"
#include "pages/page_catalog.h"
#include "pages/pe_page.h"
#include "res/frame.h"
#include "res/strings.h"
#include "res/templates.h"
#include "support/pe_tables.h"
#include "window_support.h"

namespace {

// Paths are in the form of the host system and go through WinePath before any Windows call sees
// them. The two builds of zlib give the tests one 64-bit and one 32-bit DLL; most tests that need
// one skip when it is not installed.
const char* const kZlib64 = "/usr/x86_64-w64-mingw32/lib/zlib1.dll";
const char* const kZlib32 = "/usr/i686-w64-mingw32/lib/zlib1.dll";

// True for a directory as well as a file, since only a failed attribute query counts as missing.
bool Exists(const char* path) { return GetFileAttributesW(WideText(WinePath(path))) != INVALID_FILE_ATTRIBUTES; }

// Stands in for the dialog where WrittenIds needs a document but no user: the file choice is
// always declined, messages and titles are dropped, and no tab is reported as current.
class CQuietWindow : public IDocumentWindow {
public:
    bool ChooseFile(const CString&, CString&) override { return false; }
    void ShowMessage(const CString&) override {}
    int GetCurSel() const override { return -1; }
    void SetTitleTexts(const TitleTexts&) override {}
};

// The controls each page's fill writes, as the dumper records them.
std::array<std::vector<int>, PAGE_COUNT> WrittenIds(const CString& path) {
    CQuietWindow window;
    CDocument document(window, PageCatalog());
    // Sized once and never grown, because the document is given the address of each element and a
    // reallocation would leave it with dangling pointers.
    std::vector<CRecordedPage> pages(PAGE_COUNT);
    for (int i = 0; i < PAGE_COUNT; ++i) document.SetPage(i, &pages[static_cast<size_t>(i)]);
    document.OpenPath(path);
    std::array<std::vector<int>, PAGE_COUNT> ids;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        document.RefreshPage(i);
        // RefreshPage has just run the page's fill, so the items recorded by now are what it
        // wrote; only their ids are kept, in the order the page lists them.
        for (const auto& item : pages[static_cast<size_t>(i)].Items()) ids[static_cast<size_t>(i)].push_back(item.first);
    }
    // Closed while the pages are still alive: they are declared after the document and so are
    // destroyed before it.
    document.CloseDocument();
    return ids;
}

// Puts a value read from a real control back into a recorded page through the setter for its type,
// so that the JSON writer gets the same kind of page the dumper hands it. A string becomes text, a
// bool an enabled state, and what remains is a list's rows.
void Record(CRecordedPage& page, int id, const CRecordedPage::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time, so each setter is only compiled for the
            // type it takes. T has the const and the reference of v stripped, without which
            // neither comparison would match.
            if constexpr (std::is_same_v<T, CString>) page.SetText(id, v);
            else if constexpr (std::is_same_v<T, bool>) page.EnableItem(id, v);
            else page.SetList(id, v);
        },
        value);
}

// Every page as the window shows it, in the dumper's JSON form: each tab
// selected, each row of a master list selected in turn.
std::string WindowJson(CZelvicDlg& dialog, const std::array<std::vector<int>, PAGE_COUNT>& ids) {
    std::ostringstream out;
    CJsonWriter writer(out, UINT64_MAX);
    for (const PageInfo& info : PageCatalog()) {
        dialog.SelectTab(info.index);
        Pump(dialog, 30);
        CDlgTable* page = dialog.Page(info.index);
        // A tab that has no page dialog is left out of the JSON altogether.
        if (!page) continue;
        CRecordedPage shown;
        // Only the ids the fill writes are read. Fixed labels and other controls the dumper never
        // records would otherwise appear on one side of the comparison only.
        for (int id : ids[static_cast<size_t>(info.index)])
            if (HWND control = page->GetDlgItem(id)) Record(shown, id, ReadControl(control));
        writer.BeginPage(info, shown);
        // The page's own values are written before any row is selected here; then each master row
        // adds one Detail, and EndPage closes the page after the last. A master list with no rows
        // adds none.
        if (info.showDetail) {
            HWND master = page->GetDlgItem(info.detailListId);
            const int rows = static_cast<int>(SendMessageW(master, LVM_GETITEMCOUNT, 0, 0));
            for (int row = 0; row < rows; ++row) {
                LVITEMW state{};
                state.stateMask = LVIS_SELECTED;
                // Item -1 means all the items: state is zero under the LVIS_SELECTED mask, so
                // every row is deselected. For row 3 this clears row 2 first, leaving exactly one
                // row selected when the detail controls are read.
                SendMessageW(master, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
                state.state = LVIS_SELECTED | LVIS_FOCUSED;
                state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
                SendMessageW(master, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
                CRecordedPage detail;
                // Read without pumping: the list view sends its change notice from inside
                // SendMessageW, and the test counts on the detail controls being filled by the
                // time that call returns.
                for (int id : info.detailIds)
                    if (HWND control = page->GetDlgItem(id)) Record(detail, id, ReadControl(control));
                writer.Detail(info, static_cast<size_t>(row), detail);
            }
        }
        writer.EndPage(info);
    }
    writer.Finish();
    return out.str();
}

// Gives each test a fresh dialog, made on the display and just starting to fade in. Message boxes
// are diverted into m_messages, so an error is recorded as UTF-8 text instead of stopping the test
// in a modal box.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitControls();
        m_dialog = std::make_unique<CZelvicDlg>();
        // Set before Create, so that a message raised while the window is being made is caught
        // too.
        m_dialog->m_messageBox = [this](const CString& text) { m_messages.push_back(text.ToUtf8()); };
        // A fatal failure in SetUp keeps the test's body from running, so the tests can use
        // m_dialog without checking it.
        ASSERT_TRUE(m_dialog->Create()) << "no display to make the window on";
    }
    // Pumps, because the fade advances on the window's timer messages and stands still while
    // nobody handles them. PumpUntil gives up after its default of 5000 ms.
    void FinishFadeIn() {
        ASSERT_TRUE(PumpUntil(*m_dialog, [this] { return !m_dialog->FadingIn(); }));
        ASSERT_EQ(m_dialog->Alpha(), 255u);
    }

    std::unique_ptr<CZelvicDlg> m_dialog;
    std::vector<std::string> m_messages;
};

// --- Every page against the dumper -----------------------------------------

class PagesMatchTheDumper : public WindowTest, public ::testing::WithParamInterface<const char*> {};

// Dumps the file in this process with RunDump, then opens the same file in the dialog and rebuilds
// the JSON from its controls. The two texts must agree byte for byte, so a change to a page's
// fill, its controls or the writer's format shows here.
TEST_P(PagesMatchTheDumper, ControlsReadBackEqualZelvicDumpJson) {
    if (!Exists(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    const CString path = WinePath(GetParam());
    DumpOptions options;
    options.json = true;
    options.path = path.ToUtf8();
    std::ostringstream dumped, errors;
    ASSERT_EQ(RunDump(options, dumped, errors), 0) << errors.str();
    const auto ids = WrittenIds(path);

    // The dialog's own method, not the fixture's helper of the same name, which pumps until the
    // fade is over.
    m_dialog->FinishFadeIn();
    m_dialog->OpenPath(path);
    const std::string shown = WindowJson(*m_dialog, ids);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    // Lengths are compared first and end the test, which keeps two whole dumps out of the output
    // when one is merely longer.
    ASSERT_EQ(shown.size(), dumped.str().size());
    EXPECT_EQ(shown, dumped.str());
}

INSTANTIATE_TEST_SUITE_P(Zlib, PagesMatchTheDumper, ::testing::Values(kZlib64, kZlib32));

// --- Every page whole at the display's dpi and font ---------------------------

// Run once per display the Windows leg sets up (dpi, dialog font).
class PagesFitTheWindow : public WindowTest, public ::testing::WithParamInterface<const char*> {};

// The buffer starts zeroed, so a failed call gives an empty name, which matches no class the tests
// compare with.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The width of a text in a control's font.
int TextWidthIn(HWND control, const std::wstring& text) {
    // A fresh device context holds the system's default font, so the control's own font is
    // selected before measuring and the old one put back before the release. The measuring call
    // does not break lines; callers pass one line at a time.
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// "0x" and digits hex digits, each the widest the control's font has.
std::wstring WidestHex(HWND control, int digits) {
    // Measures each digit alone and moves on only for a strictly wider one, so '0' stays where all
    // are equal. If D were the widest, 8 digits would give "0xDDDDDDDD", ten characters in all.
    wchar_t widest = L'0';
    for (const wchar_t* d = L"0123456789ABCDEF"; *d; ++d)
        if (TextWidthIn(control, std::wstring(1, *d)) > TextWidthIn(control, std::wstring(1, widest))) widest = *d;
    return L"0x" + std::wstring(static_cast<size_t>(digits), widest);
}

// Opens the file, visits every tab and measures each visible control in the main window's client
// coordinates. Lists, left-aligned labels and the PE page's hex fields get a further check that
// their content fits, in the font the control really uses.
TEST_P(PagesFitTheWindow, EveryControlInsideTheWindowAndEveryListsColumnsInsideTheList) {
    if (!Exists(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    HWND window = m_dialog->m_hWnd;
    const int dpi = DpiOf(window);
    FinishFadeIn();
    m_dialog->OpenPath(WinePath(GetParam()));
    ASSERT_TRUE(m_messages.empty()) << m_messages.front();
    RECT client{}, outer{};
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    // The frame's size at the dpi, or larger where the pages need it.
    EXPECT_GE(outer.right - outer.left, ScaleToDpi(kMainWindowWidth, dpi) + 1);
    EXPECT_GE(outer.bottom - outer.top, ScaleToDpi(kMainWindowHeight, dpi));
    std::printf("%s at %d dpi: window %ld x %ld\n", GetParam(), dpi, outer.right - outer.left, outer.bottom - outer.top);
    for (const PageInfo& info : PageCatalog()) {
        m_dialog->SelectTab(info.index);
        Pump(*m_dialog, 30);
        HWND page = m_dialog->Page(info.index)->m_hWnd;
        // Walks the page's direct children only; a list's header is a child of the list and is
        // asked for through LVM_GETHEADER instead.
        for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (!IsWindowVisible(c)) continue;
            const int id = GetDlgCtrlID(c);
            RECT r{};
            GetWindowRect(c, &r);
            // From screen to the main window's client coordinates; the rectangle is passed as its
            // two corner points, hence the count of 2.
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << "page " << info.index << " control " << id << " at " << r.left << "," << r.top << "-" << r.right
                << "," << r.bottom << " outside " << client.right << "x" << client.bottom;
            const std::wstring kind = ClassOf(c);
            if (_wcsicmp(kind.c_str(), WC_LISTVIEWW) == 0) {
                HWND header = reinterpret_cast<HWND>(SendMessageW(c, LVM_GETHEADER, 0, 0));
                const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
                int total = 0;
                for (int i = 0; i < columns; ++i)
                    total += static_cast<int>(SendMessageW(c, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
                RECT inside{};
                GetClientRect(c, &inside);
                // With a vertical bar showing, the client rectangle already leaves it out. Without
                // one its width is set aside, so that the columns still fit once a longer file
                // brings the bar: 400 pixels of client and a 17 pixel bar leave 383.
                const bool scrolls = (GetWindowLongPtrW(c, GWL_STYLE) & WS_VSCROLL) != 0;
                const int room = inside.right - (scrolls ? 0 : SystemMetricAt(SM_CXVSCROLL, dpi));
                EXPECT_LE(total, room) << "page " << info.index << " list " << id;
                EXPECT_FALSE(GetWindowLongPtrW(c, GWL_STYLE) & WS_HSCROLL) << "page " << info.index << " list " << id;
                // No column of a list that keeps its template's width
                // squeezed below the catalog's width for it.
                for (const ListSpec& list : info.lists) {
                    if (list.id != id || list.width != kTemplateExtent) continue;
                    // The last column is not checked, as it may take whatever room is left: of
                    // three columns, 0 and 1 are. The second condition keeps the index within the
                    // columns the control really has.
                    for (size_t i = 0; i + 1 < list.columns.size() && int(i) < columns; ++i) {
                        EXPECT_GE(static_cast<int>(SendMessageW(c, LVM_GETCOLUMNWIDTH, i, 0)),
                                  ScaleToDpi(list.columns[i].width, dpi))
                            << "page " << info.index << " list " << id << " column " << i;
                    }
                }
                if (id == IDC_IMPORT_DLL_LIST) {
                    // A DLL name of 24 characters, with the cell's margins.
                    const int name = static_cast<int>(
                        SendMessageW(c, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"msvcp140_codecvt_ids.dll")));
                    // LVM_GETSTRINGWIDTHW measures the text alone, so the cell's margins have to
                    // be added before comparing with the column's width.
                    EXPECT_GE(static_cast<int>(SendMessageW(c, LVM_GETCOLUMNWIDTH, 1, 0)), name + 12);
                }
            }
            // SS_LEFT is zero and cannot be tested as a bit, so the type bits are masked out and
            // compared whole. This leaves out icons, bitmaps and centred or right-aligned labels.
            if (_wcsicmp(kind.c_str(), L"Static") == 0 && (GetWindowLongPtrW(c, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT) {
                // A label whole, each of its lines.
                const CString text = WindowText(c);
                std::wstringstream lines(std::wstring(WideText(text), static_cast<size_t>(text.GetLength())));
                RECT inside{};
                GetClientRect(c, &inside);
                for (std::wstring line; std::getline(lines, line);) {
                    // getline splits at the line feed and leaves the carriage return, which must
                    // not be measured: "ab\r\ncd" is checked as "ab" and "cd".
                    if (!line.empty() && line.back() == L'\r') line.pop_back();
                    EXPECT_GE(inside.right, TextWidthIn(c, line)) << "page " << info.index << " label " << text.ToUtf8();
                }
            }
            if (info.index == PAGE_PE && _wcsicmp(kind.c_str(), L"Edit") == 0 && PeHexDigits(id) > 0) {
                // Every address and size field holds its widest value.
                const std::wstring widest = WidestHex(c, PeHexDigits(id));
                RECT text{};
                // The rectangle the edit control formats its text in, which is what counts here;
                // the client area can be wider by the margins.
                SendMessageW(c, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
                EXPECT_GE(text.right - text.left, TextWidthIn(c, widest) + 1) << "field " << id;
            }
        }
    }
    m_dialog->CloseDocument();
}

INSTANTIATE_TEST_SUITE_P(Dlls, PagesFitTheWindow,
                         ::testing::Values(kZlib64, kZlib32, "/usr/i686-w64-mingw32/lib/libwinpthread-1.dll",
                                           "/usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll",
                                           "/usr/lib/gcc/x86_64-w64-mingw32/12-win32/libgfortran-5.dll"));

// --- Start-up, fade and close -------------------------------------------------

// Each opacity the window is given, as the system holds it after each tick.
struct CAlphaLog {
    // The opacities seen, in order; a value equal to the one before is left out unless it is 255.
    std::vector<int> steps;
    static LRESULT CALLBACK Spy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
        // The window handles the message first, so the opacity read below is the one this tick
        // set. The last parameter is the log's address, given to SetWindowSubclass, so the log
        // must live until the subclass is removed.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (message == WM_TIMER) {
            BYTE alpha = 0;
            DWORD flags = 0;
            auto* log = reinterpret_cast<CAlphaLog*>(self);
            // A tick that changes nothing is not logged, except at 255, where each tick adds an
            // entry. A timer still running after the fade-in would therefore show as a second 255.
            // A window without an alpha value logs nothing.
            if (GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) &&
                (log->steps.empty() || log->steps.back() != alpha || alpha == 255))
                log->steps.push_back(alpha);
        }
        return result;
    }
};

// Both ends are included and the sign of step gives the direction. Steps(0, 250, 5) has 51 values,
// 0 to 250, and Steps(255, 5, -5) also has 51, 255 down to 5. The step must not be zero, or the
// loop would not advance.
std::vector<int> Steps(int from, int to, int step) {
    std::vector<int> steps;
    for (int a = from; step > 0 ? a <= to : a >= to; a += step) steps.push_back(a);
    return steps;
}

TEST_F(WindowTest, StartsWithTheHomePageClippedToItsClientAreaAndFadesInIn52Steps) {
    HWND window = m_dialog->m_hWnd;
    CAlphaLog log;
    // Put on before the test pumps anything, so the log has the fade from its first tick.
    SetWindowSubclass(window, CAlphaLog::Spy, 7, reinterpret_cast<DWORD_PTR>(&log));
    ASSERT_NE(m_dialog->Page(PAGE_HOME), nullptr);
    EXPECT_TRUE(IsWindowVisible(m_dialog->Page(PAGE_HOME)->m_hWnd));
    // Only the home page exists at the start; the others have no dialog until something calls for
    // them.
    for (int i = 1; i < PAGE_COUNT; ++i) EXPECT_EQ(m_dialog->Page(i), nullptr) << i;
    EXPECT_EQ(WindowText(window).ToUtf8(), MakeTitleTexts(false, CString(), 0, CString()).caption.ToUtf8());
    EXPECT_EQ(m_dialog->GetCurSel(), 0);

    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    // The frame's size at the dpi, grown only where the pages need it.
    const int dpi = DpiOf(window);
    EXPECT_GE(outer.right - outer.left, ScaleToDpi(kMainWindowWidth, dpi) + 1);
    EXPECT_GE(outer.bottom - outer.top, ScaleToDpi(kMainWindowHeight, dpi));
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // SIMPLEREGION means the result is a single rectangle, so its box describes it fully.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(window, region), SIMPLEREGION);
    RECT box{};
    GetRgnBox(region, &box);
    DeleteObject(region);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // A window's region is measured from the window's own top-left corner, not from the screen's,
    // so the client origin is taken relative to outer.
    EXPECT_EQ(box.left, origin.x - outer.left);
    EXPECT_EQ(box.top, origin.y - outer.top);
    EXPECT_EQ(box.right - box.left, client.right);
    EXPECT_EQ(box.bottom - box.top, client.bottom);
    // The two buttons at the top-right corner of the client area.
    for (const FrameButton& frame : {kCloseButton, kMinimizeButton}) {
        HWND button = GetDlgItem(window, frame.command);
        ASSERT_NE(button, nullptr);
        RECT r{};
        GetWindowRect(button, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        // The frame's numbers are for 96 dots per inch and are scaled one by one; the button's
        // left edge is counted back from the client area's right edge.
        EXPECT_EQ(r.left, client.right - ScaleToDpi(frame.fromRight, dpi));
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right - r.left, ScaleToDpi(frame.width, dpi));
        EXPECT_EQ(r.bottom - r.top, ScaleToDpi(frame.height, dpi));
    }

    const DWORD start = GetTickCount();
    FinishFadeIn();
    const DWORD took = GetTickCount() - start;
    // 51 values from 0 to 250, then 255, make the 52 steps. The time taken is only printed, since
    // it depends on the machine.
    std::vector<int> wanted = Steps(0, 250, 5);
    wanted.push_back(255);
    EXPECT_EQ(log.steps, wanted);
    std::printf("fade-in: %zu steps in %lu ms, the last %d\n", log.steps.size(), static_cast<unsigned long>(took),
                log.steps.empty() ? -1 : log.steps.back());
    RemoveWindowSubclass(window, CAlphaLog::Spy, 7);
}

// Ways to ask the window to close, each ending in the fade-out.
struct CloseRequest {
    const char* name;
    void (*send)(CZelvicDlg& dialog);
};

// Declared ahead because the table below calls it; the definition is with the key tests.
void PressAccelerator(CZelvicDlg& dialog, HWND focus, WORD key, bool control, bool alt);

const CloseRequest kCloseRequests[] = {
    {"WM_CLOSE", [](CZelvicDlg& d) { SendMessageW(d.m_hWnd, WM_CLOSE, 0, 0); }},
    {"close button", [](CZelvicDlg& d) { SendMessageW(GetDlgItem(d.m_hWnd, ID_APP_EXIT), BM_CLICK, 0, 0); }},
    {"system menu Close", [](CZelvicDlg& d) { SendMessageW(d.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"Ctrl+Alt+E", [](CZelvicDlg& d) { PressAccelerator(d, d.Tab(), 'E', true, true); }},
    {"Ctrl+Alt+E in a page",
     [](CZelvicDlg& d) { PressAccelerator(d, d.Page(PAGE_HOME)->GetDlgItem(IDC_HOME_PATH), 'E', true, true); }},
};

class CloseProtocol : public WindowTest, public ::testing::WithParamInterface<CloseRequest> {};

// Sends the same request three times: during the fade-in, where it must change nothing, after it,
// where it must close the file and start the fade-out, and during the fade-out, where it must not
// start another.
TEST_P(CloseProtocol, IgnoredWhileFadingInThenFadesOutOnceAndEnds) {
    HWND window = m_dialog->m_hWnd;
    // Without zlib the test still runs, with no file open; the later check compares IsOpen with
    // Exists and so holds either way.
    if (Exists(kZlib64)) m_dialog->OpenPath(WinePath(kZlib64));
    std::array<int32_t, PAGE_COUNT> stale{};
    for (int i = 0; i < PAGE_COUNT; ++i) stale[static_cast<size_t>(i)] = m_dialog->Document().Slot(i).stale;

    // From 20 on, the fade is certainly under way and, in steps of 5, still far from 255, so the
    // request lands in the middle of it.
    ASSERT_TRUE(PumpUntil(*m_dialog, [this] { return m_dialog->Alpha() >= 20; }));
    GetParam().send(*m_dialog);
    Pump(*m_dialog, 60);
    // Ignored: still fading in, the file open, the stale flags as they were.
    EXPECT_FALSE(m_dialog->Ended());
    EXPECT_EQ(m_dialog->Document().IsOpen(), Exists(kZlib64));
    for (int i = 0; i < PAGE_COUNT; ++i) EXPECT_EQ(m_dialog->Document().Slot(i).stale, stale[static_cast<size_t>(i)]);
    FinishFadeIn();

    CAlphaLog log;
    SetWindowSubclass(window, CAlphaLog::Spy, 7, reinterpret_cast<DWORD_PTR>(&log));
    GetParam().send(*m_dialog);
    // Checked before any pumping: the file is closed by the request itself, not at the end of the
    // fade-out.
    EXPECT_FALSE(m_dialog->Document().IsOpen());
    Pump(*m_dialog, 100);
    GetParam().send(*m_dialog);  // a second request starts nothing new
    ASSERT_TRUE(PumpUntil(*m_dialog, [this] { return m_dialog->Ended(); }));
    // Each value once, from 255 down to 5. A fade started again by the second request would put
    // 255 in the log a second time.
    EXPECT_EQ(log.steps, Steps(255, 5, -5));
    EXPECT_FALSE(IsWindowVisible(window));
    RemoveWindowSubclass(window, CAlphaLog::Spy, 7);
}

// Test names may hold only letters, digits and underscores, so all but letters and digits are
// dropped: "Ctrl+Alt+E in a page" becomes "CtrlAltEinapage". Names in the table must stay
// different after this.
INSTANTIATE_TEST_SUITE_P(Requests, CloseProtocol, ::testing::ValuesIn(kCloseRequests),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// --- Keys ---------------------------------------------------------------------

// A key press as the loop would see it with the modifiers held: the
// thread's key state says they are down while the loop's steps run.
void PressAccelerator(CZelvicDlg& dialog, HWND focus, WORD key, bool control, bool alt) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(held));
    // The high bit, 0x80, marks a key as down. The generic key and its left-hand twin are set
    // together so that the state is consistent whichever is asked for.
    held[VK_CONTROL] = held[VK_LCONTROL] = control ? 0x80 : 0;
    held[VK_MENU] = held[VK_LMENU] = alt ? 0x80 : 0;
    SetKeyboardState(held);
    SetFocus(focus);
    MSG message{};
    // Addressed to the window that really has the focus after SetFocus, or to the wanted one if
    // this thread has none.
    message.hwnd = GetFocus() ? GetFocus() : focus;
    message.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    message.wParam = key;
    // The low word is a repeat count of 1; bit 29 says that Alt is held. With Alt the value is
    // 0x20000001.
    message.lParam = 1 | (alt ? (1 << 29) : 0);
    // The order of a message loop: the dialog may take the key first, and only a key it leaves is
    // translated and dispatched. All of it runs before this function returns, including any modal
    // box the key opens.
    if (!dialog.PreTranslateMessage(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Restored so that the modifiers do not seem held for later messages.
    SetKeyboardState(keys);
}

// Closes the first window with this caption when a timer finds it; counts
// how many it closed.
struct CBoxCloser {
    const wchar_t* caption;
    int closed = 0;
    // A timer callback has no parameter for an object, so the current closer is found here. Only
    // one may exist at a time, since a second would take the first one's place.
    static inline CBoxCloser* s_current = nullptr;
    // Called when the thread dispatches its timer messages, which the loops of modal boxes and
    // menus do as well. That is how a box gets closed while the test is still waiting inside the
    // call that opened it.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!s_current) return;
        if (HWND box = FindWindowW(nullptr, s_current->caption); box && IsWindowVisible(box)) {
            ++s_current->closed;
            // Posted rather than sent, so the box handles the cancel in its own loop after this
            // callback has returned.
            PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        }
        // A popup menu, the system's "#32768" window, is ended as well.
        if (HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
            ++s_current->closed;
            EndMenu();
        }
    }
    explicit CBoxCloser(const wchar_t* c) : caption(c) {
        s_current = this;
        // With no window, the system picks the timer's id, which must be kept for KillTimer.
        m_timer = SetTimer(nullptr, 0, 50, Tick);
    }
    ~CBoxCloser() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    UINT_PTR m_timer = 0;
};

struct KeyCase {
    const char* name;
    WORD key;
    bool control, alt;
    bool inPage;
    bool fileOpen;
    const char* result;  // "open", "close", "about", "nothing"
};

// The same key can end differently by focus and state. Ctrl+Alt+C on the tabs does nothing without
// a file, but in a page it clears the path field even then; Ctrl+Alt+A opens the About box from
// the tabs and does nothing in a page.
const KeyCase kKeyCases[] = {
    {"CtrlO_tabs", 'O', true, false, false, false, "open"},
    {"CtrlO_page", 'O', true, false, true, false, "open"},
    {"CtrlAltC_tabs_nofile", 'C', true, true, false, false, "nothing"},
    {"CtrlAltC_tabs_file", 'C', true, true, false, true, "close"},
    {"CtrlAltC_page_nofile", 'C', true, true, true, false, "close"},
    {"CtrlAltA_tabs", 'A', true, true, false, false, "about"},
    {"CtrlAltA_page", 'A', true, true, true, false, "nothing"},
    {"Enter_page", VK_RETURN, false, false, true, true, "nothing"},
    {"Escape_tabs", VK_ESCAPE, false, false, false, true, "nothing"},
    {"Escape_page", VK_ESCAPE, false, false, true, true, "nothing"},
};

class KeyRouting : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Finds out which command ran from its traces: a call of the chooser, a closed About box, or an
// emptied path field. None of these means that nothing happened.
TEST_P(KeyRouting, ReachesTheCommandThePageOrTheDialogTakes) {
    const KeyCase& c = GetParam();
    if (c.fileOpen && !Exists(kZlib64)) GTEST_SKIP() << kZlib64 << " is not installed";
    FinishFadeIn();
    int chooserCalls = 0;
    // Counts the request and declines it, so Ctrl+O never shows a file dialog and opens nothing.
    m_dialog->m_chooser = [&chooserCalls](CString&) {
        ++chooserCalls;
        return false;
    };
    if (c.fileOpen) m_dialog->OpenPath(WinePath(kZlib64));
    CDlgTable* home = m_dialog->Page(PAGE_HOME);
    HWND path = home->GetDlgItem(IDC_HOME_PATH);
    // What a close empties: the home page's path field.
    SetWindowTextW(path, L"marker");
    CBoxCloser closer(WideText(FindTemplate(IDD_ABOUTBOX)->caption));

    PressAccelerator(*m_dialog, c.inPage ? path : m_dialog->Tab(), c.key, c.control, c.alt);
    Pump(*m_dialog, 200);

    // The first trace found decides, with the chooser before the About box and that before the
    // emptied field.
    const std::string result = chooserCalls ? "open"
                               : closer.closed ? "about"
                               : WindowText(path).IsEmpty() ? "close"
                                                            : "nothing";
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(m_dialog->Ended());
    EXPECT_TRUE(IsWindowVisible(m_dialog->m_hWnd));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRouting, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Mouse: the band, the popup system menu, the buttons -----------------------

void MouseTo(HWND window, int x, int y) {
    // Takes client coordinates of the window, while SetCursorPos wants screen ones.
    POINT p{x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
}

void Mouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// The mouse moved to a point of the screen (absolute, so no pointer
// acceleration scales it).
void MouseAt(POINT p) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute input runs over 65536 units per screen side, and the system's division back drops
    // the remainder, so this one rounds up. On a screen 1000 wide, x = 1 gives 66, which comes
    // back as 1; rounded down to 65 it would come back as 0.
    input.mi.dx = static_cast<LONG>((p.x * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((p.y * 65536 + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void MouseMoveBy(int dx, int dy) {
    // Goes from where the pointer is now, as real input, so the window under it gets mouse
    // messages; the button test uses it for this after placing the pointer.
    POINT p{};
    GetCursorPos(&p);
    MouseAt({p.x + dx, p.y + dy});
}

struct DragCase {
    int x, y;
    bool moves;
};

class DragBand : public WindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragBand, MovesTheWindowOnlyRightOfTheLogoInTheTopBand) {
    FinishFadeIn();
    HWND window = m_dialog->m_hWnd;
    SetForegroundWindow(window);
    Pump(*m_dialog, 100);
    RECT before{};
    GetWindowRect(window, &before);
    // The points are at 96 dots per inch, the frame's own numbers.
    const int dpi = DpiOf(window);
    MouseTo(window, ScaleToDpi(GetParam().x, dpi), ScaleToDpi(GetParam().y, dpi));
    Pump(*m_dialog, 50);
    // The hand on the mouse: the system's move loop runs on this thread
    // while another presses, moves and releases.
    std::atomic<bool> done{false};
    POINT start{};
    GetCursorPos(&start);
    // A separate thread is needed because the system's move loop holds this one until the button
    // is released. The flag is set 100 ms after the release, which gives this thread time to
    // handle it.
    std::thread hand([&done, start] {
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Sleep(150);
        for (int i = 1; i <= 5; ++i) {
            // Each position is counted from the start, not from the last one, so errors cannot add
            // up. Five steps of 10 and 6 end at 50 and 30.
            MouseAt({start.x + 10 * i, start.y + 6 * i});
            Sleep(40);
        }
        Mouse(MOUSEEVENTF_LEFTUP);
        Sleep(100);
        done = true;
    });
    PumpUntil(*m_dialog, [&done] { return done.load(); }, 5000);
    // Joined in every case, even after a timeout: the thread uses done by reference, and
    // destroying a thread that is still joinable ends the program.
    hand.join();
    Pump(*m_dialog, 100);
    RECT after{};
    GetWindowRect(window, &after);
    if (GetParam().moves) {
        // Not scaled to the dpi, because the mouse itself was moved by 50 and 30 screen pixels.
        EXPECT_EQ(after.left - before.left, 50);
        EXPECT_EQ(after.top - before.top, 30);
    } else {
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
    }
}

// One point in the band, one at the same x but below it, and one at the same height but on the
// logo.
INSTANTIATE_TEST_SUITE_P(Points, DragBand,
                         ::testing::Values(DragCase{60, 20, true}, DragCase{60, 45, false}, DragCase{40, 20, false}));

struct MenuCase {
    const char* name;
    UINT message;
    int x, y;
    bool opens;
};

const MenuCase kMenuCases[] = {
    {"RightClickInBand", WM_RBUTTONUP, 300, 20, true},
    {"RightClickBelowBand", WM_RBUTTONUP, 300, 40, false},
    {"LeftClickOnLogo", WM_LBUTTONDOWN, 20, 20, true},
};

class PopupMenu : public WindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(PopupMenu, OpensTheSystemMenuAtTheMouse) {
    FinishFadeIn();
    // The caption is meant to match no window, so what this closer counts is popup menus.
    CBoxCloser closer(L"no such window");
    const MenuCase& c = GetParam();
    const int dpi = DpiOf(m_dialog->m_hWnd);
    const LPARAM at = MAKELPARAM(ScaleToDpi(c.x, dpi), ScaleToDpi(c.y, dpi));
    PostMessageW(m_dialog->m_hWnd, c.message, 0, at);
    // The release that follows a real press; the right-click cases need none, as their message is
    // itself a release.
    if (c.message == WM_LBUTTONDOWN) PostMessageW(m_dialog->m_hWnd, WM_LBUTTONUP, 0, at);
    Pump(*m_dialog, 300);
    EXPECT_EQ(closer.closed > 0, c.opens);
}

INSTANTIATE_TEST_SUITE_P(Clicks, PopupMenu, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, PopupItemsAboutAndMinimiseActMoveAndMaximiseDoNothing) {
    FinishFadeIn();
    HWND window = m_dialog->m_hWnd;
    RECT before{};
    GetWindowRect(window, &before);
    // Sent as WM_COMMAND, not WM_SYSCOMMAND, so they reach the dialog as menu commands. The window
    // must keep both its place and its size.
    for (int id : {SC_MOVE, SC_MAXIMIZE, SC_SIZE, SC_RESTORE}) {
        SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
        Pump(*m_dialog, 50);
        RECT now{};
        GetWindowRect(window, &now);
        EXPECT_TRUE(EqualRect(&before, &now)) << std::hex << id;
        EXPECT_FALSE(IsZoomed(window));
    }
    {
        CBoxCloser closer(WideText(FindTemplate(IDD_ABOUTBOX)->caption));
        // Does not return until the About box is gone; the closer's timer, running in the box's
        // own loop, ends it. The block around it stops that timer before the menu checks.
        SendMessageW(window, WM_COMMAND, IDM_SYSMENU_ABOUT, 0);
        EXPECT_EQ(closer.closed, 1);
    }
    // The About item is in the window's own system menu, after a separator.
    HMENU system = GetSystemMenu(window, FALSE);
    const int count = GetMenuItemCount(system);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(system, count - 1), static_cast<UINT>(IDM_SYSMENU_ABOUT));
    wchar_t text[64] = {};
    GetMenuStringW(system, count - 1, text, 64, MF_BYPOSITION);
    EXPECT_EQ(FromWide(text, wcslen(text)).ToUtf8(), LoadString(IDS_ABOUTBOX).ToUtf8());

    SendMessageW(window, WM_COMMAND, SC_MINIMIZE, 0);
    Pump(*m_dialog, 100);
    EXPECT_TRUE(IsIconic(window));
    // Restored first, so that the second check shows the button's own effect and not what the
    // command before it left.
    ShowWindow(window, SW_RESTORE);
    SendMessageW(GetDlgItem(window, ID_MINIMIZE_BUTTON), BM_CLICK, 0, 0);
    Pump(*m_dialog, 100);
    EXPECT_TRUE(IsIconic(window));
}

TEST_F(WindowTest, ButtonsShowHoverThenPressedThenNormal) {
    FinishFadeIn();
    HWND window = m_dialog->m_hWnd;
    SetForegroundWindow(window);
    CMyButton& close = *m_dialog->m_pCloseButton;
    // UpdateWindow runs a waiting paint at once, so m_pCurrent is read after the button has drawn
    // its latest state.
    const auto shown = [&] {
        UpdateWindow(close.m_hWnd);
        return close.m_pCurrent;
    };
    RECT r{};
    GetWindowRect(close.m_hWnd, &r);
    // Starts with the pointer away from the button, whatever place an earlier test left it in.
    MouseTo(window, 200, 200);
    Pump(*m_dialog, 50);
    EXPECT_EQ(shown(), close.m_pNormal);
    // Onto the button and resting there: the hover bitmap.
    SetCursorPos(r.left + 10, r.top + 8);
    // A one-pixel move as real input follows the placing, so that the button sees the mouse move
    // over it.
    MouseMoveBy(1, 0);
    EXPECT_TRUE(PumpUntil(*m_dialog, [&] { return close.m_bHover && shown() == close.m_pHover; }, 2000));
    // The left button held while resting: the pressed bitmap.
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MouseMoveBy(1, 0);
    EXPECT_TRUE(PumpUntil(*m_dialog, [&] { return shown() == close.m_pPressed; }, 2000));
    // Off the button, released outside: the normal bitmap, and no click.
    MouseTo(window, 200, 200);
    MouseMoveBy(1, 0);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil(*m_dialog, [&] { return !close.m_bHover && shown() == close.m_pNormal; }, 2000));
    Pump(*m_dialog, 100);
    // A close would have started the fade-out, and 100 ms of pumping would have brought the
    // opacity below 255.
    EXPECT_EQ(m_dialog->Alpha(), 255u);  // no close was sent
}

TEST_F(WindowTest, AFileDroppedOnTheWindowOpensOnceTheDropIsOver) {
    if (!Exists(kZlib64)) GTEST_SKIP() << kZlib64 << " is not installed";
    FinishFadeIn();
    const CString path = WinePath(kZlib64);
    const size_t units = static_cast<size_t>(path.GetLength());
    // The block is a DROPFILES header, the path, and two terminators: one ends the path and one
    // the list of files. GHND fills it with zeros, so the terminators are there without being
    // written.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + (units + 2) * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // The offset of the names from the start of the block; they begin right after the header.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy_n(WideText(path), units, reinterpret_cast<wchar_t*>(drop + 1));
    GlobalUnlock(memory);
    // The window frees the drop's memory.
    SendMessageW(m_dialog->m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    // Still closed when the message returns: the file is opened later, from the message loop, so
    // the sender of the drop is not kept waiting.
    EXPECT_FALSE(m_dialog->Document().IsOpen());
    ASSERT_TRUE(PumpUntil(*m_dialog, [this] { return m_dialog->Document().IsOpen(); }));
    EXPECT_EQ(WindowText(m_dialog->Page(PAGE_HOME)->GetDlgItem(IDC_HOME_PATH)).ToUtf8(), path.ToUtf8());
    EXPECT_TRUE(m_messages.empty());
}

// A long list has its whole length at once; End reaches its last row,
// and the index column holds the last row's number.
TEST_F(WindowTest, AListOfTensOfThousandsOfRowsHasItsWholeLengthAtOnce) {
    ExportSpec plan;
    for (int i = 0; i < 25000; ++i) plan.names.push_back("fn_" + std::to_string(i));
    const Bytes bytes = ExportDll(plan);
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"zelvic-window-exports.dll";
    // CREATE_ALWAYS replaces a file left by an earlier run that did not reach its end.
    HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(out);

    FinishFadeIn();
    m_dialog->OpenPath(FromWide(file.c_str(), file.size()));
    m_dialog->SelectTab(PAGE_EXPORTS);
    HWND list = m_dialog->Page(PAGE_EXPORTS)->GetDlgItem(IDC_EXPORT_LIST);
    // Asked right after the tab is selected, with no pumping in between, so the full count must be
    // there already.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 25000);
    PressAccelerator(*m_dialog, list, VK_END, false, false);
    Pump(*m_dialog, 50);
    // Rows count from 0 and the index column from 1, so the last of 25000 is item 24999, shown as
    // "No:25000" with the name "fn_24999".
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)), 24999);
    const CRows shown = ReadList(list);
    ASSERT_EQ(shown.size(), 25000u);
    EXPECT_EQ(shown.back()[0].ToUtf8(), "No:25000");
    EXPECT_EQ(shown.back()[2].ToUtf8(), "fn_24999");
    const CString widest = u"No:25000";
    EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0),
              SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(WideText(widest))));
    // Ctrl+C: the selected row, as shown, on the clipboard.
    PressAccelerator(*m_dialog, list, 'C', true, false);
    std::wstring copied;
    if (OpenClipboard(m_dialog->m_hWnd)) {
        // The handle stays the clipboard's property: it is locked, copied from and unlocked, but
        // never freed. If the clipboard cannot be opened, copied stays empty and the comparison
        // below fails.
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
            if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                copied = text;
                GlobalUnlock(data);
            }
        CloseClipboard();
    }
    const CRow& last = shown.back();
    EXPECT_EQ(FromWide(copied.c_str(), copied.size()).ToUtf8(),
              last[0].ToUtf8() + "\t" + last[1].ToUtf8() + "\t" + last[2].ToUtf8() + "\r\n");
    EXPECT_TRUE(m_messages.empty());
    // Closed before the file is deleted, so the document no longer has it in use.
    m_dialog->CloseDocument();
    DeleteFileW(file.c_str());
}

// --- Resources ------------------------------------------------------------------

TEST(Resources, EveryImageAndTheMenuLoadByTheirIds) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    for (unsigned id : {IDB_BACKGROUND, IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED, IDB_MINIMIZE_PRESSED,
                        IDB_MINIMIZE_NORMAL, IDB_MINIMIZE_HOVER}) {
        HBITMAP bitmap = LoadBitmapW(self, MAKEINTRESOURCEW(id));
        EXPECT_NE(bitmap, nullptr) << id;
        if (bitmap) DeleteObject(bitmap);
    }
    BITMAP size{};
    HBITMAP background = LoadBitmapW(self, MAKEINTRESOURCEW(IDB_BACKGROUND));
    GetObjectW(background, sizeof size, &size);
    // The size in pixels the single-size background must have; the loop below checks the larger
    // one against it.
    EXPECT_EQ(size.bmWidth, 757);
    EXPECT_EQ(size.bmHeight, 467);
    DeleteObject(background);
    // Each bitmap drawn at twice the size too.
    for (unsigned id : {IDB_BACKGROUND, IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED, IDB_MINIMIZE_PRESSED,
                        IDB_MINIMIZE_NORMAL, IDB_MINIMIZE_HOVER}) {
        BITMAP once{}, twice{};
        HBITMAP small = LoadBitmapW(self, MAKEINTRESOURCEW(id));
        // The double-size version of a bitmap has the same id plus a fixed offset, so a new bitmap
        // needs both, with exactly twice the width and height.
        HBITMAP large = LoadBitmapW(self, MAKEINTRESOURCEW(id + kDoubleSizeBitmaps));
        ASSERT_NE(large, nullptr) << id;
        GetObjectW(small, sizeof once, &once);
        GetObjectW(large, sizeof twice, &twice);
        EXPECT_EQ(twice.bmWidth, 2 * once.bmWidth) << id;
        EXPECT_EQ(twice.bmHeight, 2 * once.bmHeight) << id;
        DeleteObject(small);
        DeleteObject(large);
    }
    for (int side : {16, 32, 48, 64, 128}) {
        HICON icon = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(IDI_MAINFRAME), IMAGE_ICON, side, side, 0));
        EXPECT_NE(icon, nullptr) << side;
        // Loaded without the shared flag, so each icon is this test's to destroy.
        if (icon) DestroyIcon(icon);
    }
    HMENU menu = LoadMenuW(self, MAKEINTRESOURCEW(IDR_MENU));
    ASSERT_NE(menu, nullptr);
    // Menus and items are found by position, from 0, so this checks the first entry of the first
    // two menus; reordering them in the resource breaks it.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), static_cast<UINT>(ID_FILE_OPEN_PE));
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 1), 0), static_cast<UINT>(ID_HELP_ABOUT));
    // The menu belongs to no window and so must be destroyed here; its submenus go with it.
    DestroyMenu(menu);
}

}  // namespace
