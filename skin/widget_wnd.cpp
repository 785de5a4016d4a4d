/*
 * Reports a QWidget's geometry and clips the widget with a mask. The widget must still exist:
 * apart from HasWindow, the methods use it untested.
 */
#include "skin/widget_wnd.h"

#include <QRegion>

bool CWidgetWnd::HasWindow() const { return !m_widget.isNull(); }

QPoint CWidgetWnd::WindowOrigin() const {
    const QPoint topLeft = m_widget->frameGeometry().topLeft();
    // A child's frameGeometry is relative to its parent, so only that case needs mapping.
    if (m_widget->isWindow() || !m_widget->parentWidget()) return topLeft;
    return m_widget->parentWidget()->mapToGlobal(topLeft);
}

CRect CWidgetWnd::GetWindowRect() const {
    const QPoint origin = WindowOrigin();
    const QSize size = m_widget->frameGeometry().size();
    return {origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height()};
}

CRect CWidgetWnd::GetClientRect() const { return {0, 0, m_widget->width(), m_widget->height()}; }

CPoint CWidgetWnd::ClientToScreen(CPoint point) const {
    const QPoint global = m_widget->mapToGlobal(QPoint(point.x, point.y));
    return {global.x(), global.y()};
}

bool CWidgetWnd::SetWindowRegion(const CRect& region, bool redraw) {
    if (region.Width() <= 0 || region.Height() <= 0) return false;
    // With a frame 8 wide at the left and 30 high on top, client is (8, 30), and a region starting
    // there gives a mask at (0, 0).
    const QPoint client = m_widget->mapToGlobal(QPoint(0, 0)) - WindowOrigin();
    m_widget->setMask(QRegion(region.left - client.x(), region.top - client.y(), region.Width(), region.Height()));
    if (redraw) m_widget->update();
    return true;
}
