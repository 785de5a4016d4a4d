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

constexpr char kUsage[] =
    "usage: zelvic [FILE]\n"
    "       zelvic --screenshot OUT.bmp [--tab N] [FILE]\n"
    "       zelvic --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Shows the headers and tables of a PE file (a Windows program, DLL, control,\n"
    "driver or EFI image) on six tab pages, in Simplified Chinese. The file is\n"
    "only read, never written. FILE is opened at start.\n"
    "\n"
    "  --screenshot OUT.bmp  show the window without its fade, save its picture\n"
    "                        as a BMP file and end\n"
    "  --tab N               with --screenshot: select tab N (0 to 5) first\n"
    "  --help                show this help and end\n"
    "  --version             show the name and version and end\n"
    "  --                    end of the options: the next argument is FILE\n"
    "\n"
    "Exit status: 0 done; 1 the picture (or this text) could not be written;\n"
    "2 with --screenshot, a message box would have been shown; 64 a usage error.\n";

// Text for the terminal the program was started from, if any.
bool Print(FILE* stream, const std::string& text) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

// Lets the window do what is waiting: paints, timers, delayed layouts.
void Settle(CZelvicDlg& dialog, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (dialog.PreTranslateMessage(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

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
    Settle(dialog, 300);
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
    for (int i = 1; i < count; ++i) args.push_back(FromWide(words[i], wcslen(words[i])).ToUtf8());
    LocalFree(words);

    AppOptions options;
    std::string error;
    if (!ParseAppArguments(args, options, error)) {
        Print(stderr, "zelvic: " + error + "\n" + kUsage);
        return 64;
    }
    if (options.help || options.version) {
        const std::string text = options.help ? std::string(kUsage) + kHelp : "zelvic " ZELVIC_VERSION "\n";
        return Print(stdout, text) ? 0 : 1;
    }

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
    dialog.RunModalLoop();
    return 0;
}
