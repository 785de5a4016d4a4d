/*
 * Paints and drives a window that has no system frame. Frame buttons and menu items send their ids
 * through SendCommand to OnFrameCommand; timer ticks and close events reach the derived dialog
 * through OnTimer and OnCloseRequest. A close event is refused until End() has set m_ended, so the
 * derived dialog decides when the window goes. SetUpFrame fixes the size before it clips the
 * window and places the buttons, which are laid out from the final width. A press in the top band
 * only arms a drag; a later move starts it.
 */
#include "skin/skinned_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <utility>

#include "kestrum.h"
#include "res/strings.h"
#include "skin/my_button.h"
#include "skin/skin_resources.h"
#include "skin/widget_wnd.h"
#include "skin/window_system.h"

namespace {


QString ToQString(const CString& text) {
    return QString::fromUtf16(text.c_str(), text.GetLength());
}

}  // namespace

CSkinnedDialog::CSkinnedDialog(QWidget* parent) : QDialog(parent) {
    InitSkinResources();
    m_pCloseButton = new CMyButton(kCloseButton.normal, kCloseButton.hover, kCloseButton.pressed, this);
    m_pMinimizeButton = new CMyButton(kMinimizeButton.normal, kMinimizeButton.hover, kMinimizeButton.pressed, this);
    // What a screen reader announces for the two bitmaps.
    m_pCloseButton->setAccessibleName(QString::fromUtf16(kCloseButton.name));
    m_pMinimizeButton->setAccessibleName(QString::fromUtf16(kMinimizeButton.name));
}

CSkinnedDialog::~CSkinnedDialog() = default;

void CSkinnedDialog::SendCommand(int id) { OnFrameCommand(id); }

// --- The window's part of the view ----------------------------------------

void CSkinnedDialog::Post(std::function<void()> work) {
    // Queued, so the work runs from the event loop after the caller has returned, even when posted
    // from this thread; it is dropped if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void CSkinnedDialog::SetTimer(int id, int interval) {
    // A new id gets a null entry, filled through the reference. A stopped timer stays in the map,
    // so a later call restarts it with the new interval and its single connection.
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    timer->start(interval);
}

void CSkinnedDialog::KillTimer(int id) {
    if (auto found = m_timers.find(id); found != m_timers.end()) found->second->stop();
}

bool CSkinnedDialog::CanShowOpacity() const { return WindowSystemShowsOpacity(); }

// For alpha 128, 128.5 / 255 comes back as 128.5 steps and truncates to 128. For 255 the quotient
// is just above 1, which Qt clamps to 1.
void CSkinnedDialog::SetOpacity(unsigned alpha) {
    // Qt keeps the opacity in 1/255 steps and truncates; the half step
    // keeps each value exact.
    setWindowOpacity((alpha + 0.5) / 255.0);
    // The step is a request to the window system, which the event loop
    // may hold until the next input event; a fade must show as it runs.
    SendWindowSystemRequests();
}

void CSkinnedDialog::End() {
    // Set first, so that a close event caused by done() is accepted instead of becoming another
    // request.
    m_ended = true;
    // The base's end, whatever the derived dialog does with reject().
    QDialog::done(QDialog::Rejected);
}

void CSkinnedDialog::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    // QDialog::closeEvent is not called, as it could run reject() and end the dialog by itself.
    event->ignore();
    OnCloseRequest();
}

// --- Frame ----------------------------------------------------------------

void CSkinnedDialog::SetUpFrame() {
    m_background = LoadSkinBitmap(IDB_BACKGROUND);

    // No caption and no border: the background takes their place.
    const bool shown = isVisible();
    // Changing the flags hides a visible window, hence the show() below.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    const QRect outer = frameGeometry();
    // The extra pixel is added before the size is fixed: an outer width of 600 becomes 601.
    setGeometry(outer.x(), outer.y(), outer.width() + 1, outer.height());
    // A dialog of fixed size: a window manager offers neither resizing
    // nor maximising.
    setFixedSize(size());
    if (shown) show();

    CWidgetWnd window(this);
    ks_ShowClientOnly(&window, 0);

    // Read after the widening. fromRight runs from the window's right edge to the button's left
    // edge: with cw 601 and fromRight 40, x is 561.
    const int cw = width();
    for (const auto& [button, frame] : {std::pair{m_pCloseButton, kCloseButton}, std::pair{m_pMinimizeButton, kMinimizeButton}})
        CreateFrameButton(button, QRect(cw - frame.fromRight, 0, frame.width, frame.height), frame.command);
}

void CSkinnedDialog::CreateFrameButton(CMyButton* button, const QRect& rect, int id) {
    if (!button || !button->Create(this, rect, id)) return;
    // UniqueConnection keeps a second SetUpFrame from sending each click twice.
    connect(button, &CMyButton::Command, this, &CSkinnedDialog::SendCommand, Qt::UniqueConnection);
    button->show();
}

void CSkinnedDialog::MakeSkinLabel(QWidget* label) {
    if (!label) return;
    QPalette palette = label->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    label->setPalette(palette);
    // With no fill of its own, the label lets the dialog's bitmap show behind the text.
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_NoSystemBackground);
}

