/*
 * Lets window tests drive a live dialog and read its controls. Messages are run for a time or
 * until a condition holds; the controls are then asked for their content, which comes back in the
 * form a recorded page uses for comparison.
 */
#include "window_support.h"

#include <commctrl.h>

#include <cwchar>

#include "app-win32/win32_text.h"

void InitControls() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&classes);
}

void Pump(CZelvicDlg& dialog, DWORD milliseconds) {
    // The condition is never met, so the time is the limit.
    dialog.RunMessagesUntil([] { return false; }, milliseconds);
}

bool PumpUntil(CZelvicDlg& dialog, const std::function<bool()>& done, DWORD timeout) {
    return dialog.RunMessagesUntil(done, timeout);
}

CString WinePath(const std::string& unixPath) {
    // Wine shows the Unix root as drive Z: and so /tmp/a.dll becomes Z:\tmp\a.dll.
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return CString::FromUtf8(path);
}

CRows ReadList(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // Without a header there are no columns, and each row stays empty.
    const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    CRows rows(static_cast<size_t>(count));
    std::vector<wchar_t> text(65536);
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c) {
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = text.data();
            item.cchTextMax = static_cast<int>(text.size());
            const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
            rows[static_cast<size_t>(r)].push_back(FromWide(text.data(), static_cast<size_t>(length)));
        }
    }
    return rows;
}

CRecordedPage::Value ReadControl(HWND control) {
    wchar_t kind[64] = {};
    GetClassNameW(control, kind, 64);
    if (_wcsicmp(kind, WC_LISTVIEWW) == 0) return StoredRows(ReadList(control));
    // A button counts by whether it is enabled; its caption is not read.
    if (_wcsicmp(kind, WC_BUTTONW) == 0) return IsWindowEnabled(control) != FALSE;
    return WindowText(control);
}
