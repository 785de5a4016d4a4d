/*
 * Makes the main dialog and moves messages between Windows and the controller. The message loops
 * offer each message to PreTranslateMessage before dispatching it; DialogProc finds the object
 * behind the window and OnMessage hands the user's actions to the controller, which answers
 * through the view methods further down. Pages are children of the tab control, made on demand and
 * placed in m_pageRect, which LayOut computes. The first page made also has the pages measured and
 * the window grown to fit them, and a change of dpi repeats both. Work that must wait its turn
 * goes through m_posted.
 */
#include "app-win32/zelvic_dlg.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app-win32/about_dlg.h"
#include "app-win32/accelerator_table.h"
#include "app-win32/dialog_builder.h"
#include "app-win32/dpi.h"
#include "app-win32/page_fit.h"
#include "app-win32/win32_text.h"
#include "pages/page_catalog.h"
#include "res/frame.h"
#include "res/strings.h"
#include "res/templates.h"

namespace {

// Carries no data of its own: the work it stands for waits in m_posted.
constexpr UINT kRunPosted = WM_APP + 2;

void MoveTo(HWND window, LayoutRect r, bool repaint = true) {
    if (window) MoveWindow(window, r.x, r.y, r.width, r.height, repaint ? TRUE : FALSE);
}

// String 102's "description|patterns|...||" as the Open dialog's list of
// zero-ended pairs.
std::wstring OpenFilter(const CString& filter) {
    // "Text|*.txt||" becomes Text, zero, *.txt, zero, zero: the bars turn into the separators that
    // the dialog expects.
    std::wstring pairs(WideText(filter));
    for (wchar_t& c : pairs)
        if (c == L'|') c = L'\0';
    // The extra zero and the one that c_str() supplies end the list even when the filter lacks its
    // closing "||".
    return pairs + L'\0';
}

}  // namespace

CZelvicDlg::CZelvicDlg() {
    m_hMainIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAINFRAME));
    m_pCloseButton = std::make_unique<CMyButton>(kCloseButton.normal, kCloseButton.hover, kCloseButton.pressed);
    m_pMinimizeButton =
        std::make_unique<CMyButton>(kMinimizeButton.normal, kMinimizeButton.hover, kMinimizeButton.pressed);
}

// The window goes first, while the controller and the pages still exist: DestroyWindow sends
// messages that DialogProc passes to this object before it returns. The table and the bitmap are
// freed once no window uses them.
CZelvicDlg::~CZelvicDlg() {
    if (m_hWnd) DestroyWindow(m_hWnd);
    if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
    if (m_pBackground) DeleteObject(m_pBackground);
}

