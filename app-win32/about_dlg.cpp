/*
 * Builds the About template in memory and runs it modally, so ShowAboutBox returns only once
 * AboutProc has ended the dialog. Link notifications go on to OnLinkNotify.
 */
#include "app-win32/about_dlg.h"

#include <vector>

#include "app-win32/dialog_builder.h"
#include "app-win32/links.h"

namespace {
INT_PTR CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(window, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: return OnLinkNotify(window, IDD_ABOUTBOX, *reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    default: return FALSE;
    }
}
}  // namespace

void ShowAboutBox(HWND owner) {
    const DlgTemplate* dialog = FindTemplate(IDD_ABOUTBOX);
    // Without the template the call returns silently and no dialog appears.
    if (!dialog) return;
    const std::vector<WORD> words = BuildDialogTemplate(*dialog, DS_CENTER);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner,
                            AboutProc, 0);
}
