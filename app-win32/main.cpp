// zelvic.exe: the viewer's native window.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app-win32/screenshot.h"
#include "app-win32/win32_text.h"
#include "app-win32/zelvic_dlg.h"
#include "document/viewer_arguments.h"
#include "kestrum.h"

namespace {

const std::string kPicture = "OUT.bmp";

// Text for the terminal the program was started from, if any.
bool Print(FILE* stream, const std::string& text) {
    // The flush makes a failed write show up here, since buffered output could otherwise fail only
    // later.
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

// Shows the window, optionally opens a file and selects a tab, then saves the picture. The result
// is 0 on success, 2 if a message was reported along the way, and 1 if the window or the picture
// failed, even after a message.
int Screenshot(const AppOptions& options) {
    CZelvicDlg dialog;
    int status = 0;
    // Messages go to the terminal: nobody is there to close a box.
    dialog.m_messageBox = [&status](const CString& text) {
        Print(stderr, text.ToUtf8() + "\n");
        status = 2;
    };
    if (!dialog.Create()) {
        Print(stderr, "zelvic: cannot make the window: " + ks_TranslateErrorMessage(GetLastError()).ToUtf8());
        return 1;
    }
    dialog.FinishFadeIn();
    if (!options.file.empty()) dialog.OpenPath(CString::FromUtf8(options.file));
    if (options.tab != dialog.GetCurSel()) dialog.SelectTab(options.tab);
    // Lets the window do what is waiting: paints, delayed layouts.
    dialog.RunMessagesUntil([] { return false; }, 300);
    if (!SaveWindowPicture(dialog.m_hWnd, CString::FromUtf8(options.screenshot))) {
        Print(stderr, "cannot write " + options.screenshot + "\n");
        return 1;
    }
    return status;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Index 0 is the program's own name. The words are copied as UTF-8 before the single block
    // that holds them all is freed.
    for (int i = 1; i < count; ++i) args.push_back(FromWide(words[i], wcslen(words[i])).ToUtf8());
    LocalFree(words);

    AppOptions options;
    std::string error;
    if (!ParseAppArguments(args, options, error)) {
        Print(stderr, "zelvic: " + error + "\n" + ViewerUsage(kPicture));
        return 64;
    }
    // Both options end the program before any window is made; help wins if both are given.
    if (options.help || options.version) {
        const std::string text = options.help ? ViewerHelp(kPicture,
                                                           " show the window without its fade, save its picture\n"
                                                           "                        as a BMP file and end\n",
                                                           "")
                                              : "zelvic " ZELVIC_VERSION "\n";
        return Print(stdout, text) ? 0 : 1;
    }

    // The list, tab and link classes must be registered before a dialog template names them, or
    // creating the dialog fails.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&classes);
    if (!options.screenshot.empty()) return Screenshot(options);

    CZelvicDlg dialog;
    if (!dialog.Create()) {
        const CString text = ks_TranslateErrorMessage(GetLastError());
        MessageBoxW(nullptr, WideText(text), L"Zelvic", MB_OK | MB_ICONWARNING);
        return 1;
    }
    // Once the window is up, so that a message box has its owner.
    if (!options.file.empty()) dialog.OpenPathLater(CString::FromUtf8(options.file));
    // The dialog object lives on this stack frame, so it stays valid for as long as the loop runs.
    dialog.RunModalLoop();
    return 0;
}
