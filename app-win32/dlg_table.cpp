#include "app-win32/dlg_table.h"

#include <algorithm>
#include <cwchar>

#include "app-win32/accelerator_table.h"
#include "app-win32/dialog_builder.h"
#include "app-win32/links.h"
#include "app-win32/win32_text.h"
#include "document/failure_text.h"
#include "res/resource.h"

namespace {

constexpr UINT kShowMoreRows = WM_APP + 1;  // wParam: the list id

}  // namespace

CDlgTable::~CDlgTable() {
    if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
}

bool CDlgTable::Create(unsigned templateId, HWND parent) {
    const DlgTemplate* dialog = FindTemplate(templateId);
    if (!dialog || m_hWnd) return false;
    m_templateId = templateId;
    const std::vector<WORD> words = BuildDialogTemplate(*dialog);
    m_hWnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                        parent, DialogProc, reinterpret_cast<LPARAM>(this));
    return m_hWnd != nullptr;
}

INT_PTR CALLBACK CDlgTable::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* page = reinterpret_cast<CDlgTable*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        page->m_hWnd = window;
        page->m_hAccel = LoadProgramAccelerators();
        return TRUE;
    }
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
    case WM_CLOSE: ShowWindow(m_hWnd, SW_HIDE); return TRUE;
    case WM_NOTIFY: {
        const INT_PTR result = OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case kShowMoreRows: {
        auto found = m_lists.find(static_cast<int>(wParam));
        if (found != m_lists.end() && found->second.more)
            ShowRows(found->first, found->second, found->second.shown + kRowBatch);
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
    case LVN_ODCACHEHINT: {
        const auto& hint = reinterpret_cast<const NMLVCACHEHINT&>(header);
        auto found = m_lists.find(id);
        // The view reached the last rows held: more are shown once it is
        // done asking.
        if (found != m_lists.end() && found->second.more && static_cast<size_t>(hint.iTo) + 1 >= found->second.shown)
            PostMessageW(m_hWnd, kShowMoreRows, static_cast<WPARAM>(id), 0);
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // Only selection changes count; focus moves and others are ignored.
        if (change.iItem != -1 && !((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) return 0;
        const int row = static_cast<int>(SendMessageW(header.hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                      MAKELPARAM(LVNI_SELECTED, 0)));
        m_owner.OnListSelection(*this, id, row);
        return 0;
    }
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
    item.pszText[0] = L'\0';
    auto found = m_lists.find(listId);
    if (found == m_lists.end() || item.iItem < 0) return;
    CListRows& list = found->second;
    const size_t row = static_cast<size_t>(item.iItem);
    if (!list.source || row >= list.shown) return;
    if (list.cachedRow != row) {
        list.cachedRow = SIZE_MAX;
        if (auto failure = FailureOf([&] { list.source->Row(row, list.cells); })) {
            list.cells.clear();
            if (!list.failed) {
                list.failed = true;
                m_owner.OnRowFailure(*failure);
            }
        } else {
            list.cachedRow = row;
        }
    }
    if (item.iSubItem < 0 || static_cast<size_t>(item.iSubItem) >= list.cells.size()) return;
    const CString& cell = list.cells[static_cast<size_t>(item.iSubItem)];
    const size_t units = std::min<size_t>(static_cast<size_t>(cell.GetLength()), static_cast<size_t>(item.cchTextMax) - 1);
    std::wmemcpy(item.pszText, WideText(cell), units);
    item.pszText[units] = L'\0';
}

void CDlgTable::ShowRows(int id, CListRows& list, size_t want) {
    size_t count = 0;
    if (auto failure = FailureOf([&] { count = list.source ? list.source->CountUpTo(want + 1) : 0; })) {
        count = list.shown;
        if (!list.failed) {
            list.failed = true;
            m_owner.OnRowFailure(*failure);
        }
    }
    list.more = count > want;
    list.shown = list.more ? want : count;
    SendMessageW(GetDlgItem(id), LVM_SETITEMCOUNT, static_cast<WPARAM>(list.shown),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    InvalidateRect(GetDlgItem(id), nullptr, FALSE);
}

void CDlgTable::SetText(int id, const CString& text) {
    if (HWND control = GetDlgItem(id)) SetWindowTextW(control, WideText(text));
}

void CDlgTable::SetList(int id, CRowSourcePtr rows) {
    HWND control = GetDlgItem(id);
    if (!control) return;
    // The old rows go first: the control forgets its selection and asks
    // for nothing while the new source is set up.
    SendMessageW(control, LVM_DELETEALLITEMS, 0, 0);
    CListRows& list = m_lists[id];
    list = CListRows();
    list.source = std::move(rows);
    ShowRows(id, list, kRowBatch);
}

void CDlgTable::EnableItem(int id, bool enabled) {
    if (HWND control = GetDlgItem(id)) EnableWindow(control, enabled ? TRUE : FALSE);
}

const CRowSource* CDlgTable::ListSource(int id) const {
    auto found = m_lists.find(id);
    return found == m_lists.end() ? nullptr : found->second.source.get();
}

void CDlgTable::InsertColumn(int listId, const CString& header, int width) {
    HWND list = GetDlgItem(listId);
    if (!list) return;
    HWND headerControl = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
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
