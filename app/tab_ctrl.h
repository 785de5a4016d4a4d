// The tab control: a strip of tabs over a framed pane. The pages are the
// control's children, placed by the main dialog; the control only shows
// the tabs and reports a change of selection.
#pragma once

#include <QWidget>

class QTabBar;

class CTabCtrl : public QWidget {
    Q_OBJECT

public:
    // The strip's height; the pages start 23 pixels down.
    static constexpr int kStripHeight = 21;

    explicit CTabCtrl(QWidget* parent = nullptr);

    void InsertItem(int index, const QString& text);
    // The selected tab, -1 when none.
    int GetCurSel() const;
    // Selects a tab as a click on it would.
    void SetCurSel(int index);
    int GetItemCount() const;
    QTabBar* TabBar() const { return m_bar; }

signals:
    // The user selected another tab (not sent for the first tab inserted).
    void SelChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_bar;
    bool m_inserting = false;
};
