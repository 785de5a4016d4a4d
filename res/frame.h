// The main window's numbers that both front ends lay out and time the same
// way: its size and placement, where the title, the tab control, the pages
// and the summary go, the frame's two buttons, the band that drags, the
// logo and the fade.
#pragma once

#include "res/resource.h"

// Placed at the screen's top-left corner, this size, before the frame
// widens it by one pixel.
constexpr int kMainWindowWidth = 600;
constexpr int kMainWindowHeight = 430;

struct LayoutRect {
    int x, y, width, height;
};

// The numbers here are pixels at 96 dots per inch; a display of dpi dots
// per inch takes each one times dpi / 96, rounded.
constexpr int kBaseDpi = 96;
constexpr int ScaleToDpi(int pixels, int dpi) {
    return pixels >= 0 ? (pixels * dpi + kBaseDpi / 2) / kBaseDpi : -ScaleToDpi(-pixels, dpi);
}

// Where the start-up puts the main dialog's controls, in a client area of
// w by h pixels.
constexpr LayoutRect TitleRect(int w, int dpi = kBaseDpi) {
    return {ScaleToDpi(50, dpi), ScaleToDpi(10, dpi), w - ScaleToDpi(150, dpi), ScaleToDpi(20, dpi)};
}
constexpr LayoutRect TabRect(int w, int h, int dpi = kBaseDpi) {
    return {ScaleToDpi(10, dpi), ScaleToDpi(50, dpi), w - ScaleToDpi(20, dpi), h - ScaleToDpi(100, dpi)};
}
constexpr LayoutRect SummaryRect(int w, int h, int dpi = kBaseDpi) {
    return {ScaleToDpi(10, dpi), h - ScaleToDpi(45, dpi), w - ScaleToDpi(20, dpi), ScaleToDpi(35, dpi)};
}
// Every page: the tab control's client rectangle less these edges.
constexpr int kPageInsetLeft = 2;
constexpr int kPageInsetTop = 23;
constexpr int kPageInsetRight = 5;
constexpr int kPageInsetBottom = 2;

// A frame button: its command, its bitmaps, and its rectangle measured
// from the client area's top-right corner.
struct FrameButton {
    int command;
    unsigned normal, hover, pressed;
    int fromRight;  // the button's left edge is the client width less this
    int width, height;
    const char16_t* name;  // what a screen reader announces
};
// The Windows window's bitmaps drawn at twice the size, for a display
// above 96 dots per inch: each at its id plus this.
constexpr unsigned kDoubleSizeBitmaps = 1000;
constexpr FrameButton kCloseButton{ID_APP_EXIT, IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED, 51, 48, 18,
                                   u"关闭"};
constexpr FrameButton kMinimizeButton{ID_MINIMIZE_BUTTON, IDB_MINIMIZE_NORMAL, IDB_MINIMIZE_HOVER,
                                      IDB_MINIMIZE_PRESSED, 84, 30, 18, u"最小化"};

// The system commands of the frame's menu, with the system's values.
enum FrameSysCommand : int {
    SYSCMD_SIZE = 0xF000,
    SYSCMD_MOVE = 0xF010,
    SYSCMD_MINIMIZE = 0xF020,
    SYSCMD_MAXIMIZE = 0xF030,
    SYSCMD_CLOSE = 0xF060,
    SYSCMD_RESTORE = 0xF120,
    SYSCMD_HOTKEY = 0xF150,
};

// The top band drags the window (right of x 50) and opens the system menu
// on a right click; a left click on the logo square opens it too.
constexpr int kBandHeight = 40;
constexpr int kDragFromX = 50;
constexpr LayoutRect kLogoHit{11, 11, 23, 23};  // 11..33 both ways, inclusive
// The logo: kLogoSide pixels of the 32-pixel icon from kLogoFrom, drawn at
// kLogoAt, without the icon's transparency.
constexpr int kLogoSide = 24;
constexpr int kLogoFrom = 3;
constexpr int kLogoAt = 10;
constexpr int kLogoIconSize = 32;

// The fade: window timers 3 (in) and 4 (out), a step of 5 every 30 ms.
constexpr int FADE_IN_TIMER = 3;
constexpr int FADE_OUT_TIMER = 4;
constexpr int kFadeInterval = 30;
constexpr unsigned kFadeStep = 5;

// One tick of a fade timer. The opacity to give the window now (-1: none),
// and whether the fade is over; alpha, the current step, moves on. The
// fade-in applies 0, 5, ..., 250 and ends on its 52nd tick with 255; the
// fade-out applies 255, 250, ..., 5 and ends on its 52nd tick.
struct FadeTick {
    int opacity;
    bool over;
};
constexpr FadeTick FadeInTick(unsigned& alpha) {
    if (alpha >= 255) {
        alpha = 255;
        return {255, true};
    }
    const FadeTick tick{static_cast<int>(alpha), false};
    alpha += kFadeStep;
    return tick;
}
constexpr FadeTick FadeOutTick(unsigned& alpha) {
    if (alpha == 0) return {-1, true};
    const FadeTick tick{static_cast<int>(alpha), false};
    alpha -= kFadeStep;
    return tick;
}

