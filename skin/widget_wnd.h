// The window interface of the helpers over a QWidget: window and client
// rectangles from the widget's geometry, the region as the widget's mask.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/cwnd.h"

class CWidgetWnd : public CWnd {
public:
    explicit CWidgetWnd(QWidget* widget) : m_widget(widget) {}

    bool HasWindow() const override;
    CRect GetWindowRect() const override;
    CRect GetClientRect() const override;
    CPoint ClientToScreen(CPoint point) const override;
    // The rectangle, moved from window to client coordinates, becomes the
    // widget's mask. An empty rectangle is refused: Qt reads an empty mask
    // as no mask at all.
    bool SetWindowRegion(const CRect& region, bool redraw) override;

private:
    QPoint WindowOrigin() const;  // the frame's top-left corner on screen

    QPointer<QWidget> m_widget;
};
