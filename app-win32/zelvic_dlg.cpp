#include "app-win32/zelvic_dlg.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app-win32/about_dlg.h"
#include "app-win32/accelerator_table.h"
#include "app-win32/dialog_builder.h"
#include "app-win32/win32_text.h"
#include "document/failure_text.h"
#include "pages/page_catalog.h"
#include "res/frame.h"
#include "res/strings.h"

namespace {

constexpr UINT kShowRowFailure = WM_APP + 2;
constexpr UINT kOpenDropped = WM_APP + 3;

void MoveTo(HWND window, LayoutRect r, bool repaint = true) {
    if (window) MoveWindow(window, r.x, r.y, r.width, r.height, repaint ? TRUE : FALSE);
}

// String 102's "description|patterns|...||" as the Open dialog's list of
// zero-ended pairs.
std::wstring OpenFilter(const CString& filter) {
    std::wstring pairs(WideText(filter));
    for (wchar_t& c : pairs)
        if (c == L'|') c = L'\0';
    return pairs + L'\0';
}

}  // namespace

CZelvicDlg::CZelvicDlg() : m_document(*this, PageCatalog()) {
    m_hMainIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAINFRAME));
    m_pCloseButton = std::make_unique<CMyButton>(kCloseButton.normal, kCloseButton.hover, kCloseButton.pressed);
    m_pMinimizeButton =
        std::make_unique<CMyButton>(kMinimizeButton.normal, kMinimizeButton.hover, kMinimizeButton.pressed);
}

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
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                      nullptr, DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CZelvicDlg::RunModalLoop() {
    MSG message;
    while (!m_ended && GetMessageW(&message, nullptr, 0, 0) > 0) {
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
        if (done()) return true;
        if (GetTickCount() - start >= timeout) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

bool CZelvicDlg::PreTranslateMessage(MSG& message) {
    if (!m_hWnd) return false;
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        // The page that holds the focus tries the table first, as its
        // own target; otherwise the dialog does.
        CDlgTable* holder = nullptr;
        for (HWND w = message.hwnd; w && w != m_hWnd; w = GetParent(w))
            for (int i = 0; i < PAGE_COUNT && !holder; ++i)
                if (m_pageObjects[i] && m_pageObjects[i]->m_hWnd == w) holder = m_pageObjects[i].get();
        if (holder) {
            if (holder->m_hAccel && TranslateAcceleratorW(holder->m_hWnd, holder->m_hAccel, &message)) return true;
        } else if (IsChild(m_hWnd, message.hwnd) || message.hwnd == m_hWnd) {
            if (m_hAccel && TranslateAcceleratorW(m_hWnd, m_hAccel, &message)) return true;
        }
    }
    return IsDialogMessageW(m_hWnd, &message) != FALSE;
}

INT_PTR CALLBACK CZelvicDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CZelvicDlg*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
        dialog->OnInitDialog();
        return TRUE;
    }
    auto* dialog = reinterpret_cast<CZelvicDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    return dialog ? dialog->OnMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CZelvicDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND: return OnSysCommand(static_cast<UINT>(wParam)) ? TRUE : FALSE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND:
        // The background bitmap covers the whole client area.
        if (!m_pBackground || IsIconic(m_hWnd)) return FALSE;
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 1);
        return TRUE;
    case WM_QUERYDRAGICON: return reinterpret_cast<INT_PTR>(m_hMainIcon);
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_TIMER: OnTimer(wParam); return FALSE;
    case WM_LBUTTONDOWN: OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return FALSE;
    case WM_RBUTTONUP: OnRButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return FALSE;
    case WM_CTLCOLORSTATIC: return OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        for (CMyButton* button : {m_pCloseButton.get(), m_pMinimizeButton.get()})
            if (button && button->m_hWnd == item.hwndItem) button->DrawItem(item);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        // A key or a menu item (lParam 0); a control's click otherwise.
        if (code == 0 || code == 1) OnCommand(id, lParam == 0);
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom == m_tab && header.code == TCN_SELCHANGE) OnSelChangeTab();
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return TRUE;
    case kShowRowFailure: {
        const CString text = m_pendingFailure;
        m_pendingFailure.Empty();
        m_failurePending = false;
        ShowMessage(text);
        return TRUE;
    }
    case kOpenDropped: {
        const CString path = m_droppedPath;
        m_droppedPath.Empty();
        OpenPath(path);
        return TRUE;
    }
    default: return FALSE;
    }
}

