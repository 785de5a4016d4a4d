/*
 * Draws a button from three bitmaps and follows the mouse to choose among them. The subclass
 * procedure turns mouse messages into the flags m_bTracking and m_bHover and asks for a repaint;
 * DrawItem then picks the bitmap from those flags. The button is owner-drawn, so its parent
 * receives WM_DRAWITEM and has to pass it on to DrawItem.
 */
#include "app-win32/my_button.h"

#include <commctrl.h>

#include <initializer_list>
#include <utility>

namespace {
HBITMAP LoadProgramBitmap(unsigned id) {
    return LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id & 0xFFFF));
}
}  // namespace

CMyButton::CMyButton(unsigned normal, unsigned hover, unsigned pressed) : m_ids{normal, hover, pressed} {
    LoadBitmaps(0);
}

CMyButton::~CMyButton() { FreeBitmaps(); }

// The handles are not cleared, so the caller must replace them at once or be finished with the
// object.
void CMyButton::FreeBitmaps() {
    for (HBITMAP bitmap : {m_pNormal, m_pHover, m_pPressed})
        if (bitmap) DeleteObject(bitmap);
}

// The offset shifts all three ids together and so selects another set of pictures. m_pCurrent is
// reset because it may still hold a bitmap just deleted.
void CMyButton::LoadBitmaps(unsigned offset) {
    FreeBitmaps();
    m_pNormal = LoadProgramBitmap(m_ids[0] + offset);
    m_pHover = LoadProgramBitmap(m_ids[1] + offset);
    m_pPressed = LoadProgramBitmap(m_ids[2] + offset);
    m_pCurrent = m_pNormal;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CMyButton::Create(HWND parent, const RECT& rect, int id, const wchar_t* name) {
    // There is no WS_VISIBLE, so the button stays hidden until it is shown explicitly.
    m_hWnd = CreateWindowExW(0, WC_BUTTONW, name, WS_CHILD | BS_OWNERDRAW | BS_BITMAP, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!m_hWnd) return false;
    // The window keeps a pointer to this object, which must therefore stay at its address while
    // the window receives messages.
    SetWindowSubclass(m_hWnd, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

void CMyButton::DrawItem(const DRAWITEMSTRUCT& item) {
    // Only the two flags choose; the item's own state is not looked at.
    m_pCurrent = m_bTracking ? m_pPressed : m_bHover ? m_pHover : m_pNormal;
    BITMAP size{};
    if (m_pCurrent) GetObjectW(m_pCurrent, sizeof size, &size);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = m_pCurrent ? SelectObject(memory, m_pCurrent) : nullptr;
    const RECT& r = item.rcItem;
    // Drawn larger than most sizes it is shown at: reduced, it stays sharp.
    if (size.bmWidth != r.right - r.left || size.bmHeight != r.bottom - r.top) {
        SetStretchBltMode(item.hDC, HALFTONE);
        // After HALFTONE is set, the system requires the brush origin to be set again, or the
        // brush pattern can be misaligned.
        SetBrushOrgEx(item.hDC, 0, 0, nullptr);
    }
    if (m_pCurrent)
        StretchBlt(item.hDC, 0, 0, r.right - r.left, r.bottom - r.top, memory, 0, 0, size.bmWidth, size.bmHeight,
                   SRCCOPY);
    // A bitmap cannot be deleted while selected into a device context, so it is taken out for a
    // later LoadBitmaps.
    if (old) SelectObject(memory, old);
    DeleteDC(memory);
}

void CMyButton::OnMouseMove() {
    // The flag also marks a tracking request as made, so a stream of mouse moves does not renew it
    // each time.
    if (m_bTracking) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 1;
    m_bTracking = _TrackMouseEvent(&track);
}

void CMyButton::OnMouseHover(WPARAM flags) {
    m_bHover = TRUE;
    // The system ends hover tracking once it reports a hover. With the left button up the flag is
    // cleared, and the next move asks again; with it down the pressed picture is chosen.
    m_bTracking = (flags & MK_LBUTTON) ? TRUE : FALSE;
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CMyButton::OnMouseLeave() {
    m_bTracking = FALSE;
    m_bHover = FALSE;
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CALLBACK CMyButton::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    auto* button = reinterpret_cast<CMyButton*>(self);
    switch (message) {
    case WM_MOUSEMOVE: button->OnMouseMove(); break;
    case WM_MOUSEHOVER: button->OnMouseHover(wParam); break;
    case WM_MOUSELEAVE: button->OnMouseLeave(); break;
    // The procedure and the id 1 must match those given to SetWindowSubclass, or the subclass is
    // not removed.
    case WM_NCDESTROY: RemoveWindowSubclass(window, SubclassProc, 1); break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
