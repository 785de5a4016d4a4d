// The skinned frame of the main window: a frameless dialog painted with
// the background bitmap and the logo, dragged by its top band, with the
// system menu as a popup, two bitmap buttons, a fade-in at start and a
// fade-out on close. The main dialog derives from it.
#pragma once

#include <QDialog>

class CMyButton;

class CSkinnedDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSkinnedDialog(QWidget* parent = nullptr);
    ~CSkinnedDialog() override;

    // The current opacity step, 0 to 255; 255: shown, no fade running.
    unsigned Alpha() const { return m_alpha; }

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
    static constexpr int FADE_IN_TIMER = 3;
    static constexpr int FADE_OUT_TIMER = 4;

    // A WM_COMMAND for the dialog: the frame's buttons and the popup
    // system menu send through here. The frame handles 16, 15000 and
    // 0xF000..0xF150 itself (as system commands); every other id goes to
    // OnCommand of the derived dialog.
    void SendCommand(int id);

    // The system-command rules: 16 the About box, SC_MINIMIZE and 15000
    // minimise, SC_CLOSE the close handler; anything else does nothing.
    void OnSysCommand(int id);

    // The close handler: every way of closing ends here. Clears the stale
    // flags; once the fade-in is over, closes the document and fades out.
    void OnClose();

    // Opens the system menu as a popup at the cursor.
    void ShowSystemMenuPopup();

protected:
    // Steps of the dialog's initialisation, in this order.
    void SetUpFrame();
    void StartFadeIn();

    // What the frame asks of the main dialog.
    virtual bool OnCommand(int id) = 0;     // false: not handled
    virtual void OnAbout() = 0;             // the About box, modal
    virtual void OnClearStaleFlags() = 0;   // first step of every close request
    virtual void OnCloseDocument() = 0;     // before the fade-out
    // Labels drawn in white straight onto the background (1017, 1018).
    void MakeSkinLabel(QWidget* label);

    void OnTimer(int id);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    CMyButton* m_pCloseButton = nullptr;
    CMyButton* m_pMinimizeButton = nullptr;
    unsigned m_alpha = 0;

private:
    int m_fadeInTimer = 0;
    int m_fadeOutTimer = 0;
};
