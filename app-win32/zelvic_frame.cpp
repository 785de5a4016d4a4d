// The skinned frame of the main dialog: background and logo, the two
// bitmap buttons, the drag band, the system menu as a popup, white labels
// on the background, and the fade in and out of the layered window.
#include <windowsx.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app-win32/win32_text.h"
#include "app-win32/zelvic_dlg.h"
#include "kestrum.h"
#include "platform/win32/native_window.h"
#include "res/frame.h"

// Needs m_hWnd to exist already. LoadSkin comes first, so the buttons have their bitmaps before
// Create makes their windows; the client area is measured after the frame has changed, because the
// buttons hang from its right edge.
void CZelvicDlg::SetUpFrame() {
    LoadSkin();
    // Without WS_BORDER the caption goes; the dialog frame stays.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_BORDER));
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    // A style change alone leaves the old frame standing. The extra pixel of width makes this a
    // real change of size, upon which Windows computes the frame again.
    MoveWindow(m_hWnd, window.left, window.top, window.right - window.left + 1, window.bottom - window.top, TRUE);
    ShowClientOnly();
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int cw = client.right - client.left;
    for (const auto& [button, frame] :
         {std::pair{m_pCloseButton.get(), kCloseButton}, std::pair{m_pMinimizeButton.get(), kMinimizeButton}}) {
        // A RECT holds edges, not a size: in a client 757 wide, a scaled fromRight of 40 and width
        // of 30 span 717 to 747.
        const RECT r{cw - Px(frame.fromRight), 0, cw - Px(frame.fromRight) + Px(frame.width), Px(frame.height)};
        if (button && button->Create(m_hWnd, r, frame.command, WideText(frame.name))) ShowWindow(button->m_hWnd, SW_SHOW);
    }
}

void CZelvicDlg::ShowClientOnly() {
    const std::unique_ptr<CWnd> native = AttachNativeWindow(reinterpret_cast<intptr_t>(m_hWnd));
    ks_ShowClientOnly(native.get(), FALSE);
}

// Uses the same offsets from the right edge as SetUpFrame, and passes over a button whose window
// was never made.
void CZelvicDlg::PlaceButtons() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    for (const auto& [button, frame] :
         {std::pair{m_pCloseButton.get(), kCloseButton}, std::pair{m_pMinimizeButton.get(), kMinimizeButton}})
        if (button && button->m_hWnd)
            MoveWindow(button->m_hWnd, client.right - Px(frame.fromRight), 0, Px(frame.width), Px(frame.height), TRUE);
}

// At 96 dots per inch the bitmaps as drawn; above, those drawn at twice
// the size, reduced to the dpi's size (or, above 192, enlarged). The
// background covers the client area: a window grown for its pages takes
// it as at a dpi that large.
void CZelvicDlg::LoadSkin() {
    const unsigned offset = m_dpi == kBaseDpi ? 0 : kDoubleSizeBitmaps;
    for (CMyButton* button : {m_pCloseButton.get(), m_pMinimizeButton.get()})
        if (button) button->LoadBitmaps(offset);
    constexpr int kBackgroundWidth = 757, kBackgroundHeight = 467;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // Both divisions round up, so the dpi never comes out too small for the client area. With
    // m_dpi at 96, a client of 757 by 467 yields 96 and keeps the bitmap as drawn; one pixel more
    // in height yields 45394 / 467 = 97 and takes the resized one.
    const int dpi = std::max({m_dpi, static_cast<int>((client.right * kBaseDpi + kBackgroundWidth - 1) / kBackgroundWidth),
                              static_cast<int>((client.bottom * kBaseDpi + kBackgroundHeight - 1) / kBackgroundHeight)});
    const bool resized = dpi != kBaseDpi;
    // The dialog owns this bitmap, so a repeated call has to free the previous one.
    if (m_pBackground) DeleteObject(m_pBackground);
    m_pBackground =
        LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BACKGROUND + (resized ? kDoubleSizeBitmaps : 0)));
    if (!resized || !m_pBackground) return;
    BITMAP drawn{};
    GetObjectW(m_pBackground, sizeof drawn, &drawn);
    // Divided by twice the base because this bitmap is drawn at double size: at 144 dpi it shrinks
    // to 144 / 192, three quarters.
    const int width = MulDiv(drawn.bmWidth, dpi, 2 * kBaseDpi), height = MulDiv(drawn.bmHeight, dpi, 2 * kBaseDpi);
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    // Made for the screen, because a new memory DC holds a monochrome bitmap and would give a
    // monochrome result.
    HBITMAP sized = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldFrom = SelectObject(from, m_pBackground), oldTo = SelectObject(to, sized);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, width, height, from, 0, 0, drawn.bmWidth, drawn.bmHeight, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so both are taken out before anything
    // is freed.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    DeleteObject(m_pBackground);
    m_pBackground = sized;
}

