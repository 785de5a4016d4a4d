/*
 * Shows a strip of tabs above a framed pane and reports changes of the current tab. The strip is a
 * child QTabBar that holds the tabs and the selection; its currentChanged is passed on as
 * SelChange except during an insertion. Insertion and resizing both refit the strip, and painting
 * takes the frame's gap from its geometry.
 */
#include "app/tab_ctrl.h"

#include <algorithm>

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

// Tabs no taller than the strip, whatever the font asks for.
class CTabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(std::min(size.height(), CTabCtrl::kStripHeight));
        return size;
    }
    // Equal to the full hint, so tabs are not squeezed when space is short; the scroll buttons
    // reach the rest.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

}  // namespace

CTabCtrl::CTabCtrl(QWidget* parent) : QWidget(parent), m_bar(new CTabStrip(this)) {
    m_bar->setObjectName(QStringLiteral("tabs"));
    m_bar->setFocusPolicy(Qt::StrongFocus);
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(true);
    connect(m_bar, &QTabBar::currentChanged, this, [this] {
        if (!m_inserting) emit SelChange();
    });
}

void CTabCtrl::InsertItem(int index, const QString& text) {
    // The first tab put into an empty bar becomes current, and currentChanged fires before
    // insertTab returns.
    m_inserting = true;
    m_bar->insertTab(index, text);
    m_inserting = false;
    m_bar->resize(m_bar->sizeHint().boundedTo(QSize(width(), kStripHeight)));
}

int CTabCtrl::GetCurSel() const { return m_bar->currentIndex(); }

void CTabCtrl::SetCurSel(int index) { m_bar->setCurrentIndex(index); }

int CTabCtrl::GetItemCount() const { return m_bar->count(); }

void CTabCtrl::resizeEvent(QResizeEvent*) {
    m_bar->setGeometry(0, 0, std::min(m_bar->sizeHint().width(), width()), kStripHeight);
}

void CTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_bar->size();
    frame.tabBarRect = m_bar->geometry();
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    // The pane begins overlap pixels above the strip's bottom: an overlap of 2 puts its top at 19.
    // The strip, being a child, paints over that part.
    frame.rect = rect().adjusted(0, kStripHeight - overlap, 0, 0);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