bool CZelvicDlg::Create() {
    const DlgTemplate* dialog = FindTemplate(IDD_ZELVIC_DIALOG);
    if (!dialog) return false;
    // The application-window style of the template; shown when the
    // initialisation is over, invisible until the fade-in's first step.
    const std::vector<WORD> words = BuildDialogTemplate(*dialog, WS_VISIBLE, WS_EX_APPWINDOW);
    // The pointer to this object arrives as the lParam of WM_INITDIALOG, so OnInitDialog has
    // already run when the call returns.
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                      nullptr, DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CZelvicDlg::RunModalLoop() {
    MSG message;
    // Ended() is asked before each wait, since GetMessageW blocks until something arrives; End()
    // posts an empty message for that reason. The "> 0" stops the loop on WM_QUIT (0) and on an
    // error (-1).
    while (!Ended() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool CZelvicDlg::RunMessagesUntil(const std::function<bool()>& done, DWORD timeout) {
    const DWORD start = GetTickCount();
    MSG message;
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (PreTranslateMessage(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Asked only when the queue is empty, and at least once even with a timeout of 0.
        if (done()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 milliseconds.
        if (GetTickCount() - start >= timeout) return false;
        // Wakes for a new message or after 5 milliseconds, so that a condition which no message
        // announces is still asked about again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

bool CZelvicDlg::PreTranslateMessage(MSG& message) {
    if (!m_hWnd) return false;
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        // The page that holds the focus tries the table first, as its
        // own target; otherwise the dialog does.
        CDlgTable* holder = nullptr;
        // Climbs from the message's window towards the dialog, because the focus is usually in a
        // control inside the page and not in the page itself.
        for (HWND w = message.hwnd; w && w != m_hWnd; w = GetParent(w))
            for (int i = 0; i < PAGE_COUNT && !holder; ++i)
                if (m_pageObjects[i] && m_pageObjects[i]->m_hWnd == w) holder = m_pageObjects[i].get();
        // With a page as holder the dialog's own table is not tried, even if the page has no table
        // or the key is not in it; the key then goes on to the dialog keys below.
        if (holder) {
            if (holder->m_hAccel && TranslateAcceleratorW(holder->m_hWnd, holder->m_hAccel, &message)) return true;
        } else if (IsChild(m_hWnd, message.hwnd) || message.hwnd == m_hWnd) {
            if (m_hAccel && TranslateAcceleratorW(m_hWnd, m_hAccel, &message)) return true;
        }
    }
    // Every message passes here, not just keys. IsDialogMessageW dispatches what it handles, so
    // after TRUE the caller must not translate or dispatch it again.
    return IsDialogMessageW(m_hWnd, &message) != FALSE;
}

INT_PTR CALLBACK CZelvicDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CZelvicDlg*>(lParam);
        // Stored before OnInitDialog runs, because the calls made there send messages back to this
        // procedure. Messages that come before WM_INITDIALOG find a null pointer and get the
        // default handling.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
        dialog->OnInitDialog();
        return TRUE;
    }
    auto* dialog = reinterpret_cast<CZelvicDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    return dialog ? dialog->OnMessage(message, wParam, lParam) : FALSE;
}

// TRUE means the message was handled and FALSE leaves it to the dialog manager's default. A result
// for the sender goes into DWLP_MSGRESULT, except for a few messages such as WM_QUERYDRAGICON and
// WM_CTLCOLORSTATIC, whose value is returned directly.
INT_PTR CZelvicDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND: return m_controller.OnSysCommand(static_cast<int>(wParam)) ? TRUE : FALSE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND:
        // The background bitmap covers the whole client area.
        if (!m_pBackground || IsIconic(m_hWnd)) return FALSE;
        // The result 1 tells the system that the background needs no erasing, which avoids a flash
        // before OnPaint draws.
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 1);
        return TRUE;
    case WM_QUERYDRAGICON: return reinterpret_cast<INT_PTR>(m_hMainIcon);
    case WM_CLOSE: m_controller.OnClose(); return TRUE;
    case WM_TIMER: m_controller.OnTimer(static_cast<int>(wParam)); return FALSE;
    case WM_LBUTTONDOWN: OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return FALSE;
    case WM_RBUTTONUP: OnRButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return FALSE;
    case WM_CTLCOLORSTATIC: return OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Both buttons send their drawing here; the window handle in the item tells which one is
        // meant.
        for (CMyButton* button : {m_pCloseButton.get(), m_pMinimizeButton.get()})
            if (button && button->m_hWnd == item.hwndItem) button->DrawItem(item);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // A menu item or a button's click has code 0 and an accelerator has 1; other notices, such
        // as an edit's EN_CHANGE (0x0300), do not reach the controller.
        const int code = HIWORD(wParam);
        // Enter and Escape end nothing.
        if (id == IDOK || id == IDCANCEL) return TRUE;
        // A key or a menu item (lParam 0); a control's click otherwise.
        if (code == 0 || code == 1) m_controller.OnCommand(id, lParam == 0);
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom == m_tab && header.code == TCN_SELCHANGE) m_controller.OnSelChangeTab();
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return TRUE;
    // The new dpi is in the high word, and lParam points to the window rectangle the system
    // suggests for it.
    case WM_DPICHANGED: OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return TRUE;
    case kRunPosted: RunPosted(); return TRUE;
    default: return FALSE;
    }
}

