// The skinned frame of the main window: a frameless dialog painted with
// the background bitmap and the logo, dragged by its top band, with the
// system menu as a popup and two bitmap buttons; and the window-level part
// of the controller's view: opacity, timers, posted work, minimise, end.
// What the frame's buttons, its menu and a close request ask for goes to
// the derived dialog, which hands it to the window controller.
#pragma once

#include <map>

#include <QDialog>
#include <QImage>
#include <QPixmap>

#include "res/frame.h"
#include "viewer/window_view.h"

class CMyButton;
class QMenu;
class QTimer;

class CSkinnedDialog : public QDialog, public IWindowView {
    Q_OBJECT

public:
    // Makes the two frame buttons (close: bitmaps 152, 153, 154; minimise:
    // 156, 157, 155) as hidden children; SetUpFrame places and shows them.
    explicit CSkinnedDialog(QWidget* parent = nullptr);
    ~CSkinnedDialog() override;

    // The system commands of the frame's menu.
    static constexpr int SC_SIZE = SYSCMD_SIZE;
    static constexpr int SC_MOVE = SYSCMD_MOVE;
    static constexpr int SC_MINIMIZE = SYSCMD_MINIMIZE;
    static constexpr int SC_MAXIMIZE = SYSCMD_MAXIMIZE;
    static constexpr int SC_CLOSE = SYSCMD_CLOSE;
    static constexpr int SC_RESTORE = SYSCMD_RESTORE;
    static constexpr int SC_HOTKEY = SYSCMD_HOTKEY;

    // A command of the frame: its buttons and its popup menu send through
    // here to OnFrameCommand.
    void SendCommand(int id);

    // Opens the system menu as a popup at the cursor.
    void ShowSystemMenuPopup();
    // The popup system menu: Restore, Move, Size, Minimize, Maximize,
    // Close, then a separator and the About item (string 101). Each
    // action's data holds its command id.
    QMenu* GetSystemMenu();

    // IWindowView, the window's own part.
    void Minimize() override { showMinimized(); }
    void Post(std::function<void()> work) override;
    void SetTimer(int id, int interval) override;
    void KillTimer(int id) override;
    bool CanShowOpacity() const override;
    // Each step is sent to the window system as it is set.
    void SetOpacity(unsigned alpha) override;
    void End() override;

protected:
    // SetUpFrame: the background bitmap, no caption or border (frameless
    // window), one pixel wider and fixed at that size, no maximise,
    // clipped to the client area, the two buttons in the top-right
    // corner. Call it before the window is shown.
    void SetUpFrame();
    // Labels drawn in white straight onto the background (1017, 1018).
    void MakeSkinLabel(QWidget* label);

    // What the frame asks of the main dialog.
    virtual void OnFrameCommand(int id) = 0;
    virtual void OnCloseRequest() = 0;  // every close request
    virtual void OnTimer(int id) = 0;   // a tick of timer id

    // Mouse rules in client coordinates: a left press in the top band
    // right of the logo (y < 40, x > 50) drags the window once the pointer
    // moves the platform's drag distance with the button held; one on the
    // logo square (11..33) opens the system menu; a right release in the
    // band opens it too.
    void OnLButtonDown(const QPoint& point, const QPoint& globalPoint);
    void OnRButtonUp(const QPoint& point);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    CMyButton* m_pCloseButton = nullptr;
    CMyButton* m_pMinimizeButton = nullptr;

private:
    void CreateFrameButton(CMyButton* button, const QRect& rect, int id);
    void UpdateSystemMenu();

    QPixmap m_background;      // bitmap 145
    QImage m_logo;             // the 24 x 24 cut of icon 129
    bool m_logoLoaded = false;
    QMenu* m_pSystemMenu = nullptr;
    std::map<int, QTimer*> m_timers;
    bool m_ended = false;      // End() has run: a close is let through
    bool m_bandPressed = false;  // the left button went down in the band
    bool m_dragging = false;   // moving by hand where the platform cannot
    QPoint m_pressAt;          // where the band was pressed, global
    QPoint m_dragOffset;       // cursor minus window position
};
