// The frame's bitmap button: owner-drawn, showing its normal, hover or
// pressed bitmap resampled to its size, chosen by two flags that the
// mouse notices set. A click sends the parent WM_COMMAND with its id.
#pragma once

#include <windows.h>

class CMyButton {
public:
    // Loads the three bitmaps (normal, hover, pressed) from the program.
    CMyButton(unsigned normal, unsigned hover, unsigned pressed);
    // The three bitmaps anew from their ids plus offset.
    void LoadBitmaps(unsigned offset);
    CMyButton(const CMyButton&) = delete;
    CMyButton& operator=(const CMyButton&) = delete;
    ~CMyButton();

    // Makes the button's window, a child of parent at rect with id; name is
    // what a screen reader announces (the button draws no text).
    bool Create(HWND parent, const RECT& rect, int id, const wchar_t* name);
    // The parent's WM_DRAWITEM for this button.
    void DrawItem(const DRAWITEMSTRUCT& item);

    HWND m_hWnd = nullptr;
    HBITMAP m_pNormal = nullptr;
    HBITMAP m_pHover = nullptr;
    HBITMAP m_pPressed = nullptr;
    HBITMAP m_pCurrent = nullptr;
    BOOL m_bTracking = FALSE;
    BOOL m_bHover = FALSE;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    void OnMouseMove();
    void OnMouseHover(WPARAM flags);
    void OnMouseLeave();
    void FreeBitmaps();

    unsigned m_ids[3];
};