// The order matters: m_dpi must be known before the first Px(), m_tab before LayOut, and the
// controller starts last because its tabs and pages need the tab control and m_pageRect.
void CZelvicDlg::OnInitDialog() {
    const CString about = LoadString(IDS_ABOUTBOX);
    // With FALSE, GetSystemMenu gives this window its own copy of the menu, so the added entry
    // appears in no other window.
    if (HMENU system = GetSystemMenu(m_hWnd, FALSE); system && !about.IsEmpty()) {
        AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(system, MF_STRING, IDM_SYSMENU_ABOUT, WideText(about));
    }
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hMainIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hMainIcon));
    m_dpi = DpiOf(m_hWnd);
    MoveWindow(m_hWnd, 0, 0, Px(kMainWindowWidth), Px(kMainWindowHeight), TRUE);
    m_hAccel = LoadProgramAccelerators();
    m_tab = GetDlgItem(m_hWnd, IDC_TAB);
    // The title and the summary show file names: an "&" in one is a
    // character, not a mnemonic.
    for (int id : {IDC_TITLE, IDC_SUMMARY})
        if (HWND label = GetDlgItem(m_hWnd, id))
            SetWindowLongPtrW(label, GWL_STYLE, GetWindowLongPtrW(label, GWL_STYLE) | SS_NOPREFIX);
    SetUpFrame();

    // The places of the controls, then the controller's start-up: tabs,
    // the home page, the fade-in.
    LayOut();
    DragAcceptFiles(m_hWnd, TRUE);
    m_controller.OnInitDialog();
}

void CZelvicDlg::LayOut() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    MoveTo(GetDlgItem(m_hWnd, IDC_TITLE), TitleRect(w, m_dpi));
    MoveTo(m_tab, TabRect(w, h, m_dpi));
    RECT tab{};
    // m_pageRect is in the tab control's client coordinates, since the pages are its children.
    GetClientRect(m_tab, &tab);
    m_pageRect = tab;
    m_pageRect.left += Px(kPageInsetLeft);
    m_pageRect.top += Px(kPageInsetTop);
    m_pageRect.right -= Px(kPageInsetRight);
    m_pageRect.bottom -= Px(kPageInsetBottom);
    // Below the tabs as the font draws them.
    if (SendMessageW(m_tab, TCM_GETITEMCOUNT, 0, 0) > 0) {
        // TCM_ADJUSTRECT with FALSE turns the control's area into the display area below the
        // labels. If that starts at 30 and the inset gave 25, the pages start at 30. Without tabs
        // there is nothing to measure, so the first run in OnInitDialog relies on the inset alone.
        RECT shown = tab;
        SendMessageW(m_tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&shown));
        m_pageRect.top = std::max(m_pageRect.top, shown.top);
    }
    MoveTo(GetDlgItem(m_hWnd, IDC_SUMMARY), SummaryRect(w, h, m_dpi));
    PlaceButtons();
}

// Starts from the template's own controls each time, so measuring again after a change of dpi
// replaces the earlier widths and does not add to them. The page passed in only lends its font and
// dpi.
void CZelvicDlg::MeasurePages(HWND page) {
    for (const PageInfo& info : PageCatalog())
        if (const DlgTemplate* t = FindTemplate(info.templateId))
            m_pageLayouts[info.templateId] = WidenedControls(t->controls, LeastWidths(page, info.templateId));
}

// The pages are templates in dialog units: the rectangle that holds every
// control of every page, as MeasurePages widened them, in the pixels of
// the pages' font, is what the pages' rectangle must hold. Where it is
// larger, the window grows by the difference, each way.
void CZelvicDlg::FitPages(HWND page) {
    // Left and top stay 0, so the controls' offsets from the page's corner count as part of the
    // needed size.
    RECT need{0, 0, 0, 0};
    for (const auto& [id, controls] : m_pageLayouts)
        for (const DlgControl& c : controls) {
            need.right = std::max<LONG>(need.right, c.x + c.cx);
            need.bottom = std::max<LONG>(need.bottom, c.y + c.cy);
        }
    // Up to here the numbers are dialog units; the call turns them into pixels.
    MapDialogRect(page, &need);
    // Brings m_pageRect up to date before the comparison, as the tabs or the dpi may have changed
    // since the last layout.
    LayOut();
    // A need of 700 pixels against a rectangle of 640 makes the window 60 wider; a smaller need
    // gives 0, so the window never shrinks here.
    const int wider = std::max<int>(0, need.right - (m_pageRect.right - m_pageRect.left));
    const int taller = std::max<int>(0, need.bottom - (m_pageRect.bottom - m_pageRect.top));
    if (wider || taller) {
        RECT window{};
        GetWindowRect(m_hWnd, &window);
        SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left + wider, window.bottom - window.top + taller,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The region, the places of the controls and the background all depend on the window's
        // size, so each is renewed after it grows.
        ShowClientOnly();
        LayOut();
        LoadSkin();
    }
    // Set even when nothing had to grow: CreatePage fits the window just once, and later calls
    // come from OnDpiChanged.
    m_pagesFitted = true;
}

