// The few window operations the helpers need, over whatever window system
// the caller uses. Rectangles are in pixels.
#pragma once

struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const CRect&, const CRect&) = default;
};

struct CPoint {
    int x = 0, y = 0;
};

class CWnd {
public:
    virtual ~CWnd() = default;
    // Whether a system window stands behind the object.
    virtual bool HasWindow() const = 0;
    // The whole window in screen coordinates.
    virtual CRect GetWindowRect() const = 0;
    // The client area; left and top are 0.
    virtual CRect GetClientRect() const = 0;
    virtual CPoint ClientToScreen(CPoint point) const = 0;
    // Makes the rectangle (window coordinates) the window's visible and
    // clickable region; false when the system refuses it.
    virtual bool SetWindowRegion(const CRect& region, bool redraw) = 0;
};
