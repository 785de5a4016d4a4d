/*
 * Runs a tab page as a modeless child dialog and connects its virtual lists to the row objects
 * that feed them. Create passes the object to DialogProc, which stores it in the window and sends
 * later messages to OnMessage and OnNotify; commands, selections and copy requests go on to the
 * owner. AttachRows must come before a list can show anything: it fills m_lists, through which
 * cell requests find their rows and row changes find their control. The rows are borrowed, not
 * owned.
 */
#include "app-win32/dlg_table.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <iterator>

#include "app-win32/accelerator_table.h"
#include "app-win32/dialog_builder.h"
#include "app-win32/dpi.h"
#include "app-win32/links.h"
#include "app-win32/win32_text.h"
#include "res/resource.h"

namespace {

// A list holds at most INT_MAX rows.
WPARAM ItemCount(size_t count) { return static_cast<WPARAM>(std::min<size_t>(count, INT_MAX)); }

// Every selected row of a list, in order.
std::vector<size_t> SelectedRows(HWND list) {
    std::vector<size_t> rows;
    // LVM_GETNEXTITEM looks after the given row, so -1 starts at the top and each hit becomes the
    // next starting point; a negative answer ends the walk.
    for (int row = -1;;) {
        row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), MAKELPARAM(LVNI_SELECTED, 0)));
        if (row < 0) return rows;
        rows.push_back(static_cast<size_t>(row));
    }
}

}  // namespace

CDlgTable::~CDlgTable() {
    // The row objects hold plain pointers to the CListControl objects in m_lists, so they are
    // detached before the map is destroyed.
    for (auto& [id, control] : m_lists)
        if (control->rows) control->rows->SetView(nullptr);
    if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
}

void CDlgTable::CListControl::RowsReset(size_t count) {
    // The old rows go first: the control forgets its selection and asks
    // for nothing while the new ones are set up.
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, ItemCount(count), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    InvalidateRect(list, nullptr, FALSE);
}

void CDlgTable::CListControl::RowsAdded(size_t, size_t count) {
    // The control wants the new total, not the number added, so the earlier count is not needed.
    // Selection and scroll position stay as they are.
    SendMessageW(list, LVM_SETITEMCOUNT, ItemCount(count), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    InvalidateRect(list, nullptr, FALSE);
}

bool CDlgTable::Create(unsigned templateId, HWND parent, std::span<const DlgControl> controls) {
    const DlgTemplate* dialog = FindTemplate(templateId);
    // A page makes its window once: a second call fails and leaves the existing one alone.
    if (!dialog || m_hWnd) return false;
    m_templateId = templateId;
    DlgTemplate laidOut = *dialog;
    if (!controls.empty()) laidOut.controls = controls;
    const std::vector<WORD> words = BuildDialogTemplate(laidOut);
    m_hWnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                        parent, DialogProc, reinterpret_cast<LPARAM>(this));
    return m_hWnd != nullptr;
}

INT_PTR CALLBACK CDlgTable::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* page = reinterpret_cast<CDlgTable*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        // CreateDialogIndirectParamW has not returned yet at this point; setting the handle here
        // lets the page's methods work from the first message on.
        page->m_hWnd = window;
        page->m_hAccel = LoadProgramAccelerators();
        return TRUE;
    }
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is stored yet; they
    // get the default handling.
    auto* page = reinterpret_cast<CDlgTable*>(GetWindowLongPtrW(window, DWLP_USER));
    return page ? page->OnMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CDlgTable::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        // Enter and Escape end no page.
        if (id == IDOK || id == IDCANCEL) return TRUE;
        // A click (0) or an accelerator (1); the edits' notices are not commands.
        if (code == 0 || code == 1) m_owner.OnPageCommand(id);
        return TRUE;
    }
    // Closing only hides the page, so its window, texts and lists remain usable.
    case WM_CLOSE: ShowWindow(m_hWnd, SW_HIDE); return TRUE;
    case WM_NOTIFY: {
        const INT_PTR result = OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        // A dialog procedure's return value says only whether the message was handled; the
        // notification's own result has to be stored in DWLP_MSGRESULT.
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    default: return FALSE;
    }
}