void CZelvicDlg::OnDpiChanged(int dpi, const RECT& suggested) {
    // Comes first, because the skin and the layout below scale by it.
    m_dpi = dpi;
    LoadSkin();
    SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowClientOnly();
    // The system has drawn the pages' fonts anew for the new dpi.
    if (CDlgTable* home = Page(PAGE_HOME); home && home->m_hWnd) {
        MeasurePages(home->m_hWnd);
        FitPages(home->m_hWnd);
    } else {
        LayOut();
    }
    // LayOut moves the tab control but not the pages in it, so those already made are put into the
    // new rectangle here.
    for (const auto& page : m_pageObjects)
        if (page && page->m_hWnd)
            SetWindowPos(page->m_hWnd, nullptr, m_pageRect.left, m_pageRect.top, m_pageRect.right - m_pageRect.left,
                         m_pageRect.bottom - m_pageRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Null for an index out of range and also for a page that has not been made yet.
CDlgTable* CZelvicDlg::Page(int index) const {
    if (index < 0 || index >= PAGE_COUNT) return nullptr;
    return m_pageObjects[index].get();
}

// CreatePage stores a page only as its last step, so a page that is still being made has the index
// -1 here.
int CZelvicDlg::IndexOf(const CDlgTable& page) const {
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (m_pageObjects[i].get() == &page) return i;
    return -1;
}

// TCM_SETCURSEL does not send TCN_SELCHANGE, so the controller is told directly.
void CZelvicDlg::SelectTab(int index) {
    if (!m_tab) return;
    SendMessageW(m_tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    m_controller.OnSelChangeTab();
}

void CZelvicDlg::InsertTab(int index, const CString& caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The field is not const because the structure also serves for reading captions; inserting
    // does not write through it.
    item.pszText = const_cast<wchar_t*>(WideText(caption));
    SendMessageW(m_tab, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int CZelvicDlg::GetCurSel() const {
    return m_tab ? static_cast<int>(SendMessageW(m_tab, TCM_GETCURSEL, 0, 0)) : -1;
}

IPageWindow* CZelvicDlg::CreatePage(int index, unsigned templateId) {
    if (m_pageLayouts.empty()) {
        // The first page: the pages' font is measured on a page made for
        // that alone.
        CDlgTable probe(*this);
        // The probe has no measured layout and is destroyed at once. If it cannot be made,
        // m_pageLayouts stays empty and the next call tries again.
        if (probe.Create(templateId, m_tab)) {
            MeasurePages(probe.m_hWnd);
            DestroyWindow(probe.m_hWnd);
        }
    }
    auto page = std::make_unique<CDlgTable>(*this);
    // Without a measured layout the page is given an empty span of controls.
    const auto layout = m_pageLayouts.find(templateId);
    if (!page->Create(templateId, m_tab,
                      layout == m_pageLayouts.end() ? std::span<const DlgControl>{} : std::span(layout->second)))
        return nullptr;
    // While the home page itself is being made it is not stored yet, so it keeps the style it was
    // created with.
    if (CDlgTable* home = Page(PAGE_HOME); home && home->m_hWnd) {
        // Every page is the same plain child as the home page, whatever
        // its template says.
        SetWindowLongPtrW(page->m_hWnd, GWL_STYLE, GetWindowLongPtrW(home->m_hWnd, GWL_STYLE));
    }
    // Must come before the page is placed, since it can change m_pageRect.
    if (!m_pagesFitted) FitPages(page->m_hWnd);
    // SWP_FRAMECHANGED makes Windows apply the style set above, which SetWindowLongPtrW alone does
    // not do for the frame.
    SetWindowPos(page->m_hWnd, nullptr, m_pageRect.left, m_pageRect.top, m_pageRect.right - m_pageRect.left,
                 m_pageRect.bottom - m_pageRect.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOREDRAW);
    m_pageObjects[index] = std::move(page);
    return m_pageObjects[index].get();
}

void CZelvicDlg::ShowPage(int index, bool show) {
    if (CDlgTable* page = Page(index); page && page->m_hWnd) ShowWindow(page->m_hWnd, show ? SW_SHOW : SW_HIDE);
}

void CZelvicDlg::OnListSelection(CDlgTable& page, int listId, int row) {
    m_controller.OnListSelection(IndexOf(page), listId, row);
}

void CZelvicDlg::OnCopyRows(CDlgTable& page, int listId, const std::vector<size_t>& rows) {
    m_controller.OnCopyRows(IndexOf(page), listId, rows, u"\r\n");
}

void CZelvicDlg::ShowAbout() { ShowAboutBox(m_hWnd); }

void CZelvicDlg::Minimize() { ShowWindow(m_hWnd, SW_SHOWMINIMIZED); }

void CZelvicDlg::CopyText(const CString& text) {
    // If another window holds the clipboard open, nothing is copied and its contents stay as they
    // were.
    if (!OpenClipboard(m_hWnd)) return;
    EmptyClipboard();
    // The ending zero belongs to CF_UNICODETEXT: "abc" takes (3 + 1) * 2 = 8 bytes.
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* p = GlobalLock(memory)) {
            std::memcpy(p, WideText(text), bytes);
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the system owns the memory, so it is freed here only
            // on failure.
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void CZelvicDlg::Post(std::function<void()> work) {
    // Queued before the message is posted, so that the message finds its work waiting.
    m_posted.push_back(std::move(work));
    if (m_hWnd) PostMessageW(m_hWnd, kRunPosted, 0, 0);
}

// One posted message per piece of work: each runs in its turn, after what
// was waiting when it was posted.
void CZelvicDlg::RunPosted() {
    if (m_posted.empty()) return;
    // Taken off the queue before it runs: the work may post more, or open a message box whose own
    // loop delivers the next kRunPosted, and must not be run twice.
    std::function<void()> work = std::move(m_posted.front());
    m_posted.pop_front();
    work();
}

// Ticks come back as WM_TIMER with this id. Setting an id that is already running replaces its
// interval.
void CZelvicDlg::SetTimer(int id, int interval) {
    ::SetTimer(m_hWnd, static_cast<UINT_PTR>(id), static_cast<UINT>(interval), nullptr);
}

void CZelvicDlg::KillTimer(int id) { ::KillTimer(m_hWnd, static_cast<UINT_PTR>(id)); }

void CZelvicDlg::End() {
    // The modal dialog ends: hidden, and its loop returns.
    ShowWindow(m_hWnd, SW_HIDE);
    // Does nothing itself; it wakes GetMessageW so that RunModalLoop asks Ended() again.
    PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

void CZelvicDlg::OnDropFiles(HDROP drop) {
    // Index 0 takes the first file alone when several are dropped. The length excludes the ending
    // zero, hence the "+ 1" for the buffer.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, 0, path.data(), length + 1);
    // The path has been copied by now, so the drop's memory can be released on every way out.
    DragFinish(drop);
    if (length == 0) return;
    // Opened once the drop is over, so that the source is not kept
    // waiting behind a message box.
    OpenPathLater(FromWide(path.c_str(), length));
}

bool CZelvicDlg::ChooseFile(const CString& filter, CString& path) {
    if (m_chooser) return m_chooser(path);
    const std::wstring filters = OpenFilter(filter);
    // Room for the longest path Windows allows, 32767 characters and a zero. The zeros it starts
    // with also mean that no file name is proposed.
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = m_hWnd;
    open.lpstrFilter = filters.c_str();
    open.nFilterIndex = 1;
    open.lpstrFile = buffer.data();
    open.nMaxFile = static_cast<DWORD>(buffer.size());
    open.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
    // False covers a cancelled dialog as well as a failed one; path is left untouched.
    if (!GetOpenFileNameW(&open)) return false;
    // The buffer keeps its full size, so the name's length is counted up to the first zero.
    path = FromWide(buffer.c_str(), wcslen(buffer.c_str()));
    return true;
}

void CZelvicDlg::ShowMessage(const CString& text) {
    if (m_messageBox) {
        m_messageBox(text);
        return;
    }
    MessageBoxW(m_hWnd, WideText(text), WideText(LoadString(IDS_APP_TITLE)), MB_OK | MB_ICONWARNING);
}

// The caption is set twice: as the window's text, which the taskbar shows, and in the title label
// inside the client area.
void CZelvicDlg::SetTitleTexts(const TitleTexts& texts) {
    if (!m_hWnd) return;
    SetWindowTextW(m_hWnd, WideText(texts.caption));
    SetDlgItemTextW(m_hWnd, IDC_TITLE, WideText(texts.caption));
    SetDlgItemTextW(m_hWnd, IDC_SUMMARY, WideText(texts.summary));
}