// The style is added once, guarded by m_layered; later steps change only the alpha, from 0
// (invisible) to 255 (opaque). Only the low byte counts, so 256 would come out as 0.
void CZelvicDlg::SetOpacity(unsigned alpha) {
    // A layered window from the first step on: invisible until then.
    if (!m_layered) {
        SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        m_layered = true;
    }
    SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

// The background goes down before the logo, which is copied over it through the same memory DC. A
// bitmap or icon that fails to load just leaves its layer out.
void CZelvicDlg::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    if (IsIconic(m_hWnd)) {
        SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
        DrawIcon(dc, x, y, m_hMainIcon);
    }
    HDC memory = CreateCompatibleDC(dc);
    if (m_pBackground) {
        BITMAP size{};
        GetObjectW(m_pBackground, sizeof size, &size);
        HGDIOBJ old = SelectObject(memory, m_pBackground);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);  // unstretched
        SelectObject(memory, old);
    }
    // The logo: part of the icon's colour image at the dpi's size, copied
    // without its mask.
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAINFRAME), IMAGE_ICON,
                                               Px(kLogoIconSize), Px(kLogoIconSize), 0));
    if (icon) {
        ICONINFO info{};
        if (GetIconInfo(icon, &info)) {
            HBITMAP copy = info.hbmColor ? static_cast<HBITMAP>(CopyImage(info.hbmColor, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
            if (copy) {
                HGDIOBJ old = SelectObject(memory, copy);
                BitBlt(dc, Px(kLogoAt), Px(kLogoAt), Px(kLogoSide), Px(kLogoSide), memory, Px(kLogoFrom), Px(kLogoFrom),
                       SRCCOPY);
                SelectObject(memory, old);
                DeleteObject(copy);
            }
            // GetIconInfo makes both bitmaps for the caller, so without this every paint would
            // leak them.
            if (info.hbmColor) DeleteObject(info.hbmColor);
            if (info.hbmMask) DeleteObject(info.hbmMask);
        }
        DestroyIcon(icon);
    }
    DeleteDC(memory);
    EndPaint(m_hWnd, &paint);
}

// A press in the band right of kDragFromX is handed on as a press on a caption, so the system's
// own move loop drags the window. It is posted, so the loop starts after this handler has
// returned.
void CZelvicDlg::OnLButtonDown(POINT point) {
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    if (point.y < Px(kBandHeight) && point.x > Px(kDragFromX) && point.x < window.right - window.left)
        PostMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    // The left and top edges belong to the logo, the right and bottom ones do not.
    const LayoutRect logo{Px(kLogoHit.x), Px(kLogoHit.y), Px(kLogoHit.width), Px(kLogoHit.height)};
    if (point.x >= logo.x && point.x < logo.x + logo.width && point.y >= logo.y && point.y < logo.y + logo.height)
        ShowSystemMenuPopup();
}

void CZelvicDlg::OnRButtonUp(POINT point) {
    if (point.y < Px(kBandHeight)) ShowSystemMenuPopup();
}

void CZelvicDlg::ShowSystemMenuPopup() {
    HMENU menu = GetSystemMenu(m_hWnd, FALSE);
    if (!menu) return;
    // TrackPopupMenu wants screen coordinates, which GetCursorPos gives; the mouse handlers'
    // points are relative to the client area.
    POINT cursor{};
    GetCursorPos(&cursor);
    // A chosen item comes back as WM_COMMAND with its id.
    TrackPopupMenu(menu, 0, cursor.x, cursor.y, 0, m_hWnd, nullptr);
}

// The null brush paints nothing behind the two labels, so the background bitmap shows through. The
// parent test keeps out controls with the same ids in child windows; FALSE leaves the other
// controls to the default colours.
INT_PTR CZelvicDlg::OnCtlColor(HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    if (GetParent(control) == m_hWnd && (id == IDC_TITLE || id == IDC_SUMMARY)) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    return FALSE;
}
