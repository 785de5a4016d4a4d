// ks_ShowClientOnly on a window of the system: its region becomes its
// client area, in window coordinates. Needs a display (Wine under Xvfb).
#include <windows.h>

#include <gtest/gtest.h>

#include "kestrum.h"
#include "platform/win32/native_window.h"

namespace {

TEST(NativeWindow, ShowClientOnlyClipsASystemWindowToItsClientArea) {
    HWND window = CreateWindowExW(0, L"STATIC", L"Zelvic", WS_OVERLAPPEDWINDOW, 40, 30, 400, 300, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) GTEST_SKIP() << "no display to make a window on";
    const std::unique_ptr<CWnd> native = AttachNativeWindow(reinterpret_cast<intptr_t>(window));
    ASSERT_TRUE(native->HasWindow());
    HRGN before = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, before), ERROR);  // no region yet
    DeleteObject(before);

    ks_ShowClientOnly(native.get(), FALSE);

    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(window, region), SIMPLEREGION);
    RECT box{};
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_EQ(box.left, topLeft.x - outer.left);
    EXPECT_EQ(box.top, topLeft.y - outer.top);
    EXPECT_EQ(box.right, bottomRight.x - outer.left);
    EXPECT_EQ(box.bottom, bottomRight.y - outer.top);
    EXPECT_GT(box.top, 0);  // the caption is outside it

    DestroyWindow(window);
    EXPECT_FALSE(native->HasWindow());
    ks_ShowClientOnly(native.get(), TRUE);  // a window that is gone: nothing happens
}

}  // namespace
