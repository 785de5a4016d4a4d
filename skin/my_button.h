// A push button drawn with three bitmaps, normal, hover and pressed, each
// stretched over the whole button. Which one shows depends only on two
// flags driven by the mouse: m_bTracking (hover and leave notices asked
// for, or the left button held at the last hover notice) and m_bHover (the
// mouse rested on the button). A click sends the button's command id.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QTimer>

#include <memory>

class CMyButton : public QAbstractButton {
    Q_OBJECT

public:
    // The bitmap resource ids in the order normal, hover, pressed. With a
    // parent the button is a hidden child until Create.
    CMyButton(unsigned normalId, unsigned hoverId, unsigned pressedId, QWidget* parent = nullptr);
    ~CMyButton() override;

    // Places the button in `parent` at `rect` with its command id; false
    // without a parent. The caller shows it.
    bool Create(QWidget* parent, const QRect& rect, int id);

    int GetDlgCtrlID() const { return m_id; }
    bool IsTracking() const { return m_bTracking; }
    bool IsHover() const { return m_bHover; }
    // A hover notice is asked for and the mouse has not rested yet.
    bool IsHoverPending() const { return m_hoverAsked; }
    // The resource id of the bitmap chosen by the last drawing.
    unsigned CurrentBitmap() const;

    // How long the mouse must rest before the hover notice, in ms.
    static constexpr int kHoverTime = 1;

signals:
    // A click: the parent's command with the button's id.
    void Command(int id);

protected:
    // Chooses the bitmap by the flags and stretches it over the button.
    void DrawItem(QPainter& painter);

    void OnMouseMove();
    void OnMouseHover(Qt::MouseButtons buttons);
    void OnMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Bitmap {
        unsigned id = 0;
        QPixmap pixmap;  // null when the id has no image
    };

    // Asks for one hover notice after the mouse rests and a leave notice.
    bool TrackMouseEvent();
    void OnHoverTimer();

    std::unique_ptr<Bitmap> m_pNormal;
    std::unique_ptr<Bitmap> m_pHover;
    std::unique_ptr<Bitmap> m_pPressed;
    const Bitmap* m_pCurrent = nullptr;
    bool m_bTracking = false;
    bool m_bHover = false;

    int m_id = 0;
    bool m_hoverAsked = false;
    bool m_leaveAsked = false;
    Qt::MouseButtons m_buttons;  // as the last mouse event had them
    QTimer m_hoverTimer;
};