void CSkinnedDialog::paintEvent(QPaintEvent* event) {
    if (m_background.isNull()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), m_background);  // unstretched; its top-left part shows

    if (!m_logoLoaded) {
        // Set even if loading fails, so a missing icon is not looked up at every repaint.
        m_logoLoaded = true;
        const QImage icon = LoadSkinIconImage(kLogoIconSize);
        // Copied as it is, without the icon's transparency.
        if (!icon.isNull())
            m_logo = icon.copy(QRect(kLogoFrom, kLogoFrom, kLogoSide, kLogoSide)).convertToFormat(QImage::Format_RGB32);
    }
    if (!m_logo.isNull()) painter.drawImage(QPoint(kLogoAt, kLogoAt), m_logo);
}

// --- Mouse ----------------------------------------------------------------

void CSkinnedDialog::OnLButtonDown(const QPoint& point, const QPoint& globalPoint) {
    // The bounds are strict: with the header's figures, x = 50 does not arm a drag and 51 does.
    // The logo square ends at 33, so one press never does both.
    if (point.y() < kBandHeight && point.x() > kDragFromX && point.x() < width()) {
        // The move starts once the pointer moves: a click alone, which
        // may be released before a system move could see it, moves nothing.
        m_bandPressed = true;
        m_pressAt = globalPoint;
    }
    if (QRect(kLogoHit.x, kLogoHit.y, kLogoHit.width, kLogoHit.height).contains(point)) ShowSystemMenuPopup();
}

void CSkinnedDialog::OnRButtonUp(const QPoint& point) {
    if (point.y() < kBandHeight) ShowSystemMenuPopup();
}

void CSkinnedDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint(), event->globalPosition().toPoint());
    QDialog::mousePressEvent(event);
}

void CSkinnedDialog::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (m_bandPressed) {
        // The release can go to another window; a move without the button then cancels the armed
        // drag.
        if (!event->buttons().testFlag(Qt::LeftButton)) {
            m_bandPressed = false;
        } else if ((global - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_bandPressed = false;
            QWindow* window = windowHandle();
            if (!window || !window->startSystemMove()) {
                m_dragging = true;
                // Measured from the press point, so the grabbed spot stays under the pointer:
                // pressed at (300, 120) with the window at (200, 100), the offset is (100, 20),
                // and a pointer at (310, 125) puts the window at (210, 105).
                m_dragOffset = m_pressAt - pos();
            }
        }
    }
    if (m_dragging) {
        if (event->buttons().testFlag(Qt::LeftButton)) move(event->globalPosition().toPoint() - m_dragOffset);
        else m_dragging = false;
    }
    QDialog::mouseMoveEvent(event);
}

void CSkinnedDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_dragging = m_bandPressed = false;
    if (event->button() == Qt::RightButton) OnRButtonUp(event->position().toPoint());
    QDialog::mouseReleaseEvent(event);
}

// --- System menu ----------------------------------------------------------

QMenu* CSkinnedDialog::GetSystemMenu() {
    // Built on first use and then reused; the dialog owns it as its parent.
    if (m_pSystemMenu) return m_pSystemMenu;
    m_pSystemMenu = new QMenu(this);
    const struct {
        int id;
        const char16_t* text;
    } items[] = {
        {SC_RESTORE, u"还原(&R)"},  {SC_MOVE, u"移动(&M)"},     {SC_SIZE, u"大小(&S)"},
        {SC_MINIMIZE, u"最小化(&N)"}, {SC_MAXIMIZE, u"最大化(&X)"}, {SC_CLOSE, u"关闭(&C)\tAlt+F4"},
    };
    for (const auto& item : items) {
        QAction* action = m_pSystemMenu->addAction(QString::fromUtf16(item.text));
        action->setData(item.id);
        if (item.id == SC_CLOSE) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
    }
    const CString about = LoadString(IDS_ABOUTBOX);
    if (!about.IsEmpty()) {
        m_pSystemMenu->addSeparator();
        m_pSystemMenu->addAction(ToQString(about))->setData(IDM_SYSMENU_ABOUT);
    }
    connect(m_pSystemMenu, &QMenu::triggered, this, [this](QAction* action) {
        bool ok = false;
        const int id = action->data().toInt(&ok);
        // An action without a number in its data sends nothing, rather than command 0.
        if (ok) SendCommand(id);
    });
    return m_pSystemMenu;
}

// The states a fixed-size window with a minimise box gives its system
// menu: no Size or Maximize; Restore only when minimised or maximised.
void CSkinnedDialog::UpdateSystemMenu() {
    const bool minimized = isMinimized();
    const bool maximized = isMaximized();
    for (QAction* action : GetSystemMenu()->actions()) {
        // The separator has no data and reads as 0; it and About match no case and keep their
        // state.
        switch (action->data().toInt()) {
        case SC_RESTORE: action->setEnabled(minimized || maximized); break;
        case SC_MOVE: action->setEnabled(!maximized); break;
        case SC_SIZE: action->setEnabled(false); break;
        case SC_MINIMIZE: action->setEnabled(!minimized); break;
        case SC_MAXIMIZE: action->setEnabled(false); break;
        default: break;
        }
    }
}

void CSkinnedDialog::ShowSystemMenuPopup() {
    UpdateSystemMenu();
    // popup() returns at once, so the choice arrives later through the triggered signal.
    GetSystemMenu()->popup(QCursor::pos());
}
