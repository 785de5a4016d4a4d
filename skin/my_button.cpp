/*
 * Turns Qt's mouse events into one-shot hover and leave notices and draws the button from the two
 * flags those notices set. An enter or move event goes to OnMouseMove, which asks for both notices
 * unless tracking is already on; the timer then delivers the hover, and leaveEvent the leave. Both
 * notices call update(), and the repaint picks the bitmap in DrawItem. Clicks take a separate
 * path, through QAbstractButton's clicked signal.
 */
#include "skin/my_button.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "skin/skin_resources.h"

CMyButton::CMyButton(unsigned normalId, unsigned hoverId, unsigned pressedId, QWidget* parent)
    : QAbstractButton(parent) {
    const auto load = [](unsigned id) {
        auto bitmap = std::make_unique<Bitmap>();
        // Only the low 16 bits name a bitmap, so 0x10098 is kept and loaded as 152.
        bitmap->id = id & 0xFFFFu;
        bitmap->pixmap = LoadSkinBitmap(bitmap->id);
        return bitmap;
    };
    m_pNormal = load(normalId);
    m_pHover = load(hoverId);
    m_pPressed = load(pressedId);
    m_pCurrent = m_pNormal.get();

    // An explicit hide keeps the button hidden when the parent is shown; it needs a show() of its
    // own.
    hide();
    // A plain child of the frame, as the bitmap buttons of a dialog's
    // caption are: never a tab stop, never the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverTime);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CMyButton::OnHoverTimer);
    connect(this, &QAbstractButton::clicked, this, [this] { emit Command(m_id); });
}

CMyButton::~CMyButton() = default;

bool CMyButton::Create(QWidget* parent, const QRect& rect, int id) {
    if (!parent) return false;
    if (parentWidget() != parent) setParent(parent);
    setGeometry(rect);
    m_id = id;
    return true;
}

unsigned CMyButton::CurrentBitmap() const { return m_pCurrent ? m_pCurrent->id : 0; }

void CMyButton::DrawItem(QPainter& painter) {
    const Bitmap* chosen = m_bTracking ? m_pPressed.get() : m_bHover ? m_pHover.get() : m_pNormal.get();
    // Set before the null test, so CurrentBitmap reports the chosen id even when it has no image.
    m_pCurrent = chosen;
    if (chosen->pixmap.isNull()) return;  // nothing to stretch from
    painter.drawPixmap(rect(), chosen->pixmap, chosen->pixmap.rect());
}

bool CMyButton::TrackMouseEvent() {
    m_hoverAsked = true;
    m_leaveAsked = true;
    m_hoverTimer.start();
    return true;
}

void CMyButton::OnMouseMove() {
    if (!m_bTracking) m_bTracking = TrackMouseEvent();
}

void CMyButton::OnMouseHover(Qt::MouseButtons buttons) {
    m_bHover = true;
    // Without the left button this ends tracking, so the next move asks for new notices.
    m_bTracking = buttons.testFlag(Qt::LeftButton);
    update();
}

void CMyButton::OnMouseLeave() {
    m_bTracking = false;
    m_bHover = false;
    update();
}

void CMyButton::OnHoverTimer() {
    if (!m_hoverAsked) return;
    m_hoverAsked = false;
    OnMouseHover(m_buttons);
}

void CMyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawItem(painter);
}

void CMyButton::enterEvent(QEnterEvent* event) {
    m_buttons = event->buttons();
    OnMouseMove();
    QAbstractButton::enterEvent(event);
}

void CMyButton::leaveEvent(QEvent* event) {
    if (m_leaveAsked) {
        // The pending hover goes with the leave; a timer firing afterwards would set m_bHover with
        // the mouse already outside.
        m_leaveAsked = false;
        m_hoverAsked = false;
        m_hoverTimer.stop();
        OnMouseLeave();
    }
    QAbstractButton::leaveEvent(event);
}

void CMyButton::mouseMoveEvent(QMouseEvent* event) {
    m_buttons = event->buttons();
    // The hover notice waits for the mouse to rest.
    if (m_hoverAsked) m_hoverTimer.start();
    OnMouseMove();
    QAbstractButton::mouseMoveEvent(event);
}

void CMyButton::mousePressEvent(QMouseEvent* event) {
    m_buttons = event->buttons();
    QAbstractButton::mousePressEvent(event);
    // Other buttons end here, not in the parent's band under the button.
    if (event->button() != Qt::LeftButton) event->accept();
}

void CMyButton::mouseReleaseEvent(QMouseEvent* event) {
    m_buttons = event->buttons();
    QAbstractButton::mouseReleaseEvent(event);
    // Left unaccepted, a right release would go on to the dialog, which opens its system menu for
    // one in the top band.
    if (event->button() != Qt::LeftButton) event->accept();
}