void CZelvicDlg::OnInitDialog() {
    const CString about = LoadString(IDS_ABOUTBOX);
    if (HMENU system = GetSystemMenu(m_hWnd, FALSE); system && !about.IsEmpty()) {
        AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(system, MF_STRING, IDM_SYSMENU_ABOUT, WideText(about));
    }
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hMainIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hMainIcon));
    MoveWindow(m_hWnd, 0, 0, kMainWindowWidth, kMainWindowHeight, TRUE);
    m_hAccel = LoadProgramAccelerators();
    m_tab = GetDlgItem(m_hWnd, IDC_TAB);
    // The title and the summary show file names: an "&" in one is a
    // character, not a mnemonic.
    for (int id : {IDC_TITLE, IDC_SUMMARY})
        if (HWND label = GetDlgItem(m_hWnd, id))
            SetWindowLongPtrW(label, GWL_STYLE, GetWindowLongPtrW(label, GWL_STYLE) | SS_NOPREFIX);
    m_document.UpdateTitle();
    SetUpFrame();
    for (int i = 0; i < PAGE_COUNT; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(WideText(m_document.m_pages[i].caption));
        SendMessageW(m_tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    CDlgTable* home = CreatePage(PAGE_HOME);
    if (home) ShowWindow(home->m_hWnd, SW_SHOW);

    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    MoveTo(GetDlgItem(m_hWnd, IDC_TITLE), TitleRect(w));
    MoveTo(m_tab, TabRect(w, h));
    GetClientRect(m_tab, &m_pageRect);
    m_pageRect.left += kPageInsetLeft;
    m_pageRect.top += kPageInsetTop;
    m_pageRect.right -= kPageInsetRight;
    m_pageRect.bottom -= kPageInsetBottom;
    if (home)
        MoveWindow(home->m_hWnd, m_pageRect.left, m_pageRect.top, m_pageRect.right - m_pageRect.left,
                   m_pageRect.bottom - m_pageRect.top, TRUE);
    MoveTo(GetDlgItem(m_hWnd, IDC_SUMMARY), SummaryRect(w, h));
    DragAcceptFiles(m_hWnd, TRUE);
    StartFadeIn();
}

CDlgTable* CZelvicDlg::Page(int index) const {
    if (index < 0 || index >= PAGE_COUNT) return nullptr;
    return m_pageObjects[index].get();
}

void CZelvicDlg::OpenDocument() { m_document.OpenCommand(); }

void CZelvicDlg::CloseDocument() { m_document.CloseCommand(); }

void CZelvicDlg::OpenPath(const CString& path) { m_document.OpenPathCommand(path); }

void CZelvicDlg::SelectTab(int index) {
    if (!m_tab) return;
    SendMessageW(m_tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    OnSelChangeTab();
}

CDlgTable* CZelvicDlg::CreatePage(int index) {
    m_pageObjects[index] = std::make_unique<CDlgTable>(*this);
    CDlgTable* page = m_pageObjects[index].get();
    m_document.SetPage(index, page);
    if (!page->Create(m_document.m_pages[index].templateId, m_tab)) return nullptr;
    if (CDlgTable* home = Page(PAGE_HOME); home && home != page && home->m_hWnd) {
        // Every page is the same plain child as the home page, whatever
        // its template says, and sits where the home page does.
        SetWindowLongPtrW(page->m_hWnd, GWL_STYLE, GetWindowLongPtrW(home->m_hWnd, GWL_STYLE));
        SetWindowPos(page->m_hWnd, nullptr, m_pageRect.left, m_pageRect.top, m_pageRect.right - m_pageRect.left,
                     m_pageRect.bottom - m_pageRect.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOREDRAW);
    }
    SetUpLists(m_document.Info(index), *page);
    return page;
}

void CZelvicDlg::SetUpLists(const PageInfo& info, CDlgTable& page) {
    RECT pageClient{};
    GetClientRect(page.m_hWnd, &pageClient);
    for (const ListSpec& setup : info.lists) {
        HWND list = page.GetDlgItem(setup.id);
        if (!list) continue;
        if (setup.width != kTemplateExtent || setup.height != kTemplateExtent) {
            RECT r{};
            GetWindowRect(list, &r);
            const int w = setup.width == kPageExtent ? pageClient.right : setup.width == kTemplateExtent ? r.right - r.left : setup.width;
            const int h = setup.height == kPageExtent ? pageClient.bottom : setup.height == kTemplateExtent ? r.bottom - r.top : setup.height;
            SetWindowPos(list, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        RECT client{};
        GetClientRect(list, &client);
        for (const ListColumn& column : setup.columns)
            page.InsertColumn(setup.id, column.header, column.width > 0 ? column.width : client.right + column.width);
        page.AddFullRowSelect(setup.id);
    }
}

void CZelvicDlg::OnSelChangeTab() {
    const int index = GetCurSel();
    if (index < 0 || index >= PAGE_COUNT) return;
    m_document.Guard([this, index] {
        if (!m_document.Page(index)) CreatePage(index);
        for (int i = 0; i < PAGE_COUNT; ++i) {
            CDlgTable* page = Page(i);
            if (page && page->HasWindow()) ShowWindow(page->m_hWnd, i == index ? SW_SHOW : SW_HIDE);
        }
        m_document.RefreshCurrentPage();
    });
}

bool CZelvicDlg::OnCommand(int id, bool fromKeyOrMenu) {
    if (id == IDOK || id == IDCANCEL) return true;  // Enter and Escape end nothing
    if (IsSysMenuCommand(id)) return OnSysCommand(static_cast<UINT>(id));
    // A key's command is first put to its update handler: Close is off
    // while no file is open.
    if (fromKeyOrMenu && id == ID_FILE_CLOSE_PE && !m_document.IsOpen()) return true;
    switch (id) {
    case ID_FILE_OPEN_PE: OpenDocument(); return true;
    case ID_FILE_CLOSE_PE: CloseDocument(); return true;
    case ID_HELP_ABOUT: OnAbout(); return true;
    case ID_APP_EXIT: SendMessageW(m_hWnd, WM_CLOSE, 0, 0); return true;  // the application's Exit
    default: return false;
    }
}

void CZelvicDlg::OnPageCommand(int id) {
    switch (id) {
    case ID_FILE_OPEN_PE: OpenDocument(); break;
    case ID_FILE_CLOSE_PE: CloseDocument(); break;
    // Neither the page nor the tab control knows Exit: the application does.
    case ID_APP_EXIT: SendMessageW(m_hWnd, WM_CLOSE, 0, 0); break;
    default: break;  // About from inside a page reaches nobody
    }
}

void CZelvicDlg::OnListSelection(CDlgTable& page, int listId, int row) {
    int index = -1;
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (m_pageObjects[i].get() == &page) index = i;
    if (index < 0 || listId != m_document.Info(index).detailListId) return;
    const CRowSource* master = page.ListSource(listId);
    if (!master) return;
    m_document.Guard([this, index, master, row] { m_document.OnListSelection(index, *master, row); });
}

void CZelvicDlg::OnRowFailure(const CString& message) {
    // Told once the list is done painting, and one box at a time.
    if (m_failurePending) return;
    m_failurePending = true;
    m_pendingFailure = message;
    PostMessageW(m_hWnd, kShowRowFailure, 0, 0);
}

void CZelvicDlg::OnAbout() { ShowAboutBox(m_hWnd); }

void CZelvicDlg::OnDropFiles(HDROP drop) {
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, 0, path.data(), length + 1);
    DragFinish(drop);
    if (length == 0) return;
    // Opened once the drop is over, so that the source is not kept
    // waiting behind a message box.
    OpenPathLater(FromWide(path.c_str(), length));
}

void CZelvicDlg::OpenPathLater(const CString& path) {
    m_droppedPath = path;
    PostMessageW(m_hWnd, kOpenDropped, 0, 0);
}

bool CZelvicDlg::ChooseFile(const CString& filter, CString& path) {
    if (m_chooser) return m_chooser(path);
    const std::wstring filters = OpenFilter(filter);
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = m_hWnd;
    open.lpstrFilter = filters.c_str();
    open.nFilterIndex = 1;
    open.lpstrFile = buffer.data();
    open.nMaxFile = static_cast<DWORD>(buffer.size());
    open.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
    if (!GetOpenFileNameW(&open)) return false;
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

int CZelvicDlg::GetCurSel() const {
    return m_tab ? static_cast<int>(SendMessageW(m_tab, TCM_GETCURSEL, 0, 0)) : -1;
}

void CZelvicDlg::SetTitleTexts(const TitleTexts& texts) {
    if (!m_hWnd) return;
    SetWindowTextW(m_hWnd, WideText(texts.caption));
    SetDlgItemTextW(m_hWnd, IDC_TITLE, WideText(texts.caption));
    SetDlgItemTextW(m_hWnd, IDC_SUMMARY, WideText(texts.summary));
}
