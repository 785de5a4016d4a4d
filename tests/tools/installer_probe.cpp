// installer_probe: what the installer's test asks Windows about an
// installed Zelvic. Each answer is printed in UTF-8, one line each.
//   version FILE        the file version of FILE's version resource
//   link LNK            the shortcut's target, arguments and working folder
//   start LNK           starts the shortcut as the Start menu does and
//                       prints the caption of the viewer's window
//   open CLASS FILE     opens FILE through the file class CLASS as
//                       Explorer's "Open with" does and prints the caption
//                       and the path the viewer's home page shows
// The viewer is ended once it has answered; no other may be running.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

#include "res/resource.h"

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

void Line(const std::wstring& text) { std::printf("%s\n", Utf8(text).c_str()); }

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &ignored))
        return {};
    return text;
}

// What EnumChildWindows looks for, and what it found.
struct Search {
    int id;
    HWND found;
};

// The window whose caption ends in " - Zelvic": the viewer's main window.
HWND ZelvicWindow() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            const std::wstring caption = TextOf(window);
            const std::wstring end = L" - Zelvic";
            if (!IsWindowVisible(window) || caption.size() < end.size() ||
                caption.compare(caption.size() - end.size(), end.size(), end) != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ControlOf(HWND top, int id) {
    Search search{id, nullptr};
    EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) != s->id) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits up to 30 s for the viewer's window (and, if path is given, for its
// home page to show that path), prints what it shows and ends the viewer.
// The shell need not say which process it started: the window tells.
int Watch(const std::wstring& path) {
    std::wstring caption, shown;
    HWND top = nullptr;
    for (int waited = 0; waited < 30000; waited += 100) {
        Sleep(100);
        if (!(top = ZelvicWindow())) continue;
        caption = TextOf(top);
        if (path.empty()) break;
        if (HWND field = ControlOf(top, IDC_HOME_PATH)) shown = TextOf(field);
        if (shown == path) break;
    }
    Line(caption);
    if (!path.empty()) Line(shown);
    DWORD id = 0;
    if (top && GetWindowThreadProcessId(top, &id))
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    return caption.empty() ? 1 : 0;
}

std::wstring FullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH * 4] = {};
    GetFullPathNameW(path, MAX_PATH * 4, full, nullptr);
    return full;
}

int Version(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::string data(size, '\0');
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!size || !GetFileVersionInfoW(file, 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info) {
        std::fprintf(stderr, "installer_probe: no version resource\n");
        return 1;
    }
    std::printf("%u.%u.%u.%u\n", unsigned{HIWORD(info->dwFileVersionMS)}, unsigned{LOWORD(info->dwFileVersionMS)},
                unsigned{HIWORD(info->dwFileVersionLS)}, unsigned{LOWORD(info->dwFileVersionLS)});
    return 0;
}

int Link(const wchar_t* file) {
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) ||
        FAILED(persist->Load(file, STGM_READ))) {
        std::fprintf(stderr, "installer_probe: cannot read the shortcut\n");
        return 1;
    }
    wchar_t text[MAX_PATH * 4] = {};
    link->GetPath(text, MAX_PATH * 4, nullptr, 0);
    Line(text);
    text[0] = 0;
    link->GetArguments(text, MAX_PATH * 4);
    Line(text);
    text[0] = 0;
    link->GetWorkingDirectory(text, MAX_PATH * 4);
    Line(text);
    persist->Release();
    link->Release();
    return 0;
}

int Execute(SHELLEXECUTEINFOW& info, const std::wstring& path) {
    info.cbSize = sizeof info;
    info.fMask |= SEE_MASK_FLAG_NO_UI;
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) {
        std::fprintf(stderr, "installer_probe: the shell cannot start it (error %lu)\n", GetLastError());
        return 1;
    }
    return Watch(path);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"version" && argc == 3) return Version(argv[2]);
    if (command == L"link" && argc == 3) return Link(argv[2]);
    if (command == L"start" && argc == 3) {
        SHELLEXECUTEINFOW info{};
        info.lpVerb = L"open";
        info.lpFile = argv[2];
        return Execute(info, {});
    }
    if (command == L"open" && argc == 4) {
        const std::wstring file = FullPath(argv[3]);
        SHELLEXECUTEINFOW info{};
        info.fMask = SEE_MASK_CLASSNAME;
        info.lpClass = argv[2];
        info.lpVerb = L"open";
        info.lpFile = file.c_str();
        return Execute(info, file);
    }
    std::fprintf(stderr, "usage: installer_probe version FILE | link LNK | start LNK | open CLASS FILE\n");
    return 64;
}
