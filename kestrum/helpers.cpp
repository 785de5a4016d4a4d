/*
 * Cuts paths into pieces by trimming the text and finding the last separator, and clips a window
 * to its client area. Both extension helpers start from ks_GetNameFromPath, through TrimmedName.
 */
#include "kestrum.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Both kinds of ks_char are UTF-16 units.
CString FromKs(const ks_char* text) { return CString(reinterpret_cast<const char16_t*>(text)); }

CString Trimmed(const ks_char* path) {
    CString s = FromKs(path);
    s.Trim();
    return s;
}

int LastSeparator(const CString& s) {
    for (int i = s.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(s.GetAt(i))) return i;
    return -1;
}

// The second trim removes blanks that follow the separator: "dir/ a.txt" gives "a.txt".
CString TrimmedName(const ks_char* path) {
    CString name = ks_GetNameFromPath(path);
    name.Trim();
    return name;
}

}  // namespace

BOOL ks_MakeDword(uint32_t* destination, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
    if (!destination) return 0;
    *destination = (uint32_t{b1} << 24) | (uint32_t{b2} << 16) | (uint32_t{b3} << 8) | b4;
    return 1;
}

CString ks_GetNameFromPath(const ks_char* path) {
    CString s = Trimmed(path);
    int at = LastSeparator(s);
    return at < 0 ? s : s.Mid(at + 1, s.GetLength());
}

// Only the last dot counts: a.tar.gz gives a.tar, and .profile gives an empty name.
CString ks_GetNameFormPathNoEx(const ks_char* path) {
    CString name = TrimmedName(path);
    int dot = name.ReverseFind(u'.');
    return dot < 0 ? name : name.Left(dot);
}

// The dot is kept, so A.TXT gives .txt; a name without a dot comes back whole in lower case.
CString ks_GetExternNameFromPath(const ks_char* path) {
    CString name = TrimmedName(path);
    int dot = name.ReverseFind(u'.');
    CString ext = dot < 0 ? name : name.Mid(dot, name.GetLength());
    ext.MakeLower();
    return ext;
}

CString ks_GetLastDirectoryFromPath(const ks_char* path) {
    CString s = Trimmed(path);
    // With no separator, -1 + 1 takes zero characters.
    return s.Left(LastSeparator(s) + 1);
}

void ks_ShowClientOnly(CWnd* window, BOOL redraw) {
    if (!window || !window->HasWindow()) return;
    const CRect outer = window->GetWindowRect();
    const CRect client = window->GetClientRect();
    const CPoint topLeft = window->ClientToScreen({client.left, client.top});
    const CPoint bottomRight = window->ClientToScreen({client.right, client.bottom});
    // A window region is measured from the window's own corner, not the screen's: with outer.left
    // 100 and the client starting at 108, it starts at 8.
    const CRect region{topLeft.x - outer.left, topLeft.y - outer.top, bottomRight.x - outer.left,
                       bottomRight.y - outer.top};
    window->SetWindowRegion(region, redraw != 0);
}
