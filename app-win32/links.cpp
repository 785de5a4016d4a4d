/*
 * Opens the documentation page behind a clicked link control. OnLinkNotify filters the
 * notification, looks up the link's target by template and control id, and joins it to the folder
 * of the running program.
 */
#include "app-win32/links.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "app-win32/win32_text.h"
#include "res/templates.h"

namespace {
std::wstring ProgramFolder() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    const size_t slash = path.find_last_of(L"\\/");
    // The trailing separator is kept, so a relative name can be appended directly.
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}
}  // namespace

bool OnLinkNotify(HWND owner, unsigned templateId, const NMHDR& header) {
    if (header.code != NM_CLICK && header.code != NM_RETURN) return false;
    wchar_t kind[32] = {};
    GetClassNameW(header.hwndFrom, kind, 32);
    // Lists and other common controls send NM_CLICK too, so the window class decides.
    if (std::wcscmp(kind, WC_LINK) != 0) return false;
    const char16_t* target = LinkTarget(templateId, static_cast<int>(header.idFrom));
    if (!target || !*target) return true;
    // A fixed name in the installed documentation: nothing from the file
    // or the user goes into what is opened.
    std::wstring path = ProgramFolder() + WideText(CString::FromUtf8(ZELVIC_DOC_RELATIVE "/")) + WideText(target);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    // If the page is not installed, the click counts as handled but opens nothing.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}
