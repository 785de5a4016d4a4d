/*
 * Wraps a window handle as a CWnd by passing each operation to the system call for it. The object
 * only borrows the window: destroying it leaves the window open.
 */
#include "platform/win32/native_window.h"

#include <windows.h>

namespace {

class CNativeWindow : public CWnd {
public:
    explicit CNativeWindow(HWND window) : m_window(window) {}

    // IsWindow is asked each time, because the window can be destroyed while this object lives.
    bool HasWindow() const override { return m_window && IsWindow(m_window); }

    CRect GetWindowRect() const override {
        // Zeroed first, so that a failed call does not return unset values.
        RECT r{};
        ::GetWindowRect(m_window, &r);
        return {r.left, r.top, r.right, r.bottom};
    }

    CRect GetClientRect() const override {
        RECT r{};
        ::GetClientRect(m_window, &r);
        return {r.left, r.top, r.right, r.bottom};
    }

    CPoint ClientToScreen(CPoint point) const override {
        POINT p{point.x, point.y};
        ::ClientToScreen(m_window, &p);
        return {p.x, p.y};
    }

    // The system owns the region once it takes it; a refused one is freed.
    bool SetWindowRegion(const CRect& region, bool redraw) override {
        // The right and bottom edges lie outside the region, so 0, 0, 10, 10 covers pixels 0 to 9.
        HRGN rgn = CreateRectRgn(region.left, region.top, region.right, region.bottom);
        if (!rgn) return false;
        if (SetWindowRgn(m_window, rgn, redraw ? TRUE : FALSE)) return true;
        DeleteObject(rgn);
        return false;
    }

private:
    HWND m_window;
};

}  // namespace

// Any handle is accepted without a check; HasWindow tells whether it names a window.
std::unique_ptr<CWnd> AttachNativeWindow(intptr_t handle) {
    return std::make_unique<CNativeWindow>(reinterpret_cast<HWND>(handle));
}
