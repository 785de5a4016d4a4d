// installer_probe: what the installer's test asks Windows about an
// installed Zelvic. Each answer is printed in UTF-8, one line each.
//   version FILE        the file version of FILE's version resource
//   link LNK            the shortcut's target, arguments and working folder
//   start LNK           starts the shortcut as the Start menu does and
//                       prints the caption of the window it opens
//   open CLASS FILE     opens FILE through the file class CLASS as
//                       Explorer's "Open with" does and prints the caption
//                       and the path the window shows for it
// A started program is ended once it has answered.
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

// What EnumWindows and EnumChildWindows look for, and what they found.
struct Search {
    DWORD wanted;  // a process id, or a control id
    HWND found;
};

// The process's top-level window with a caption.
HWND MainWindowOf(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->wanted || !IsWindowVisible(window) || GetWindowTextLengthW(window) == 0) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ControlOf(HWND top, int id) {
    Search search{static_cast<DWORD>(id), nullptr};
    EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) != static_cast<int>(s->wanted)) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits up to 30 s for the started program's window (and, if path is
// given, for its home page to show that path), prints what it shows and
// ends the program.
int Watch(HANDLE process, const std::wstring& path) {
    if (!process) {
        std::fprintf(stderr, "installer_probe: no process was started\n");
        return 1;
    }
    const DWORD id = GetProcessId(process);
    std::wstring caption, shown;
    for (int waited = 0; waited < 30000; waited += 100) {
        if (WaitForSingleObject(process, 100) == WAIT_OBJECT_0) break;
        HWND top = MainWindowOf(id);
        if (!top) continue;
        caption = TextOf(top);
        if (path.empty()) break;
        if (HWND field = ControlOf(top, IDC_HOME_PATH)) shown = TextOf(field);
        if (shown == path) break;
    }
    Line(caption);
    if (!path.empty()) Line(shown);
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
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
    std::printf("%lu.%lu.%lu.%lu\n", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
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
    info.fMask |= SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) {
        std::fprintf(stderr, "installer_probe: the shell cannot start it (error %lu)\n", GetLastError());
        return 1;
    }
    return Watch(info.hProcess, path);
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
