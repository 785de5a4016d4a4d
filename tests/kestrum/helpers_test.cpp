/*
 * Checks Kestrum's free helper functions: splitting paths, packing bytes into a 32-bit value,
 * error texts and clipping a window. One table drives the four path functions, so a row shows how
 * the parts of one path relate. Error texts are compared with what SystemTextOf gives for the same
 * code, so no wording is fixed here. The window helper runs on a fake that records the region it
 * is handed, so no real window is needed.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "kestrum.h"
#include "platform/error_text.h"
#include "support/system_text.h"

namespace {

TEST(KestrumPaths, WorkedExamples) {
    struct Case { const char16_t* path; const char16_t* name; const char16_t* noExt; const char16_t* ext; const char16_t* dir; };
    // The extension comes back in lower case with its dot, split at the last dot; a name without a
    // dot comes back whole, so README gives readme. Blanks around the path are dropped, but one
    // after the last backslash stays in the full name and not in the name without extension.
    const Case cases[] = {
        {u"C:\\Tools\\View.EXE", u"View.EXE", u"View", u".exe", u"C:\\Tools\\"},
        {u"D:/src/lib.tar.gz", u"lib.tar.gz", u"lib.tar", u".gz", u"D:/src/"},
        {u"C:\\Tools\\", u"", u"", u"", u"C:\\Tools\\"},
        {u"C:\\Tools\\README", u"README", u"README", u"readme", u"C:\\Tools\\"},
        {u"C:\\Tools\\.config", u".config", u"", u".config", u"C:\\Tools\\"},
        {u"C:\\a/b\\c.txt", u"c.txt", u"c", u".txt", u"C:\\a/b\\"},
        {u"notes.txt", u"notes.txt", u"notes", u".txt", u""},
        {u"name.", u"name.", u"name", u".", u""},
        {u"", u"", u"", u"", u""},
        {u"  C:\\dir\\ file.txt \t", u" file.txt", u"file", u".txt", u"C:\\dir\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ks_GetNameFromPath(c.path), c.name) << CString(c.path).ToUtf8();
        EXPECT_EQ(ks_GetNameFormPathNoEx(c.path), c.noExt) << CString(c.path).ToUtf8();
        EXPECT_EQ(ks_GetExternNameFromPath(c.path), c.ext) << CString(c.path).ToUtf8();
        EXPECT_EQ(ks_GetLastDirectoryFromPath(c.path), c.dir) << CString(c.path).ToUtf8();
    }
    EXPECT_EQ(ks_GetNameFromPath(static_cast<const ks_char*>(nullptr)), u"");
}

TEST(KestrumNumbers, MakeDwordPacksMostSignificantFirst) {
    uint32_t value = 0;
    EXPECT_EQ(ks_MakeDword(&value, 0x12, 0x34, 0x56, 0x78), 1);
    EXPECT_EQ(value, 0x12345678u);
    EXPECT_EQ(ks_MakeDword(&value, 0xFF, 0, 0, 0), 1);
    EXPECT_EQ(value, 0xFF000000u);
    EXPECT_EQ(ks_MakeDword(nullptr, 0x12, 0x34, 0x56, 0x78), 0);  // refused, no crash
}

TEST(KestrumErrors, TranslatesCodesWithTheSystemsOwnText) {
    for (CSystemError name : {CSystemError::notFound, CSystemError::accessDenied, CSystemError::sharingViolation}) {
        const int code = SystemErrorCode(name);
        const CString text = ks_TranslateErrorMessage(static_cast<uint32_t>(code));
        EXPECT_FALSE(text.IsEmpty()) << code;
        EXPECT_EQ(text.str(), SystemTextOf(code)) << code;
    }
    // A code the system has no text of: whatever the system says, if anything.
    EXPECT_EQ(ks_TranslateErrorMessage(987654).str(), SystemTextOf(987654));
}

// A window whose client area is 601 by 400 and starts at (101, 80) on the screen, while the window
// itself starts at (100, 50).
class FakeWnd : public CWnd {
public:
    bool HasWindow() const override { return hasWindow; }
    CRect GetWindowRect() const override { return {100, 50, 703, 483}; }
    CRect GetClientRect() const override { return {0, 0, 601, 400}; }
    CPoint ClientToScreen(CPoint p) const override { return {p.x + 101, p.y + 80}; }
    bool SetWindowRegion(const CRect& r, bool redraw) override { region = r; lastRedraw = redraw; ++calls; return true; }
    bool hasWindow = true;
    CRect region;
    bool lastRedraw = true;
    int calls = 0;
};

TEST(KestrumWindow, ShowClientOnlyClipsToTheClientAreaInWindowCoordinates) {
    FakeWnd wnd;
    ks_ShowClientOnly(&wnd, 0);
    EXPECT_EQ(wnd.calls, 1);
    // The client origin less the window origin is (101 - 100, 80 - 50) = (1, 30); adding 601 and
    // 400 gives the far corner (602, 430).
    EXPECT_EQ(wnd.region, (CRect{1, 30, 602, 430}));
    EXPECT_FALSE(wnd.lastRedraw);
    FakeWnd none;
    none.hasWindow = false;
    ks_ShowClientOnly(&none, 1);
    ks_ShowClientOnly(nullptr, 1);
    EXPECT_EQ(none.calls, 0);
}

}  // namespace