INT_PTR CDlgTable::OnNotify(const NMHDR& header) {
    const int id = static_cast<int>(header.idFrom);
    switch (header.code) {
    case LVN_GETDISPINFOW:
        OnGetDispInfo(id, *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
        return 0;
    case LVN_KEYDOWN: {
        const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
        // The high bit of GetKeyState means the key is down now. Alt is excluded because AltGr
        // counts as Ctrl and Alt together, so AltGr+C does not copy.
        if (key.wVKey == 'C' && (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000) &&
            m_lists.count(id))
            m_owner.OnCopyRows(*this, id, SelectedRows(header.hwndFrom));
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // Only selection changes count; focus moves and others are ignored.
        if (change.iItem != -1 && !((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) return 0;
        // The change may concern any row, even one being deselected, so the first selected row is
        // asked for afresh; it is -1 when none is left. An iItem of -1 stands for all rows and
        // passes the filter above.
        const int row = static_cast<int>(SendMessageW(header.hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                      MAKELPARAM(LVNI_SELECTED, 0)));
        m_owner.OnListSelection(*this, id, row);
        return 0;
    }
    // A virtual list reports a range of rows changing state, as with Shift and a click, through
    // this notification instead of one per row.
    case LVN_ODSTATECHANGED: {
        const int row = static_cast<int>(SendMessageW(header.hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                      MAKELPARAM(LVNI_SELECTED, 0)));
        m_owner.OnListSelection(*this, id, row);
        return 0;
    }
    default: OnLinkNotify(m_hWnd, m_templateId, header); return 0;
    }
}

void CDlgTable::OnGetDispInfo(int listId, NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    // The buffer is emptied first, so a list without rows or a negative index shows a blank cell,
    // not leftover text.
    item.pszText[0] = L'\0';
    CListRows* rows = ListRows(listId);
    if (!rows || item.iItem < 0 || item.iSubItem < 0) return;
    const CString& cell = rows->Cell(static_cast<size_t>(item.iItem), static_cast<size_t>(item.iSubItem));
    // One unit is kept for the terminator: a cell of 300 units in a buffer of 260 is cut to 259,
    // and the zero goes to index 259.
    const size_t units = std::min<size_t>(static_cast<size_t>(cell.GetLength()), static_cast<size_t>(item.cchTextMax) - 1);
    std::wmemcpy(item.pszText, WideText(cell), units);
    item.pszText[units] = L'\0';
}

void CDlgTable::SetText(int id, const CString& text) {
    if (HWND control = GetDlgItem(id)) SetWindowTextW(control, WideText(text));
}

void CDlgTable::SetList(int id, CRowSourcePtr rows) {
    if (CListRows* list = ListRows(id)) list->SetSource(std::move(rows));
}

void CDlgTable::EnableItem(int id, bool enabled) {
    if (HWND control = GetDlgItem(id)) EnableWindow(control, enabled ? TRUE : FALSE);
}

CListRows* CDlgTable::ListRows(int id) const {
    auto found = m_lists.find(id);
    return found == m_lists.end() ? nullptr : found->second->rows;
}

void CDlgTable::AttachRows(int id, CListRows& rows) {
    HWND list = GetDlgItem(id);
    if (!list) return;
    // Attaching again to the same id reuses its CListControl and only replaces the rows. The view
    // is set before the first reset, which gives the control its row count; the columns are fitted
    // last.
    auto& control = m_lists[id];
    if (!control) control = std::make_unique<CListControl>();
    control->list = list;
    control->rows = &rows;
    rows.SetView(control.get());
    control->RowsReset(rows.Count());
    FitColumnsToWidth(list);
}

int CDlgTable::Pixels(int at96) const { return ScaleToDpi(at96, DpiOf(m_hWnd)); }

// Example: with room for 400 pixels, columns of 200 and 250 and a last header needing 60, the
// first two exceed the 340 left for them. They shrink to 151 and 189, and the last column gets 60.
void CDlgTable::FitColumnsToWidth(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int count = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    if (count <= 0) return;
    RECT client{};
    GetClientRect(list, &client);
    int room = client.right;
    // A visible scroll bar is already outside the client area. Otherwise its width is set aside
    // now, so that its later appearance does not force a horizontal one.
    if (!(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL)) room -= SystemMetricAt(SM_CXVSCROLL, DpiOf(list));
    std::vector<int> widths(static_cast<size_t>(count));
    int others = 0;
    for (int i = 0; i < count; ++i) {
        widths[static_cast<size_t>(i)] = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
        if (i + 1 < count) others += widths[static_cast<size_t>(i)];
    }
    wchar_t text[64] = {};
    LVCOLUMNW last{};
    last.mask = LVCF_TEXT;
    last.pszText = text;
    last.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
    // The 12 pixels are margins around the header text. Capping at room keeps the share for the
    // other columns from going negative.
    const int least =
        std::min(room, static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text))) + 12);
    if (others > room - least && others > 0) {
        const int share = std::max(0, room - least);
        int given = 0;
        for (int i = 0; i + 1 < count; ++i) {
            int& w = widths[static_cast<size_t>(i)];
            w = MulDiv(w, share, others);
            given += w;
        }
        // MulDiv rounds each width, so the sum actually handed out is used and the last column
        // absorbs the difference.
        others = given;
    }
    widths.back() = std::max(0, room - others);
    // Columns that already have their width are left alone, which spares the control needless
    // layout and repainting.
    for (int i = 0; i < count; ++i)
        if (SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0) != widths[static_cast<size_t>(i)])
            SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(widths[static_cast<size_t>(i)], 0));
}

PixelSize CDlgTable::PageSize() const {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    return {client.right, client.bottom};
}

// This is the outer size with borders, unlike ListClientWidth; a missing list gives zeros.
PixelSize CDlgTable::ListSize(int id) const {
    RECT r{};
    if (HWND list = GetDlgItem(id)) GetWindowRect(list, &r);
    return {r.right - r.left, r.bottom - r.top};
}

int CDlgTable::ListClientWidth(int id) const {
    RECT client{};
    if (HWND list = GetDlgItem(id)) GetClientRect(list, &client);
    return client.right;
}

void CDlgTable::MoveList(int id, int width, int height) {
    // Without SWP_NOMOVE the list is also placed at the page's top left corner.
    if (HWND list = GetDlgItem(id)) SetWindowPos(list, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgTable::FitColumn(int id, int column, const CString& text) {
    HWND list = GetDlgItem(id);
    if (!list) return;
    // The text's width and the margins the control keeps around a cell.
    const int wanted =
        static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(WideText(text)))) + 12;
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    // The column only grows here, but the refit that follows may narrow it again if the list lacks
    // the room.
    if (width < wanted) {
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(wanted, 0));
        FitColumnsToWidth(list);
    }
}

void CDlgTable::InsertColumn(int listId, const CString& header, int width) {
    HWND list = GetDlgItem(listId);
    if (!list) return;
    HWND headerControl = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // The current number of columns is the next free index, so a new column goes to the right end
    // and its subitem number equals its position.
    const int index = headerControl ? static_cast<int>(SendMessageW(headerControl, HDM_GETITEMCOUNT, 0, 0)) : 0;
    CString text = header;
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(WideText(text));
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void CDlgTable::AddFullRowSelect(int listId) {
    if (HWND list = GetDlgItem(listId))
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}
