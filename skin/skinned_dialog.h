// The skinned frame of the main window: a frameless dialog painted with
// the background bitmap and the logo, dragged by its top band, with the
// system menu as a popup, two bitmap buttons, a fade-in at start and a
// fade-out on close. The main dialog derives from it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include "res/frame.h"

class CMyButton;
class QMenu;

class CSkinnedDialog : public QDialog {
    Q_OBJECT

public:
    // Makes the two frame buttons (close: bitmaps 152, 153, 154; minimise:
    // 156, 157, 155) as hidden children; SetUpFrame places and shows them.
    explicit CSkinnedDialog(QWidget* parent = nullptr);
    ~CSkinnedDialog() override;

    // The current opacity step, 0 to 255; 255: shown, no fade running.
    unsigned Alpha() const { return m_alpha; }
    bool IsFadingIn() const { return m_fadeInTimer.isActive(); }
    bool IsFadingOut() const { return m_fadeOutTimer.isActive(); }

    // Command ids the frame knows.
    static constexpr int IDM_SYSMENU_ABOUT = 16;
    static constexpr int ID_MINIMIZE_BUTTON = 15000;
    static constexpr int ID_APP_EXIT = 57665;
    static constexpr int SC_SIZE = 0xF000;
    static constexpr int SC_MOVE = 0xF010;
    static constexpr int SC_MINIMIZE = 0xF020;
    static constexpr int SC_MAXIMIZE = 0xF030;
    static constexpr int SC_CLOSE = 0xF060;
    static constexpr int SC_RESTORE = 0xF120;
    static constexpr int SC_HOTKEY = 0xF150;
    static constexpr int FADE_IN_TIMER = ::FADE_IN_TIMER;
    static constexpr int FADE_OUT_TIMER = ::FADE_OUT_TIMER;

    // A WM_COMMAND for the dialog: the frame's buttons and the popup
    // system menu send through here. The frame handles 16, 15000 and
    // 0xF000..0xF150 itself (OnSysMenuCommand); every other id goes to
    // OnCommand of the derived dialog. ID_APP_EXIT that OnCommand leaves
    // unhandled goes on to the application's exit, a close request to
    // this window (close()), which ends in OnClose.
    void SendCommand(int id);

    // Commands picked from the popup system menu or sent by the minimise
    // button: ids 16, 15000 and SC_SIZE..SC_HOTKEY go to OnSysCommand,
    // any other id is ignored.
    void OnSysMenuCommand(int id);

    // The system-command rules: 16 the About box, SC_MINIMIZE and 15000
    // minimise, SC_CLOSE the close handler; anything else does nothing.
    void OnSysCommand(int id);

    // The close handler: every way of closing ends here. Once the fade-in
    // is over, closes the document and fades out; a request while a fade
    // runs changes nothing.
    void OnClose();

    // Opens the system menu as a popup at the cursor.
    void ShowSystemMenuPopup();

    // The popup system menu: Restore, Move, Size, Minimize, Maximize,
    // Close, then a separator and the About item (string 101). Each
    // action's data holds its command id.
    QMenu* GetSystemMenu();

protected:
    // Steps of the dialog's initialisation, in this order.
    // SetUpFrame: the background bitmap, no caption or border (frameless
    // window), one pixel wider and fixed at that size, no maximise,
    // clipped to the client area, the two buttons in the top-right
    // corner. Call it before the window is shown.
    void SetUpFrame();
    // StartFadeIn: opacity 0, then 5 more every 30 ms up to 255. Each step
    // is sent to the window system as it is set.
    void StartFadeIn();

    // What the frame asks of the main dialog.
    virtual bool OnCommand(int id) = 0;     // false: not handled
    virtual void OnAbout() = 0;             // the About box, modal
    virtual void OnCloseDocument() = 0;     // before the fade-out
    // Labels drawn in white straight onto the background (1017, 1018).
    void MakeSkinLabel(QWidget* label);

    // One tick of FADE_IN_TIMER or FADE_OUT_TIMER.
    void OnTimer(int id);

    // Mouse rules in client coordinates: a left press in the top band
    // right of the logo (y < 40, x > 50) drags the window, one on the
    // logo square (11..33) opens the system menu; a right release in the
    // band opens it too.
    void OnLButtonDown(const QPoint& point, const QPoint& globalPoint);
    void OnRButtonUp(const QPoint& point);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    CMyButton* m_pCloseButton = nullptr;
    CMyButton* m_pMinimizeButton = nullptr;
    unsigned m_alpha = 0;

private:
    void SetOpacity(unsigned alpha);
    void CreateFrameButton(CMyButton* button, const QRect& rect, int id);
    void UpdateSystemMenu();

    QPixmap m_background;      // bitmap 145
    QImage m_logo;             // the 24 x 24 cut of icon 129
    bool m_logoLoaded = false;
    QMenu* m_pSystemMenu = nullptr;
    QTimer m_fadeInTimer;
    QTimer m_fadeOutTimer;
    bool m_ended = false;      // the fade-out has ended the dialog
    bool m_dragging = false;   // moving by hand where the platform cannot
    QPoint m_dragOffset;       // cursor minus window position
};
